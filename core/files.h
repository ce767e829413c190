// File services of the platform. Names are case-insensitive as on the
// original system: opening a name that does not exist exactly takes the
// first directory entry that matches it ignoring ASCII case.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace core {

// The name to use for an existing file (exact, else case-insensitive match),
// or the name as given when none matches.
std::string resolve_file_name(const std::string& name);
// fopen through resolve_file_name. For reading the exact name is tried
// first, so an existing file costs no lookup.
std::FILE* open_file(const std::string& name, const char* mode);
// fopen of a name already resolved, with no lookup.
std::FILE* open_exact_file(const std::string& name, const char* mode);
// For reading, only when name is a regular file: a FIFO or a device is not
// opened, and opening never waits.
std::FILE* open_regular_file(const std::string& name);
// nullptr when name is a regular file or nothing is there; otherwise what is
// there instead, for "NAME is ...": "a FIFO, not a regular file", ...
const char* not_a_regular_file(const std::string& name);
bool remove_file(const std::string& name);
// A file this program made under exactly this name: removed without looking
// for case variants. False when there was none.
bool remove_own_file(const char* name);
// Up to length bytes from the start of the file into buffer; the count read,
// or -1 when the file cannot be opened or read, or is no regular file.
long read_file_start(const std::string& name, void* buffer, std::size_t length);

// Writes the bytes to a temporary file beside name, flushes it to the disk,
// renames it over name and flushes the directory, so that after a crash or
// a power loss name holds either its old or its new contents, whole. The
// temporary file is ".~NAME.PID.XXXXXX", PID the writer's process id, so
// that one left by a killed writer can be told from one being written. On
// failure errno says why.
bool write_file_atomically(const std::string& name, const void* data, std::size_t length);
// Removes the temporary files of atomic writes in directory ("" for the
// current one) whose writer is no longer running; returns how many.
int remove_abandoned_temporaries(const std::string& directory);
// 0 when write_file_atomically may replace (or create) name: its folder and
// the file, when there is one, are writable; otherwise the errno why not.
int replace_refusal(const std::string& name);
// A file for the process's own scratch work, opened for reading and writing,
// with no name: nothing is left of it however the process ends.
std::FILE* open_scratch_file();

// What tells a file from one written or put in its place since it was looked
// at: device, inode, size and the times of its last change (nanoseconds).
struct FileIdentity {
    long long device, inode, size, modified, changed;
    bool operator==(const FileIdentity&) const = default;
};
// False when there is no such file.
bool file_identity(const std::string& name, FileIdentity& identity);
bool file_identity(std::FILE* file, FileIdentity& identity);

// The lock of the working folder, an advisory lock on VORNEL.LCK there held
// for as long as the process runs (so a killed holder frees it), with the
// holder's process id in the file.
constexpr const char* kFolderLockName = "VORNEL.LCK";
enum class FolderLock { kTaken, kHeldByOther, kNotPossible };
// kHeldByOther gives the holder's process id (0 when it has not written it
// yet); kNotPossible (a folder that cannot be written) takes no lock.
FolderLock lock_working_folder(long& holder);
// The file goes before the lock, so no later start locks a removed file.
void unlock_working_folder();

// Names of the current directory's entries whose extension matches ext
// ignoring case (ext like ".COR").
std::vector<std::string> files_with_extension(const std::string& ext);

}  // namespace core
