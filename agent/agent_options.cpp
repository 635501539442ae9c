/*
 * Maps the agent's arguments onto a folivert_convertor and an agent_arguments record.
 * parse_cmd_line lets tk_cmd_line match argv against option_table and passes each match's id and
 * value, in argument order, to apply_option. apply_option either sets converter flags or stores
 * strings. A later option overwrites an earlier one. --help ends the process with the usage text,
 * and any unrecognised argument makes parse_cmd_line return false. usage_text puts the version
 * numbers into usage_format.
 */
#include "agent/agent_options.h"

#include "TK/tk_cmdli.h"
#include "TK/tk_trace.h"
#include "agent/console_error_handler.h"
#include "conv/fv_conv.h"
#include "conv/text_recognition.h"
#include "folivert_version.h"

#include <cstdio>

namespace {

// Each id pairs with one prefix in option_table; opt_end goes with the empty prefix that closes
// the table.
enum option_id {
    opt_dest,
    opt_help,
    opt_no_crlf,
    opt_no_graph,
    opt_mode_flowing,
    opt_mode_exact,
    opt_ocr_languages,
    opt_ocr,
    opt_pages,
    opt_pswd,
    opt_src,
    opt_tab,
    opt_end
};

// The first matching prefix wins, so a prefix that begins another must stand after it.
const tk_cmd_option option_table[] = {
    {opt_dest, "--dest="},   {opt_help, "--help"},         {opt_no_crlf, "--no_crlf"},
    {opt_no_graph, "--no_graph"}, {opt_mode_flowing, "--mode=2"}, {opt_mode_exact, "--mode=1"},
    {opt_ocr_languages, "--ocr="}, {opt_ocr, "--ocr"},
    {opt_pages, "--pages="}, {opt_pswd, "--pswd="},        {opt_src, "--src="},
    {opt_tab, "--tab"},      {opt_end, ""},
};

// The two %d take the major and then the minor version, in that order, from usage_text.
const char* const usage_format =
    "FVAGENT v%d.%d, Copyright (C) 2002-2026 Tessaly\n"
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
    "--tab        Tabellen erkennen\n";

void apply_option(int id, const char* value, folivert_convertor& converter,
                  agent_arguments& arguments)
{
    switch (id) {
    case opt_dest: arguments.destination = value; break;
    // fail_with_message never returns, so this case needs no break: the usage goes to standard
    // error and the process ends with status 255.
    case opt_help: fail_with_message(usage_text(folivert_version_major, folivert_version_minor));
    case opt_no_crlf:
        trace(2, "never insert line breaks inside a paragraph is ON");
        converter.no_crlf_mode = true;
        break;
    case opt_no_graph:
        trace(2, "Turn off processing graphics");
        converter.convert_graphics = false;
        break;
    // Both modes set both flags, so with "--mode=1 --mode=2" the last one wins; with neither, the
    // converter's defaults stay.
    case opt_mode_flowing:
        trace(2, "Text framed is OFF");
        converter.noframe_mode = true;
        converter.physLayout_mode = false;
        break;
    case opt_mode_exact:
        trace(2, "Physical document structure is ON");
        converter.physLayout_mode = true;
        converter.noframe_mode = false;
        break;
    // "--ocr=fra" never lands here, because "--ocr=" stands before "--ocr" in the table.
    case opt_ocr:
        trace(2, "Text recognition of scanned pages is ON");
        converter.ocr_languages = default_ocr_languages;
        break;
    case opt_ocr_languages:
        trace(2, "Text recognition of scanned pages in %s", value);
        // The value reaches the converter only after check_ocr_languages has returned.
        check_ocr_languages(value);
        converter.ocr_languages = value;
        break;
    case opt_pages: converter.set_page_range(value); break;
    case opt_pswd: arguments.password = value; break;
    case opt_src: arguments.source = value; break;
    case opt_tab:
        trace(2, "Tables creation is ON");
        converter.tables_mode = true;
        break;
    // Any id without a case, such as opt_end, changes nothing.
    default: break;
    }
}

} // namespace

bool parse_cmd_line(int argc, const char* const* argv, folivert_convertor& converter,
                    agent_arguments& arguments)
{
    trace(1, "parse_cmd_line");
    tk_cmd_line command_line(argc, argv, option_table);
    for (; command_line.has_current(); command_line.next())
        apply_option(command_line.current_id(), command_line.value(), converter, arguments);
    // False makes the caller print the usage, even though the recognised options have already been
    // applied.
    return command_line.unknown_count() == 0;
}

std::string usage_text(int major, int minor)
{
    char text[2048];
    // snprintf writes at most 2047 characters and a terminator, so a longer usage text would be
    // cut short.
    std::snprintf(text, sizeof text, usage_format, major, minor);
    return text;
}
