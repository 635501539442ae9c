// Files, folders, temporary files, destination checks and small text helpers.
#pragma once

#include <string>
#include <vector>

// True when the file can be opened: for reading and writing with mode 1, else for reading.
// A folder is not a file.
bool tk_is_file_exist(const std::string& name, int mode);

// True when path names an existing folder; an empty path means the program's folder.
bool tk_is_path_exist(const std::string& path);

// A new, empty file with a unique name (TMP + six characters) in $TMPDIR or /tmp,
// readable and writable by the owner only. Raises tk_exception_ex when none can be made.
std::string tk_get_temp_file_name();

std::string get_module_path();
std::string get_module_folder();

// Raises a level-1 tk_exception when the name is a folder, a file that cannot be
// written, or a file in a missing folder.
void check_destination(const std::string& name);

// Only the space character counts as a blank.
std::string tk_ltrim(const std::string& text);
std::string tk_rtrim(const std::string& text);
std::string tk_trim(const std::string& text);

// A text with n delimiters gives n + 1 pieces; an empty text gives none.
std::vector<std::string> tk_split(const std::string& text, char delimiter);
