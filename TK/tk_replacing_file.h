// A file that replaces its destination only once it is complete: it is written under a
// temporary name in the destination's folder and renamed over the destination when
// committed. Left uncommitted, it is removed and the destination stays as it was.
#pragma once

#include <cstdio>
#include <string>

class tk_replacing_file {
public:
    tk_replacing_file() = default;
    ~tk_replacing_file();
    tk_replacing_file(const tk_replacing_file&) = delete;
    tk_replacing_file& operator=(const tk_replacing_file&) = delete;

    // Devices and other files that are not regular files are written in place, as are
    // files in folders where no new file can be made, and files to append to. False when
    // nothing can be opened.
    bool open(const std::string& name, bool append);
    std::FILE* stream() const { return file; }
    // Closes the file and puts it in place; false when any write, the close or the
    // renaming failed, and then the destination stays as it was.
    bool commit();

private:
    bool open_in_place(const std::string& name, const char* mode);
    bool open_temporary(const std::string& name);
    void discard();

    std::FILE* file = nullptr;
    std::string destination;
    std::string temporary; // empty when written in place
};

// Two names of the same existing file, through other paths or links.
bool tk_is_same_file(const std::string& a, const std::string& b);

// A write beyond the process's file-size limit fails like any write error instead of
// ending the process.
void tk_report_file_size_limit_as_error();
