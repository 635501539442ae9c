// An unnamed temporary file for output that must wait for what goes before it: made
// readable by the owner only (mkstemp) in a given folder, or in $TMPDIR or /tmp, and
// unlinked at once, so it leaves nothing behind however the process ends.
#pragma once

#include <cstdio>
#include <string>

class tk_spill_file {
public:
    tk_spill_file() = default;
    ~tk_spill_file();
    tk_spill_file(const tk_spill_file&) = delete;
    tk_spill_file& operator=(const tk_spill_file&) = delete;

    // False when neither the folder (empty: none) nor the temporary folder takes a file.
    bool open(const std::string& folder);
    std::FILE* stream() const { return file; }
    // Appends everything written so far to the destination in large blocks; false when
    // a write to the spill file, its reading or the destination failed.
    bool copy_to(std::FILE* destination);

private:
    bool open_in(std::string folder);

    std::FILE* file = nullptr;
};
