/*
 * Step two of the wizard chooses the conversion mode (exact or flowing), the page range (all pages
 * or a typed list) and text recognition. The constructor builds two group boxes and a check box
 * and registers each control by number. on_activate loads the controls from the shared converter,
 * and save_controls writes them back on both Next and Back. Next also opens the source to count
 * its pages and refuses a range that names none of them.
 */
#include "wizard/settings_page.h"

#include "GUI2/g_wiz_sh.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"
#include "GUI2/page_check_box.h"
#include "conv/fv_conv.h"
#include "conv/pdf_open.h"
#include "conv/text_recognition.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// The number of pages fills %d; the %s adds "n" for the plural "Seiten".
constexpr const char* range_beyond_document_text =
    "Der Seitenbereich enthält keine Seite des PDF-Dokuments: es hat %d Seite%s.\n"
    "Bitte korrigieren Sie den Seitenbereich.";

// Shown in the explanation label next to the mode buttons, one text for each mode.
constexpr const char* exact_text =
    "Ursprüngliches Layout mit MS Word-Textfeldern (Rahmen) erhalten. Das neue Dokument lässt "
    "sich relativ schwer bearbeiten.";
constexpr const char* flowing_text =
    "Textfluss erhalten. Das neue Dokument ist leicht zu bearbeiten. In diesem Modus kann das "
    "MS Word-Dokument vom Original abweichen.";

} // namespace

settings_page::settings_page()
    : wizard_page(back_next_buttons, "Schritt 2 von 3", "Konvertierungseinstellungen")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Auf dieser Seite können Sie die Einstellungen für die Konvertierung vornehmen."));
    layout->addWidget(mode_group());
    layout->addWidget(range_group());
    // The OCR box sits outside both groups, below them.
    auto* ocr = new page_check_box("Text in gescannten Seiten &erkennen (OCR)");
    ocr->setToolTip("Erkennt den Text von Seiten, die nur ein eingescanntes Bild enthalten. "
                    "Das dauert etwa 2 bis 3 Sekunden je gescannte Seite.");
    add_ctrl(ocr_box, ocr);
    // The click goes through invert_chbox, as with the other pages' check boxes.
    connect(ocr, &QCheckBox::clicked, this, [this] { invert_chbox(ocr_box); });
    layout->addWidget(ocr);
    layout->addStretch();
    // clicked fires only on user action, not on select(), so on_activate updates the explanation
    // and the range field itself.
    for (int id : {exact_radio, flowing_radio, all_pages_radio, some_pages_radio})
        connect(qobject_cast<QRadioButton*>(ctrl(id)), &QRadioButton::clicked, this, [this, id] { on_radio(id); });
}

