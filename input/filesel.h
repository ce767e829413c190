// The environment file selector: the listed environment files, picked,
// erased or (when saving) named anew.
#pragma once

namespace input {

// Room for an eight-character name, ".COR" and the terminator.
constexpr int kEnvironmentFileNameSize = 13;

// True with NAME.COR in the buffer (kEnvironmentFileNameSize bytes) when a
// file was picked or a new name typed; false when the user gave up.
bool choose_environment(char* name_buffer, bool save_mode);
// The "Filename: " entry on the selector; edits the buffer in place.
bool file_name_prompt(char* name_buffer);

}  // namespace input
