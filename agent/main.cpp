// FVAGENT: converts one PDF file into one RTF document, driven by its command line.

#include "TK/tk_fname.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"
#include "agent/agent_options.h"
#include "agent/console_error_handler.h"
#include "conv/fv_conv.h"
#include "conv/pdf_open.h"
#include "folivert_version.h"

#include <optional>

namespace {

// One of each option that can be given together, with --ocr.
constexpr int max_arguments = 8;

// pdf_page_count is given the password, where an empty one means none; the count it returns is not
// used.
void check_source(const std::string& source, const std::string& password)
{
    if (source.empty()) fail_with_message("Geben Sie den Quelldateinamen ein");
    if (!tk_is_file_exist(source, 0))
        fail_with_message(
            "Quelldatei existiert nicht.\r\nBitte überprüfen Sie den angegebenen Dateinamen.");
    std::optional<std::string> given;
    if (!password.empty()) given = password;
    pdf_page_count(source, given, given);
}

// Without --dest, the destination is the source's name with the extension ".doc".
std::string default_destination(const std::string& source)
{
    tk_fname name(source);
    name.set_extension(".doc");
    return name.full();
}

void run(int argc, char** argv, folivert_convertor& converter)
{
    agent_arguments arguments;
    // argc counts the program name, so 2 through 9 are accepted; the parse runs only when the
    // count is in range.
    if (argc < 2 || argc > max_arguments + 1 || !parse_cmd_line(argc, argv, converter, arguments))
        fail_with_message(usage_text(folivert_version_major, folivert_version_minor));
    // The source is checked before a default destination is derived from it, and both are checked
    // before the converter is filled.
    check_source(arguments.source, arguments.password);
    if (arguments.destination.empty()) arguments.destination = default_destination(arguments.source);
    check_destination(arguments.destination);
    converter.src = arguments.source;
    converter.dest = arguments.destination;
    converter.password = arguments.password;
    converter.convert();
}

} // namespace

int main(int argc, char** argv)
{
    // The log lives until main returns, so it covers the whole conversion.
    trace_log log = trace_log_from_environment();
    folivert_convertor converter;
    console_error_handler handler;
    try {
        run(argc, argv, converter);
    } catch (const tk_exception& e) {
        handler.handle(e, 0);
    } catch (const std::exception& e) {
        fail_with_message(e.what());
    }
    return 0;
}
