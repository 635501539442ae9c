/*
 * Checks what open_pdf_document reports when it opens a file. A document that opens has pages.
 * "Falsches Passwort" means encryption that cannot be opened with the password given. One fixed
 * text means a damaged, foreign, missing or empty file. Each failure must come as a tk_exception
 * at level 1. Encrypted inputs are made by running qpdf on a simple PDF, and some are then patched
 * byte for byte in their security dictionary.
 */
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

const std::string unreadable =
    "Das Programm kann das PDF-Dokument nicht lesen. Das Dokument\n"
    "ist eventuell fehlerhaft oder verfügt nicht über ein PDF-Format.";

using password = std::optional<std::string>;

// "" when the document opens, else the raised text.
std::string open_outcome(const std::string& path, const password& pw = std::nullopt)
{
    try {
        // The one optional password is passed for both password parameters, so either the user
        // password or the owner password is expected to open the file.
        const auto document = open_pdf_document(path, pw, pw);
        return document->getNumPages() > 0 ? "" : "no pages";
    } catch (const tk_exception& e) {
        EXPECT_EQ(e.level(), 1);
        return e.text();
    }
}

class pdf_open : public testing::Test {
protected:
    folivert_convertor converter; // owns the library's global parameters
    temp_folder folder;

    // Writes a simple PDF and has qpdf encrypt it with 128-bit AES, with user password "user" and
    // owner password "owner". A nonzero qpdf status fails the test, but the path is returned
    // anyway.
    std::string encrypted(const std::string& name)
    {
        const std::string plain = write_simple_pdf(folder.file("plain.pdf"));
        const std::string path = folder.file(name);
        EXPECT_EQ(run_program({"/usr/bin/qpdf", "--encrypt", "user", "owner", "128", "--use-aes=y", "--", plain, path})
                      .status,
                  0);
        return path;
    }
};

} // namespace

TEST_F(pdf_open, encrypted_document_needs_a_password)
{
    const std::string path = encrypted("secret.pdf");
    EXPECT_EQ(open_outcome(path), "Falsches Passwort");
    EXPECT_EQ(open_outcome(path, ""), "Falsches Passwort");
    EXPECT_EQ(open_outcome(path, "wrong"), "Falsches Passwort");
    EXPECT_EQ(open_outcome(path, "user"), "");
    EXPECT_EQ(open_outcome(path, "owner"), "");
}

TEST_F(pdf_open, unknown_security_handler_is_unreadable_not_a_wrong_password)
{
    std::string bytes = read_file(encrypted("secret.pdf"));
    const auto filter = bytes.find("/Filter /Standard");
    ASSERT_NE(filter, std::string::npos);
    // 17 is the length of "/Filter /Standard", so the swap keeps every byte offset in the file and
    // only changes the handler's name.
    bytes.replace(filter, 17, "/Filter /Unknown0");
    const std::string path = folder.file("unknown.pdf");
    write_file(path, bytes);
    EXPECT_EQ(open_outcome(path, "user"), unreadable);
}

// The library would take such a handler for no encryption and give blank pages.
TEST_F(pdf_open, unsupported_security_revision_is_a_wrong_password)
{
    std::string bytes = read_file(encrypted("secret.pdf"));
    const auto revision = bytes.find("/R 4");
    ASSERT_NE(revision, std::string::npos);
    // This is again a swap of the same length, 4 bytes, so the cross-reference offsets stay valid
    // and only the revision number qpdf wrote changes.
    bytes.replace(revision, 4, "/R 9");
    const std::string path = folder.file("revision9.pdf");
    write_file(path, bytes);
    EXPECT_EQ(open_outcome(path, "user"), "Falsches Passwort");
}

TEST_F(pdf_open, damaged_and_foreign_files_are_unreadable)
{
    write_file(folder.file("text.pdf"), "This is a plain text file, not a PDF document.\n");
    EXPECT_EQ(open_outcome(folder.file("text.pdf")), unreadable);
    EXPECT_EQ(open_outcome(folder.file("missing.pdf")), unreadable);
    write_file(folder.file("empty.pdf"), "");
    EXPECT_EQ(open_outcome(folder.file("empty.pdf")), unreadable);
    const std::string whole = read_file(write_simple_pdf(folder.file("whole.pdf")));
    write_file(folder.file("truncated.pdf"), whole.substr(0, 60));
    EXPECT_EQ(open_outcome(folder.file("truncated.pdf")), unreadable);
    std::string no_pages = whole;
    // This 15-byte swap of the same length renames the catalog's Pages key, which leaves the file
    // without a page tree.
    no_pages.replace(no_pages.find("/Catalog /Pages"), 15, "/Catalog /Pagez");
    write_file(folder.file("no_pages.pdf"), no_pages);
    EXPECT_EQ(open_outcome(folder.file("no_pages.pdf")), unreadable);
}

TEST_F(pdf_open, tolerated_header_variations)
{
    pdf_writer junk_first;
    junk_first.add_page({0, 0, 200, 200});
    junk_first.set_leading_junk(100);
    junk_first.save(folder.file("junk.pdf"));
    EXPECT_EQ(open_outcome(folder.file("junk.pdf")), "");

    pdf_writer newer;
    newer.add_page({0, 0, 200, 200});
    newer.set_version("1.7");
    newer.save(folder.file("v17.pdf"));
    EXPECT_EQ(open_outcome(folder.file("v17.pdf"), "ignored"), "");
}
