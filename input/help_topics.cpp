#include "input/help_topics.h"

#include <cstring>
#include <string>

#include "core/core_record.h"
#include "core/files.h"
#include "input/help_viewer.h"
#include "input/virtual_array.h"
#include "screen/windows.h"

namespace input {

namespace {

enum class LineKind { kComment, kHeader, kContinuation, kText };

LineKind kind_of(const char* line) {
    if (line[0] == '.' && line[1] == '.') return LineKind::kComment;
    if (line[0] == '.') return LineKind::kHeader;
    if (line[0] == '+') return LineKind::kContinuation;
    return LineKind::kText;
}

// Equal to no help context, so a mark without a number names no topic.
constexpr long kNoNumber = -1000000;

// The decimal number after the mark. Large numbers stop growing instead of
// overflowing: no topic is numbered so.
long number_after_mark(const char* line) {
    const char* digit = line + 1;
    if (*digit < '0' || *digit > '9') return kNoNumber;
    long number = 0;
    for (; *digit >= '0' && *digit <= '9'; ++digit)
        if (number < 1000000) number = number * 10 + (*digit - '0');
    return number;
}

// The help file, or nullptr with the reason on the message line.
std::FILE* open_help_file() {
    char name[sizeof core::record.program_dir + sizeof "VORNEL.HLP"];
    std::snprintf(
        name, sizeof name, "%.*s%s",
        static_cast<int>(strnlen(core::record.program_dir, sizeof core::record.program_dir)),
        core::record.program_dir, kHelpFileName);
    std::FILE* file = core::open_regular_file(name);
    if (file != nullptr) return file;
    if (const char* what = core::not_a_regular_file(name))
        screen::error_message((std::string(kHelpFileName) + " is " + what).c_str());
    else
        screen::error_message("Cannot find help file");
    return nullptr;
}

}  // namespace

bool read_help_line(std::FILE* file, char (&line)[kHelpLineLimit + 1]) {
    int length = 0;
    while (length < kHelpLineLimit) {
        int c = std::fgetc(file);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        line[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (length == 0) return false;
    if (line[length - 1] == '\n') --length;
    line[length] = '\0';
    return true;
}

int load_help_topic(VirtualArray* store, int16_t context, std::FILE*& help_file) {
    if (help_file == nullptr) {
        help_file = open_help_file();
        if (help_file == nullptr) return 0;
    }
    // A "+M" line carries the search on from here, so the chain of topics
    // is followed in one pass over the rest of the file.
    long wanted = context;
    bool collecting = false;
    int count = 0;
    char line[kHelpLineLimit + 1];
    while (read_help_line(help_file, line)) {
        const LineKind kind = kind_of(line);
        if (kind == LineKind::kComment) continue;
        if (!collecting) {
            collecting = kind == LineKind::kHeader && number_after_mark(line) == wanted;
            continue;
        }
        if (kind == LineKind::kHeader) return count;
        if (kind == LineKind::kContinuation) {
            wanted = number_after_mark(line);
            collecting = false;
            continue;
        }
        char element[kHelpLineSize] = {};
        std::memcpy(element, line, std::strlen(line));
        if (varray_put(store, count, element) < 0) return -1;
        ++count;
    }
    return count;
}

}  // namespace input
