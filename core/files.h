// File services of the platform. Names are case-insensitive as on the
// original system: opening a name that does not exist exactly takes the
// first directory entry that matches it ignoring ASCII case.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The name to use for an existing file (exact, else case-insensitive match),
// or the name as given when none matches.
std::string resolve_file_name(const std::string& name);
// fopen through resolve_file_name.
std::FILE* open_file(const std::string& name, const char* mode);
bool remove_file(const std::string& name);
// Write the bytes to a temporary file beside name, flush, rename over name.
bool write_file_atomically(const std::string& name, const void* data, std::size_t length);
// Names of the current directory's entries whose extension matches ext
// ignoring case (ext like ".COR").
std::vector<std::string> files_with_extension(const std::string& ext);
