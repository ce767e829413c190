/*
 * Implements the file services on POSIX calls: lookup that ignores case, reads limited to regular
 * files, atomic replacement, clean-up after killed writers and the lock on the working folder.
 * Lookups try the exact name first and scan the directory only when that fails. A write goes to a
 * temporary file whose name carries the writer's pid, and the clean-up later parses that same name
 * to decide whether the writer is still alive, so the two must change together. The only state
 * kept between calls is the descriptor of the folder lock.
 */
#include "core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace core {

namespace {

// The random tail mkstemp fills in.
constexpr const char* kRandomTail = "XXXXXX";
// Must equal the length of kRandomTail; temporary_kind counts back from the end of a name by it.
constexpr std::size_t kRandomTailLength = 6;
constexpr const char* kTemporaryPrefix = ".~";
// A temporary file of the older naming carries no writer; only core files
// were written so, and a save takes milliseconds, so one this old was left
// by a writer that was killed.
constexpr std::time_t kUnnamedWriterPatienceSeconds = 60;
constexpr const char* kUnnamedWriterExtension = ".COR";

bool same_ignoring_ascii_case(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has. Only A-Z
    // are folded, so bytes above 0x7F must match exactly, whatever the locale.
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
    // Directory plus base always gives the path back: "data/A.COR" splits into "data/" and
    // "A.COR", and "A.COR" into "" and "A.COR".
    const std::size_t slash = path.rfind('/');
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The system calls refuse an empty path, so the current directory needs its dot. The pointer may
// point into directory and lives no longer than that string.
const char* directory_or_here(const std::string& directory) {
    return directory.empty() ? "." : directory.c_str();
}

// The first entry of name's directory that matches it ignoring case, or
// name itself when none does.
std::string case_variant(const std::string& name) {
    std::string directory, base;
    split_path(name, directory, base);
    DIR* listing = ::opendir(directory_or_here(directory));
    // An unreadable directory counts as no match. Callers compare the result with the name they
    // passed to see whether a variant turned up.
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

bool write_all(int descriptor, const char* bytes, std::size_t length) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped; one
    // interrupted by a signal before writing anything is tried again.
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

mode_t mode_of_new_file() {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name the write replaces and the permissions the replacement keeps
// (those of the old file, else those a newly created file would have), with
// one look at the file when it exists under its exact name.
std::string replaced_file(const std::string& name, mode_t& mode) {
    struct stat old_file {};
    if (::stat(name.c_str(), &old_file) == 0) {
        mode = old_file.st_mode & 07777;
        return name;
    }
    // Writing "vornel.cor" where "VORNEL.COR" exists replaces that file instead of making a second
    // one beside it.
    const std::string target = case_variant(name);
    mode = target != name && ::stat(target.c_str(), &old_file) == 0 ? old_file.st_mode & 07777
                                                                    : mode_of_new_file();
    return target;
}

// The rename is durable only once the directory that holds it is on disk.
// A directory that cannot be opened for that, or a file system that cannot
// flush one, leaves the rename as durable as the system makes it; only a
// failed flush is a failed write.
bool flush_directory(const std::string& directory) {
    const int descriptor = ::open(directory_or_here(directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return true;
    const bool flushed = ::fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
    ::close(descriptor);
    return flushed;
}

bool all_digits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool process_running(const std::string& pid_text) {
    // Nine digits at most also keep the number within a 32-bit pid_t.
    if (pid_text.size() > 9) return false;  // beyond every pid the system gives
    const pid_t pid = static_cast<pid_t>(std::atol(pid_text.c_str()));
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to another user. Pid 0 is excluded because kill would take it as the caller's own
    // process group.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

enum class Temporary { kNone, kWriterNamed, kWriterUnnamed };

// ".~NAME.PID.XXXXXX" names its writer; ".~NAME.COR.XXXXXX", the older form,
// does not. pid_text gets the writer's pid.
Temporary temporary_kind(const std::string& entry, std::string& pid_text) {
    if (entry.size() < 3 + kRandomTailLength || entry.compare(0, 2, kTemporaryPrefix) != 0)
        return Temporary::kNone;
    // For ".~VORNEL.COR.4711.aB3xY9", 24 characters long, tail_dot is 17 and pid_dot 12, so
    // pid_text is "4711". In the older ".~VORNEL.COR.aB3xY9" the text between the last two dots is
    // "COR"; it is not all digits, and the name "VORNEL.COR" is then checked for its extension.
    const std::size_t tail_dot = entry.size() - kRandomTailLength - 1;
    if (entry[tail_dot] != '.') return Temporary::kNone;
    const std::size_t pid_dot = entry.rfind('.', tail_dot - 1);
    // A dot at position 2 would leave NAME empty.
    if (pid_dot != std::string::npos && pid_dot > 2) {
        pid_text = entry.substr(pid_dot + 1, tail_dot - pid_dot - 1);
        if (all_digits(pid_text)) return Temporary::kWriterNamed;
    }
    const std::string name = entry.substr(2, tail_dot - 2);
    return name.size() > 4 && ends_with_ignoring_case(name, kUnnamedWriterExtension)
               ? Temporary::kWriterUnnamed
               : Temporary::kNone;
}

bool abandoned(const std::string& path, Temporary kind, const std::string& pid_text) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link with a matching name is not taken for a
    // temporary file.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (kind == Temporary::kWriterNamed) return !process_running(pid_text);
    return std::time(nullptr) - info.st_mtime > kUnnamedWriterPatienceSeconds;
}

}  // namespace

std::string resolve_file_name(const std::string& name) {
    struct stat info {};
    // lstat lets a symbolic link count as present even when its target is missing.
    if (name.empty() || ::lstat(name.c_str(), &info) == 0) return name;
    return case_variant(name);
}

std::FILE* open_file(const std::string& name, const char* mode) {
    // A mode that may create the file resolves the name first, or a second file differing only in
    // case would appear.
    if (mode[0] != 'r') return std::fopen(resolve_file_name(name).c_str(), mode);
    if (std::FILE* file = std::fopen(name.c_str(), mode)) return file;
    // Only a missing name leads to a search; another error, such as a refused permission, is
    // reported as it is and not hidden by a variant.
    if (errno != ENOENT || name.empty()) return nullptr;
    const std::string variant = case_variant(name);
    return variant == name ? nullptr : std::fopen(variant.c_str(), mode);
}

std::FILE* open_exact_file(const std::string& name, const char* mode) {
    return std::fopen(name.c_str(), mode);
}

// The descriptor of a regular file opened for reading, -1 for anything
// else: a FIFO or a device opened without O_NONBLOCK could wait for ever.
int open_regular_descriptor(const std::string& resolved_name) {
    // O_NONBLOCK makes the open return at once even on a FIFO without a writer. The type is then
    // checked on the open descriptor, so the file checked is the one that will be read, and the
    // flag is cleared again for the reads.
    const int descriptor = ::open(resolved_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat info {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        // Set after the close, which could change errno. Being other than ENOENT, it also keeps
        // read_file_start from looking for a variant when the name exists but is no regular file.
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

std::FILE* open_regular_file(const std::string& name) {
    const int descriptor = open_regular_descriptor(resolve_file_name(name));
    if (descriptor < 0) return nullptr;
    std::FILE* file = ::fdopen(descriptor, "r");
    // When fdopen succeeds the stream owns the descriptor and fclose closes it; when it fails the
    // descriptor is still ours.
    if (file == nullptr) ::close(descriptor);
    return file;
}

const char* not_a_regular_file(const std::string& name) {
    struct stat info {};
    // stat follows links, so a link is judged by its target, and one without a target counts as
    // nothing there.
    if (::stat(resolve_file_name(name).c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return nullptr;
    if (S_ISDIR(info.st_mode)) return "a folder, not a regular file";
    if (S_ISFIFO(info.st_mode)) return "a FIFO, not a regular file";
    if (S_ISSOCK(info.st_mode)) return "a socket, not a regular file";
    return "a device, not a regular file";
}

bool remove_file(const std::string& name) {
    if (::unlink(name.c_str()) == 0) return true;
    // The exact name goes first; a variant is removed only when that name does not exist.
    if (errno != ENOENT || name.empty()) return false;
    const std::string variant = case_variant(name);
    return variant != name && ::unlink(variant.c_str()) == 0;
}

bool remove_own_file(const char* name) {
    return ::unlink(name) == 0;
}

long read_file_start(const std::string& name, void* buffer, std::size_t length) {
    int descriptor = open_regular_descriptor(name);
    // The search of the directory is paid for only when the exact name is missing.
    if (descriptor < 0 && errno == ENOENT && !name.empty()) {
        const std::string variant = case_variant(name);
        if (variant != name) descriptor = open_regular_descriptor(variant);
    }
    if (descriptor < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t done = ::read(descriptor, bytes + got, length - got);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            ::close(descriptor);
            return -1;
        }
        // End of file is no error: the smaller count is returned and the caller decides whether it
        // is enough.
        if (done == 0) break;
        got += static_cast<std::size_t>(done);
    }
    ::close(descriptor);
    return static_cast<long>(got);
}

bool write_file_atomically(const std::string& name, const void* data, std::size_t length) {
    mode_t mode = 0;
    const std::string target = replaced_file(name, mode);
    std::string directory, base;
    split_path(target, directory, base);
    // The temporary file lies in the target's own directory because rename cannot move a file
    // across file systems.
    std::string temporary =
        directory + kTemporaryPrefix + base + "." + std::to_string(::getpid()) + "." + kRandomTail;
    // mkostemp writes the random tail into the string itself, so temporary afterwards holds the
    // real name that rename and unlink need.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    // mkostemp creates the file for its owner alone, so the permissions are set before it takes
    // the target's name. The data must be on disk before the rename, or a crash could leave the
    // name on incomplete contents.
    const bool written = ::fchmod(descriptor, mode) == 0 &&
                         write_all(descriptor, static_cast<const char*>(data), length) &&
                         ::fdatasync(descriptor) == 0;
    // Saved here because the close and the unlink below may overwrite errno.
    int failure = errno;
    const bool closed = ::close(descriptor) == 0;
    if (written && !closed) failure = errno;
    if (written && closed) {
        // After the rename the temporary name is gone, so there is nothing to unlink and the
        // directory flush decides the result.
        if (::rename(temporary.c_str(), target.c_str()) == 0) return flush_directory(directory);
        failure = errno;
    }
    ::unlink(temporary.c_str());
    errno = failure;
    return false;
}

int remove_abandoned_temporaries(const std::string& directory) {
    std::string folder = directory;
    // An empty directory stays empty, which makes the paths below relative to the current one.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    DIR* listing = ::opendir(directory_or_here(folder));
    if (listing == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        std::string pid_text;
        const Temporary kind = temporary_kind(entry->d_name, pid_text);
        const std::string path = folder + entry->d_name;
        if (kind != Temporary::kNone && abandoned(path, kind, pid_text) &&
            ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

int replace_refusal(const std::string& name) {
    const std::string target = resolve_file_name(name);
    std::string directory, base;
    split_path(target, directory, base);
    // The folder has to be writable because the temporary file is created and renamed there. The
    // rename would not mind a read-only target, so the next check is what refuses one.
    if (::access(directory_or_here(directory), W_OK) != 0) return errno;
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return errno;
    return 0;
}

std::FILE* open_scratch_file() {
    return std::tmpfile();
}

namespace {

FileIdentity identity_of(const struct stat& info) {
    // The change time is included because it moves even when a program sets the modification time
    // back. Seconds are scaled in 64 bits so that the nanoseconds fit.
    return {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
            static_cast<long long>(info.st_size),
            info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec};
}

// The descriptor that carries the folder lock, or -1 while this process holds none.
int folder_lock = -1;

long pid_written_in(int descriptor) {
    // One byte more than is read, all zero, so the text is terminated for atol. An empty file
    // gives 0.
    char text[24] = {};
    const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
    return got > 0 ? std::atol(text) : 0;
}

}  // namespace

bool file_identity(const std::string& name, FileIdentity& identity) {
    struct stat info {};
    if (::stat(resolve_file_name(name).c_str(), &info) != 0) return false;
    identity = identity_of(info);
    return true;
}

bool file_identity(std::FILE* file, FileIdentity& identity) {
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) return false;
    identity = identity_of(info);
    return true;
}

FolderLock lock_working_folder(long& holder) {
    holder = 0;
    // A holder that ends removes the file; the lock taken counts only while
    // it is on the file that has the name.
    for (int tries = 0; tries < 10; ++tries) {
        // Opened without truncation, since the file may belong to a running holder whose pid is
        // read below.
        const int descriptor = ::open(kFolderLockName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) return FolderLock::kNotPossible;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            holder = held ? pid_written_in(descriptor) : 0;
            ::close(descriptor);
            return held ? FolderLock::kHeldByOther : FolderLock::kNotPossible;
        }
        struct stat locked {};
        struct stat named {};
        // Between the open and the lock a former holder may have removed the file. The lock would
        // then sit on a nameless file while another start locks a new one, so device and inode
        // must match those of the name; otherwise the loop tries again.
        if (::fstat(descriptor, &locked) == 0 && ::stat(kFolderLockName, &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(descriptor, 0) != 0 ||
                ::pwrite(descriptor, pid.data(), pid.size(), 0) < 0) {
                // The lock holds without the number; a second start then names none.
            }
            // Left open on purpose: closing the descriptor would release the lock.
            folder_lock = descriptor;
            return FolderLock::kTaken;
        }
        ::close(descriptor);
    }
    return FolderLock::kNotPossible;
}

void unlock_working_folder() {
    // Makes a call without the lock, or a second call, do nothing, so another process's lock file
    // is not removed.
    if (folder_lock < 0) return;
    ::unlink(kFolderLockName);
    ::close(folder_lock);
    folder_lock = -1;
}

std::vector<std::string> files_with_extension(const std::string& ext) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(".");
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entry_name = entry->d_name;
        struct stat info {};
        // The name must be longer than the extension, so a file called just ".COR" is not listed
        // for ".COR".
        if (entry_name.size() > ext.size() && ends_with_ignoring_case(entry_name, ext) &&
            ::stat(entry_name.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(entry_name);
    }
    ::closedir(listing);
    // readdir gives no useful order. This one compares bytes, so "B.COR" comes before "a.COR".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace core
