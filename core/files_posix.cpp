#include "core/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

bool same_ignoring_ascii_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

bool ends_with_ignoring_case(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           same_ignoring_ascii_case(text.substr(text.size() - tail.size()), tail);
}

// "dir/" (kept with its separator) and the base name.
void split_path(const std::string& path, std::string& directory, std::string& base) {
    const std::size_t slash = path.rfind('/');
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool write_all(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// The replacement keeps the old file's permissions, or gets those a newly
// created file would have.
mode_t mode_for_replacement(const std::string& name) {
    struct stat old_file {};
    if (::stat(name.c_str(), &old_file) == 0) return old_file.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string resolve_file_name(const std::string& name) {
    struct stat info {};
    if (name.empty() || ::lstat(name.c_str(), &info) == 0) return name;
    std::string directory, base;
    split_path(name, directory, base);
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) return name;
    std::string found = name;
    while (const dirent* entry = ::readdir(listing)) {
        if (same_ignoring_ascii_case(entry->d_name, base)) {
            found = directory + entry->d_name;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

std::FILE* open_file(const std::string& name, const char* mode) {
    return std::fopen(resolve_file_name(name).c_str(), mode);
}

bool remove_file(const std::string& name) {
    return std::remove(resolve_file_name(name).c_str()) == 0;
}

bool write_file_atomically(const std::string& name, const void* data, std::size_t length) {
    const std::string target = resolve_file_name(name);
    std::string directory, base;
    split_path(target, directory, base);
    std::string temporary = directory + ".~" + base + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const bool written = ::fchmod(descriptor, mode_for_replacement(target)) == 0 &&
                         write_all(descriptor, static_cast<const char*>(data), length) &&
                         ::fdatasync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

std::vector<std::string> files_with_extension(const std::string& ext) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(".");
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entry_name = entry->d_name;
        struct stat info {};
        if (entry_name.size() > ext.size() && ends_with_ignoring_case(entry_name, ext) &&
            ::stat(entry_name.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(entry_name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}
