/*
 * Checks the spill file: a nameless, private temporary stream opened in a given folder, whose
 * whole content copy_to appends to another stream. It also checks the fallback to TMPDIR when the
 * given folder cannot be used. read_all rewinds a stream and reads it whole, so the copy can be
 * compared with what was written.
 */
#include "TK/tk_spill_file.h"
#include "tests/support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

std::string read_all(std::FILE* file)
{
    // Rewinding is needed because, after the copy, the position sits at the end of the
    // destination.
    std::rewind(file);
    std::string bytes;
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, n);
    return bytes;
}

} // namespace

// More than one copy block, after other bytes already in the destination.
TEST(spill_file, is_private_nameless_and_copies_every_byte)
{
    temp_folder folder;
    tk_spill_file spill;
    ASSERT_TRUE(spill.open(folder.path()));
    // The folder stays empty, so the open file has no name in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    struct stat info {};
    ASSERT_EQ(::fstat(::fileno(spill.stream()), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string body;
    // Counting numbers separated by spaces means a dropped or repeated block would show in the
    // comparison.
    for (int i = 0; body.size() < 3'000'000; ++i) body += std::to_string(i) + ' ';
    std::fwrite(body.data(), 1, body.size(), spill.stream());
    std::FILE* destination = std::tmpfile();
    ASSERT_NE(destination, nullptr);
    std::fputs("head ", destination);
    EXPECT_TRUE(spill.copy_to(destination));
    EXPECT_EQ(read_all(destination), "head " + body);
    std::fclose(destination);
}

TEST(spill_file, an_unusable_folder_falls_back_on_the_temporary_folder)
{
    temp_folder temporary;
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    tk_spill_file spill;
    // The given folder does not exist, so open succeeds only through TMPDIR; once TMPDIR is
    // missing too, open fails.
    EXPECT_TRUE(spill.open("/nonexistent-folder/"));
    ::setenv("TMPDIR", "/nonexistent-folder", 1);
    tk_spill_file nowhere;
    EXPECT_FALSE(nowhere.open("/nonexistent-folder/"));
    ::unsetenv("TMPDIR");
}
