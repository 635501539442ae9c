/*
 * Makes a path absolute and lexically normal, then splits it at its last slash and the last dot of
 * the name. An empty path splits the program's own path and drops the base name. Nothing here sets
 * the drive.
 */
#include "TK/tk_fname.h"

#include "TK/tk_except.h"
#include "TK/tk_utils.h"

#include <filesystem>
#include <system_error>

namespace {

// A failure to make the path absolute is an internal error.
std::string absolute_normal_path(const std::string& path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    TK_CHECK(!error);
    return absolute.lexically_normal().string();
}

} // namespace

tk_fname::tk_fname(const std::string& path)
{
    if (path.empty()) {
        split(get_module_path());
        base.clear();
        return;
    }
    split(absolute_normal_path(path));
}

void tk_fname::split(const std::string& absolute_path)
{
    // Without a slash, npos + 1 wraps to 0, so the folder is empty and the whole text is the name.
    // Example: "/a/b.tar.gz" gives "/a/", "b.tar" and ".gz"; "/a/.profile" gives an empty base and
    // ".profile".
    const auto slash = absolute_path.rfind('/');
    folder_part = absolute_path.substr(0, slash + 1);
    const std::string name = absolute_path.substr(slash + 1);
    const auto dot = name.rfind('.');
    base = dot == std::string::npos ? name : name.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : name.substr(dot);
}

void tk_fname::set_extension(const std::string& ext)
{
    // "log" and ".log" both become ".log"; an empty ext removes the extension.
    extension = !ext.empty() && ext[0] != '.' ? "." + ext : ext;
}
