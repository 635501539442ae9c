/*
 * Runs the built agent program as a separate process and checks its exit status, its standard
 * output and error, and the files it leaves behind. The fixture writes a small PDF into a
 * temporary folder and builds option strings for it. expect_usage and expect_error hold the two
 * failure shapes: usage text on standard error, or an error message on standard output, both with
 * status 255. The tests cover option parsing, page ranges, recognition languages, passwords,
 * destination checks, write failures under a file-size limit, and pages dropped for exceeding
 * their budget.
 */
#include "pdf_writer.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compared with the end of standard error, after the version line that starts it.
const std::string usage_tail =
    "Usage: FVAGENT.EXE OPTIONS\n"
    "\n"
    "--dest=...   Pfad zum Zieldokument von MS Word\n"
    "--help       Anzeige des Hilfetextes und Beenden\n"
    "--mode=1     Ursprüngliches Layout beibehalten (das neue Dokument\n"
    "             lässt sich relativ schwer bearbeiten)\n"
    "--mode=2     Textfluss erhalten (das Layout des neuen Dokuments\n"
    "             kann vom Original abweichen)\n"
    "--no_crlf    CR+LF innerhalb des Paragrafen nicht zu verwenden\n"
    "--no_graph   Grafische Zeichen nicht umwandeln\n"
    "--ocr        Text in gescannten Seiten erkennen (Deutsch und Englisch);\n"
    "             kostet etwa 2 bis 3 Sekunden je gescannte Seite\n"
    "--ocr=...    Ebenso, in den genannten Sprachen, z. B. deu+eng oder fra\n"
    "--pages=...  Seitenzahlen und/oder Seitenbereiche getrennt durch Kommas.\n"
    "             Beispiel: 1,3,5-10.\n"
    "--pswd=...   Passwort für das PDF-Quelldokument\n"
    "--src=...    Pfad für das PDF-Quelldokument\n"
    "--tab        Tabellen erkennen\n"
    "\n";

// Message for a source that cannot be parsed as a PDF, shared by several tests.
const std::string unreadable =
    "Error:\nDas Programm kann das PDF-Dokument nicht lesen. Das Dokument "
    "ist eventuell fehlerhaft oder verfügt nicht über ein PDF-Format.\n";

// User id the read-only test switches to when the tests run as root.
constexpr int nobody = 65534;

class agent : public testing::Test {
protected:
    temp_folder folder;
    // Members are initialised in declaration order, so the folder exists before the PDF is written
    // into it.
    std::string pdf = write_simple_pdf(folder.file("in.pdf"), 2);
    std::string out = folder.file("out.doc");

    std::string src() const { return "--src=" + pdf; }
    std::string dest() const { return "--dest=" + out; }

    std::string encrypted()
    {
        const std::string path = folder.file("secret.pdf");
        // qpdf encrypts with user password "user" and owner password "owner", using 256-bit keys.
        EXPECT_EQ(run_program({"/usr/bin/qpdf", "--encrypt", "user", "owner", "256", "--", pdf, path}).status, 0);
        return path;
    }

    void expect_usage(const run_result& r)
    {
        EXPECT_EQ(r.status, 255);
        // Only the start of the version line is checked, plus the fixed usage text at the end.
        EXPECT_EQ(r.err.rfind("FVAGENT v3.1, ", 0), 0u) << r.err;
        ASSERT_GE(r.err.size(), usage_tail.size());
        EXPECT_EQ(r.err.substr(r.err.size() - usage_tail.size()), usage_tail);
        EXPECT_EQ(r.out, "");
    }

    void expect_error(const run_result& r, const std::string& stdout_text)
    {
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, stdout_text);
        EXPECT_EQ(r.err, "");
    }
};

} // namespace