// Each group box holds its own radio buttons, so the two choices stay apart.
QGroupBox* settings_page::mode_group()
{
    auto* exact = new QRadioButton("&Genau");
    auto* flowing = new QRadioButton("&Fließend");
    auto* explanation = new QLabel;
    explanation->setWordWrap(true);
    auto* box = new QGroupBox(" Konvertierungsmodus: ");
    auto* grid = new QGridLayout(box);
    grid->addWidget(exact, 0, 0);
    grid->addWidget(flowing, 1, 0);
    // The explanation spans both radio rows in column 1, which takes the spare width.
    grid->addWidget(explanation, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    add_ctrl(exact_radio, exact);
    add_ctrl(flowing_radio, flowing);
    add_ctrl(mode_explanation, explanation);
    return box;
}

QGroupBox* settings_page::range_group()
{
    auto* all = new QRadioButton("&Alle");
    auto* some = new QRadioButton("&Seiten:");
    auto* pages = new QLineEdit;
    auto* box = new QGroupBox(" Zu konvertierender Seitenbereich: ");
    auto* grid = new QGridLayout(box);
    grid->addWidget(all, 0, 0);
    grid->addWidget(some, 0, 1);
    grid->addWidget(pages, 0, 2);
    // The empty column 3 takes the spare width, so the radios and the pages field keep their
    // natural size.
    grid->setColumnStretch(3, 1);
    // The hint spans all four columns of the second row.
    grid->addWidget(new QLabel("Geben Sie Seitenzahlen und/oder Seitenbereiche getrennt durch Kommas ein.\n"
                               "Beispiel: 1,3,5-10"),
                    1, 0, 1, 4);
    add_ctrl(all_pages_radio, all);
    add_ctrl(some_pages_radio, some);
    add_ctrl(pages_edit, pages);
    return box;
}

bool settings_page::on_activate()
{
    trace(1, "settings_page::page_init");
    const folivert_convertor& settings = folivert_convertor::instance();
    // physLayout_mode set means exact; otherwise flowing is shown.
    const int mode = settings.physLayout_mode ? exact_radio : flowing_radio;
    select(mode);
    explain_mode(mode);
    // Recognition is ticked when any language is kept.
    qobject_cast<QCheckBox*>(ctrl(ocr_box))->setChecked(!settings.ocr_languages.empty());
    // A kept range selects "Seiten:" and shows the range. Otherwise "Alle" is selected and the
    // field is disabled, keeping whatever text it held.
    if (!settings.pages.empty()) {
        select(some_pages_radio);
        enable_ctrl(pages_edit, true);
        qobject_cast<QLineEdit*>(ctrl(pages_edit))->setText(QString::fromStdString(settings.pages));
    } else {
        select(all_pages_radio);
        enable_ctrl(pages_edit, false);
    }
    return true;
}

void settings_page::on_radio(int id)
{
    trace(1, "settings_page::on_radio(%d)", id);
    // The range buttons enable or disable the pages field; the mode buttons change the
    // explanation.
    if (id == all_pages_radio || id == some_pages_radio)
        enable_ctrl(pages_edit, id == some_pages_radio);
    else
        explain_mode(id);
}

int settings_page::save_controls()
{
    folivert_convertor& settings = folivert_convertor::instance();
    // The two flags are kept opposite; if neither radio is checked, both stay as they were.
    if (selected(exact_radio)) {
        settings.physLayout_mode = true;
        settings.noframe_mode = false;
    } else if (selected(flowing_radio)) {
        settings.noframe_mode = true;
        settings.physLayout_mode = false;
    }
    // Saved before the range, so a rejected range still keeps the mode and the recognition choice.
    save_recognition(settings);
    // An empty string stands for all pages. set_page_range raises a tk_exception on text it
    // rejects, which is shown, and -1 keeps the page.
    try {
        if (selected(all_pages_radio))
            settings.set_page_range("");
        else if (selected(some_pages_radio))
            settings.set_page_range(qobject_cast<QLineEdit*>(ctrl(pages_edit))->text().toStdString());
    } catch (const tk_exception& e) {
        wizard_shell::error(e.text());
        return -1;
    }
    return 0;
}

// Languages kept from an earlier run (or set in the settings file) stay while recognition is on.
void settings_page::save_recognition(folivert_convertor& settings) const
{
    const bool recognise = qobject_cast<QCheckBox*>(ctrl(ocr_box))->isChecked();
    // Unticking drops the languages; ticking adds the defaults only when no languages are kept.
    if (!recognise)
        settings.ocr_languages.clear();
    else if (settings.ocr_languages.empty())
        settings.ocr_languages = default_ocr_languages;
}

int settings_page::on_wizard_next()
{
    // A range that fails to parse stops here, before the document is opened.
    if (save_controls() != 0) return -1;
    return range_within_document() ? 0 : -1;
}

// A range beyond the document's last page would convert nothing: the user hears so here,
// where the range can be corrected, not after the conversion has started.
bool settings_page::range_within_document()
{
    const folivert_convertor& settings = folivert_convertor::instance();
    // An empty page_list passes without opening the document.
    if (settings.page_list.empty()) return true;
    try {
        std::optional<std::string> password;
        if (!settings.password.empty()) password = settings.password;
        // Opening may raise, for example when the password does not open the document; that is
        // shown like the range message.
        const int pages = pdf_page_count(settings.src, password, password);
        // Example: the range 5-10 on a 3-page document finds no page within 3, so the message
        // reads 3 with the plural "n".
        if (settings.lists_a_page_within(static_cast<uint32_t>(pages))) return true;
        wizard_shell::error(QString::asprintf(range_beyond_document_text, pages, pages == 1 ? "" : "n").toStdString());
    } catch (const tk_exception& e) {
        wizard_shell::error(e.text());
    }
    // Both failure paths put the cursor in the range field for correcting.
    ctrl(pages_edit)->setFocus();
    return false;
}

int settings_page::on_wizard_back()
{
    // Back returns -1 on a rejected range too, so the page cannot be left with it.
    return save_controls();
}

void settings_page::on_help()
{
    wizard_shell::instance().display_help(1016);
}

bool settings_page::selected(int id) const
{
    // Assumes the number belongs to a radio button; qobject_cast gives nullptr otherwise.
    return qobject_cast<QRadioButton*>(ctrl(id))->isChecked();
}

void settings_page::select(int id)
{
    qobject_cast<QRadioButton*>(ctrl(id))->setChecked(true);
}

void settings_page::explain_mode(int id)
{
    // fromUtf8 keeps the umlauts of the texts intact.
    qobject_cast<QLabel*>(ctrl(mode_explanation))->setText(QString::fromUtf8(id == exact_radio ? exact_text : flowing_text));
}
