// An absolute path split into drive, folder, base name and extension. On POSIX the
// drive is empty and the folder keeps its leading and trailing slash.
#pragma once

#include <string>

class tk_fname {
public:
    // An empty path splits the program's own path, with the base name left empty.
    explicit tk_fname(const std::string& path);

    std::string full() const { return drive + folder_part + base + extension; }
    std::string folder() const { return drive + folder_part; }
    void set_extension(const std::string& ext);

    std::string extension;
    std::string drive;
    std::string base;
    std::string folder_part;

private:
    void split(const std::string& absolute_path);
};
