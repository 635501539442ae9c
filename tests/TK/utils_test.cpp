/*
 * Checks the shared utility functions: space-only trimming, splitting that keeps empty pieces, and
 * splitting a path into parts and joining it back. It also covers file and folder existence tests,
 * private temporary files under TMPDIR, and the destination checks with their messages.
 * destination_error turns a thrown check into its text, so the cases can be compared as strings.
 */
#include "TK/tk_except.h"
#include "TK/tk_fname.h"
#include "TK/tk_utils.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(strings, trim_only_spaces)
{
    EXPECT_EQ(tk_rtrim("   "), "");
    EXPECT_EQ(tk_rtrim(""), "");
    EXPECT_EQ(tk_trim(" 5 "), "5");
    // Only spaces are trimmed; a tab counts as text.
    EXPECT_EQ(tk_trim("\t5 "), "\t5");
    EXPECT_EQ(tk_ltrim("  a b "), "a b ");
}

TEST(strings, split_keeps_empty_pieces)
{
    using pieces = std::vector<std::string>;
    EXPECT_EQ(tk_split("a,,b", ','), (pieces{"a", "", "b"}));
    // An empty input gives no pieces, while a lone separator gives two empty ones.
    EXPECT_EQ(tk_split("", ','), pieces{});
    EXPECT_EQ(tk_split("a,", ','), (pieces{"a", ""}));
    EXPECT_EQ(tk_split(",", ','), (pieces{"", ""}));
}

TEST(fname, splits_and_joins_absolute_paths)
{
    const tk_fname name("/in/report.pdf");
    EXPECT_EQ(name.drive, "");
    EXPECT_EQ(name.folder_part, "/in/");
    EXPECT_EQ(name.base, "report");
    EXPECT_EQ(name.extension, ".pdf");

    temp_folder folder;
    const auto previous = std::filesystem::current_path();
    // The relative path is resolved against the current folder at construction, so the folder can
    // be restored right after and the name still points into the temporary folder.
    std::filesystem::current_path(folder.path());
    tk_fname relative("sub/../report.pdf");
    std::filesystem::current_path(previous);
    // set_extension accepts the extension with or without its dot and adds the dot when it is
    // missing.
    relative.set_extension("doc");
    // The expected value is canonical because the .. is resolved away and the temporary folder's
    // path may itself contain links.
    EXPECT_EQ(relative.full(), std::filesystem::canonical(folder.path()).string() + "/report.doc");
    EXPECT_EQ(relative.folder(), std::filesystem::canonical(folder.path()).string() + "/");

    tk_fname bare("/in/README");
    bare.set_extension(".doc");
    EXPECT_EQ(bare.full(), "/in/README.doc");
}

TEST(fname, empty_path_is_the_program_folder_without_base_name)
{
    // An empty path resolves to the program's own folder, with no base name.
    const tk_fname name("");
    EXPECT_EQ(name.base, "");
    EXPECT_EQ(name.folder(), get_module_folder());
}

TEST(files, existence_tests)
{
    temp_folder folder;
    const std::string file = folder.file("a.txt");
    write_file(file, "x");
    EXPECT_TRUE(tk_is_file_exist(file, 0));
    EXPECT_TRUE(tk_is_file_exist(file, 1));
    // Modes 0 and 1 both accept a plain file, and a folder never counts as a file.
    EXPECT_FALSE(tk_is_file_exist(folder.path(), 0));
    EXPECT_FALSE(tk_is_file_exist(folder.file("missing"), 0));
    EXPECT_TRUE(tk_is_path_exist(folder.path()));
    EXPECT_FALSE(tk_is_path_exist(file));
    // An empty path counts as an existing folder.
    EXPECT_TRUE(tk_is_path_exist(""));
}

TEST(files, temporary_file_is_new_empty_and_private)
{
    temp_folder folder;
    ::setenv("TMPDIR", folder.path().c_str(), 1);
    const std::string name = tk_get_temp_file_name();
    ::unsetenv("TMPDIR");
    EXPECT_EQ(name.rfind(folder.path() + "/TMP", 0), 0u);
    // The name is the folder, a slash, TMP and six more characters: 1 + 3 + 6 = 10.
    EXPECT_EQ(name.size(), folder.path().size() + 10);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(files, temporary_file_in_missing_folder_is_a_system_error)
{
    ::setenv("TMPDIR", "/nonexistent-folder", 1);
    // When the file cannot be created, the errno-based exception is raised.
    EXPECT_THROW(tk_get_temp_file_name(), tk_exception_ex);
    ::unsetenv("TMPDIR");
}

namespace {

std::string destination_error(const std::string& name)
{
    try {
        check_destination(name);
    } catch (const tk_exception& e) {
        return e.text();
    }
    return "";
}

} // namespace

TEST(files, destination_checks_in_order)
{
    temp_folder folder;
    // The folder check comes first, then the existence of the parent folder; both a new file and
    // an existing writable file pass.
    EXPECT_EQ(destination_error(folder.path()), "Destination name should specify a file, not folder.");
    EXPECT_EQ(destination_error(folder.file("missing/out.doc")),
              "Zielpfad existiert nicht.\r\nBitte überprüfen Sie den angegebenen Pfad.");
    EXPECT_EQ(destination_error(folder.file("new.doc")), "");
    const std::string existing = folder.file("old.doc");
    write_file(existing, "x");
    EXPECT_EQ(destination_error(existing), "");
}