TEST_F(agent, converts_silently_with_status_zero)
{
    const run_result r = run_agent({src(), dest()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::string rtf = read_file(out);
    // The two-page source gives two \paperw groups, one per page, and the document ends in a brace
    // and CR LF.
    EXPECT_EQ(count_of(rtf, "\\paperw"), 2);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
}

TEST_F(agent, usage_for_bad_command_lines)
{
    expect_usage(run_agent({}));
    // Nine arguments give usage even though each one is valid.
    expect_usage(run_agent({src(), dest(), "--tab", "--tab", "--tab", "--tab", "--tab", "--tab", "--tab"}));
    expect_usage(run_agent({src(), "--unknown"}));
    // Option names are case-sensitive.
    expect_usage(run_agent({"--SRC=" + pdf}));
    // --help shows usage even alongside valid src and dest, and nothing is written.
    expect_usage(run_agent({src(), "--help", dest()}));
    EXPECT_FALSE(file_exists(out));
}

TEST_F(agent, too_many_arguments_apply_no_option)
{
    // The bad --pages value would cause a range error, but the argument count is rejected first,
    // before any option is applied.
    expect_usage(run_agent({"--pages=x", src(), dest(), "--tab", "--tab", "--tab", "--tab", "--tab", "--tab"}));
}

TEST_F(agent, source_messages_go_to_standard_error)
{
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--src="}, "Geben Sie den Quelldateinamen ein\n"},
        {{"--tab"}, "Geben Sie den Quelldateinamen ein\n"},
        {{"--src=" + folder.file("missing.pdf")},
         "Quelldatei existiert nicht.\r\nBitte überprüfen Sie den angegebenen Dateinamen.\n"},
        {{"--src=" + folder.path()},
         "Quelldatei existiert nicht.\r\nBitte überprüfen Sie den angegebenen Dateinamen.\n"},
    };
    // Source problems go to standard error, unlike the conversion errors elsewhere, which go to
    // standard output; a folder counts as a missing source.
    for (const auto& c : cases) {
        const run_result r = run_agent(c.arguments);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(agent, bad_page_ranges)
{
    // Every value here gets the same message on standard output, with no usage text.
    for (const char* pages : {"0", "4-4", "6-2", "-3", "3-", "1-2-3", "1,,2", "1,2,", "abc", " "}) {
        SCOPED_TRACE(pages);
        expect_error(run_agent({src(), dest(), std::string("--pages=") + pages}),
                     "Error:\nUngültiger Seitenbereich\n");
    }
    // The page range error is reported before the unknown option can lead to usage.
    expect_error(run_agent({std::string("--pages=x"), "--bogus"}), "Error:\nUngültiger Seitenbereich\n");
}

// Both pages carry their own text, so recognition leaves the output byte for byte the same.
TEST_F(agent, recognition_changes_nothing_on_pages_with_their_own_text)
{
    ASSERT_EQ(run_agent({src(), dest()}).status, 0);
    const std::string plain = read_file(out);
    for (const char* option : {"--ocr", "--ocr=eng"}) {
        ASSERT_EQ(run_agent({src(), dest(), option}).status, 0) << option;
        EXPECT_EQ(read_file(out), plain) << option;
    }
}

TEST_F(agent, recognition_languages_that_cannot_be_loaded_stop_before_anything_is_written)
{
    // Languages are checked before conversion begins, so a language that is not installed, or a
    // name with a path component, stops the run with no output file.
    const std::pair<const char*, const char*> cases[] = {
        {"--ocr=deu+kat_old", "Error:\nDie Sprachdaten „kat_old“ für die Texterkennung (OCR) sind nicht installiert.\r "
                              "Bitte installieren Sie das Paket tesseract-ocr-kat-old.\n"},
        {"--ocr=../deu", "Error:\nUngültige Sprachangabe für die Texterkennung (OCR): „../deu“\n"},
    };
    for (const auto& [option, message] : cases) {
        expect_error(run_agent({src(), dest(), option}), message);
        // Only the source is in the folder: no document, no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << option;
    }
}

TEST_F(agent, page_ranges_replace_each_other)
{
    // The later --pages replaces the earlier one; of pages 5 and 9 only page 5 exists in the
    // five-page source, so one page is written.
    write_simple_pdf(pdf, 5);
    ASSERT_EQ(run_agent({src(), dest(), "--pages=1-3", "--pages=5,9"}).status, 0);
    EXPECT_EQ(count_of(read_file(out), "\\paperw"), 1);
}

TEST_F(agent, unreadable_documents_create_no_destination)
{
    write_file(folder.file("text.pdf"), "just some text\n");
    const std::string whole = read_file(pdf);
    // A plain text file and a PDF cut off after 60 bytes are both unreadable.
    write_file(folder.file("truncated.pdf"), whole.substr(0, 60));
    for (const char* name : {"text.pdf", "truncated.pdf"}) {
        SCOPED_TRACE(name);
        expect_error(run_agent({"--src=" + folder.file(name), dest()}), unreadable);
        EXPECT_FALSE(file_exists(out));
    }
}

TEST_F(agent, passwords)
{
    const std::string secret = encrypted();
    // An existing destination must survive a missing or wrong password untouched.
    write_file(out, "keep me");
    expect_error(run_agent({"--src=" + secret, dest()}), "Error:\nFalsches Passwort\n");
    expect_error(run_agent({"--src=" + secret, dest(), "--pswd=wrong"}), "Error:\nFalsches Passwort\n");
    EXPECT_EQ(read_file(out), "keep me");
    // Either the user or the owner password opens the file, and a password given for an
    // unencrypted source is ignored.
    EXPECT_EQ(run_agent({"--src=" + secret, dest(), "--pswd=user"}).status, 0);
    EXPECT_EQ(run_agent({"--src=" + secret, dest(), "--pswd=owner"}).status, 0);
    EXPECT_EQ(run_agent({src(), dest(), "--pswd=ignored"}).status, 0);
}

TEST_F(agent, unknown_security_handler)
{
    std::string bytes = read_file(encrypted());
    // The replacement has the same 17 characters, so the byte offsets the file records do not
    // shift.
    bytes.replace(bytes.find("/Filter /Standard"), 17, "/Filter /Unknown0");
    write_file(pdf, bytes);
    expect_error(run_agent({src(), dest(), "--pswd=user"}), unreadable);
}

TEST_F(agent, destination_checks)
{
    expect_error(run_agent({src(), "--dest=" + folder.path()}),
                 "Error:\nDestination name should specify a file, not folder.\n");
    // The CR LF inside the message comes out as CR and a space, because line feeds are flattened
    // on output.
    expect_error(run_agent({src(), "--dest=" + folder.file("missing/out.doc")}),
                 "Error:\nZielpfad existiert nicht.\r Bitte überprüfen Sie den angegebenen Pfad.\n");
}

TEST_F(agent, read_only_destination)
{
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(pdf.c_str(), 0644);
    write_file(out, "read only");
    ::chmod(out.c_str(), 0444);
    // Root may write any file, so the check runs as an unprivileged user where possible.
    const int user = ::geteuid() == 0 ? nobody : -1;
    expect_error(run_agent({src(), dest()}, user),
                 "Error:\nBei dem Zielnamen handelt es sich um eine bereits existierende Read-Only-Datei.\n");
    EXPECT_EQ(read_file(out), "read only");
}

TEST_F(agent, default_destination_replaces_the_extension)
{
    // Without --dest, the destination is the source with its extension replaced by .doc, or with
    // .doc appended when it has none.
    ASSERT_EQ(run_agent({src()}).status, 0);
    EXPECT_TRUE(file_exists(folder.file("in.doc")));
    const std::string bare = folder.file("report");
    write_simple_pdf(bare);
    ASSERT_EQ(run_agent({"--src=" + bare}).status, 0);
    EXPECT_TRUE(file_exists(bare + ".doc"));
}

TEST_F(agent, prefix_options_and_modes_are_accepted)
{
    // Options match by prefix, so --tabs, --no_graphics and even --mode=12 are accepted.
    EXPECT_EQ(run_agent({src(), dest(), "--tabs", "--mode=12", "--no_graphics", "--no_crlf", "--mode=2"}).status, 0);
    EXPECT_TRUE(file_exists(out));
}

TEST_F(agent, trace_log_is_off_by_default_and_never_shows_the_password)
{
    // Without the tracing variables, no log appears next to the program.
    const std::string program_log = std::string(FVAGENT_PATH) + ".log";
    const std::string secret = encrypted();
    ASSERT_EQ(run_agent({"--src=" + secret, dest(), "--pswd=user"}).status, 0);
    EXPECT_FALSE(file_exists(program_log));

    const std::string log = folder.file("trace.log");
    const run_result r =
        run_agent({"--src=" + secret, dest(), "--pswd=user"}, -1, {{"FOLIVERT_TRACE", "1"}, {"FOLIVERT_TRACE_FILE", log}});
    EXPECT_EQ(r.status, 0);
    const std::string entries = read_file(log);
    // The password shows as asterisks in the logged arguments, and the password text itself
    // appears nowhere.
    EXPECT_NE(entries.find(",pswd=***)"), std::string::npos) << entries;
    EXPECT_NE(entries.find("Conversion started on "), std::string::npos);
    EXPECT_EQ(entries.find("user"), std::string::npos);
}

TEST_F(agent, destination_naming_the_source_is_refused)
{
    const std::string original = read_file(pdf);
    ::symlink(pdf.c_str(), folder.file("link.doc").c_str());
    for (const std::string& same : {pdf, folder.path() + "/./in.pdf", folder.file("link.doc")}) {
        SCOPED_TRACE(same);
        expect_error(run_agent({src(), "--dest=" + same}),
                     "Error:\nDas Zieldokument ist die PDF-Quelldatei selbst.\r Bitte geben Sie einen anderen "
                     "Zielnamen an.\n");
        EXPECT_EQ(read_file(pdf), original);
    }
}

namespace {

const std::string unwritable =
    "Error:\nDas Zieldokument kann nicht geschrieben werden. Bitte überprüfen Sie den Zielpfad und die "
    "Zugriffsrechte.\n";

// The agent under a file-size limit (bytes), with the environment given.
run_result run_agent_limited(std::size_t bytes, const std::vector<std::string>& arguments, const environment& env = {})
{
    // prlimit caps the size of any file the agent writes.
    std::vector<std::string> command{"/usr/bin/prlimit", "--fsize=" + std::to_string(bytes), FVAGENT_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_program(command, -1, env);
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    // Sorted so the comparison does not depend on directory order.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A failed write is an error, and the earlier document stays whole: nothing half-written
// takes its place and no temporary file is left behind.
TEST_F(agent, write_errors_fail_and_keep_the_earlier_document)
{
    // /dev/full fails every write for lack of space.
    expect_error(run_agent({src(), "--dest=/dev/full", "--no_graph"}), unwritable);

    // The pages fit in the limit, the whole document with its header does not.
    write_file(out, "an earlier good document");
    expect_error(run_agent_limited(600, {src(), dest(), "--no_graph"}), unwritable);
    EXPECT_EQ(read_file(out), "an earlier good document");
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"in.pdf", "out.doc"}));
}

TEST_F(agent, picture_compression_failure_is_reported_and_leaves_no_file)
{
    temp_folder temporary;
    // A 2000-byte cap stops the temporary file for pictures; TMPDIR points at a folder of its own
    // so that any leftover would show.
    const run_result r = run_agent_limited(2000, {src(), dest()}, {{"TMPDIR", temporary.path()}});
    expect_error(r, "Error:\nKann die temporäre Datei nicht öffnen, um Grafiken zu laden\n");
    EXPECT_TRUE(names_in(temporary.path()).empty());
    // No destination is created either.
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"in.pdf"});
}

// The document is written, so the status stays 0; the warning names the page left out.
TEST_F(agent, pages_beyond_their_budget_are_named_and_the_document_is_written)
{
    const std::string bomb = FOLIVERT_SOURCE_DIR "/tests/regression/picture_filter_on_content.pdf";
    // The regression file's page exceeds its budget. Asking for page 1 twice yields two page
    // groups in the document, yet the warning names page 1 only once.
    const run_result r = run_agent({"--src=" + bomb, dest(), "--pages=1,1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Error:\n" + std::string(pages_left_out_text) + "1\n");
    EXPECT_EQ(r.err, "");
    const std::string rtf = read_file(out);
    EXPECT_EQ(count_of(rtf, "\\paperw"), 2);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
}
