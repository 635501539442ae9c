/*
 * Opens a PDF for conversion and turns the library's failures into two messages: unreadable, or
 * wrong password. The file name is tried as given and then in lower and upper case.
 * open_pdf_document inspects the trailer's Encrypt entry both when the library reports success and
 * when it reports errEncrypted. open_pdf_twin reopens a copy of the base stream for another
 * thread, and pdf_page_count opens the document only to count its pages.
 */
#include "conv/pdf_document.h"

#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <ErrorCodes.h>
#include <XRef.h>

#include <algorithm>
#include <cctype>
#include <unistd.h>

namespace {

std::string with_case(std::string name, int (*convert)(int))
{
    // The lambda takes unsigned char so that no negative char value reaches tolower or toupper,
    // which is undefined for such values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [convert](unsigned char c) { return static_cast<char>(convert(c)); });
    return name;
}

// The name as given, else in lower case, else in upper case: the first one readable.
std::optional<std::string> readable_name(const std::string& name)
{
    // The first readable candidate wins: for "Report.PDF" it tries "Report.PDF", then
    // "report.pdf", then "REPORT.PDF".
    for (const std::string& candidate : {name, with_case(name, ::tolower), with_case(name, ::toupper)})
        if (::access(candidate.c_str(), R_OK) == 0) return candidate;
    return std::nullopt;
}

std::optional<GooString> goo(const std::optional<std::string>& text)
{
    // An absent password stays absent, so the library is given none.
    if (!text) return std::nullopt;
    return GooString(*text);
}

Object encrypt_dictionary(PDFDoc& document)
{
    XRef* xref = document.getXRef();
    // A document without a cross-reference table counts as having no Encrypt entry.
    if (xref == nullptr) return Object(objNull);
    return xref->getTrailerDict()->dictLookup("Encrypt");
}

bool has_encrypt_dictionary(PDFDoc& document)
{
    return encrypt_dictionary(document).isDict();
}

// The library reports a missing or unknown security handler like a wrong password;
// only the Standard handler can open a document at all.
bool has_standard_security_handler(PDFDoc& document)
{
    const Object encrypt = encrypt_dictionary(document);
    return encrypt.isDict() && encrypt.dictLookup("Filter").isName("Standard");
}

} // namespace

std::unique_ptr<PDFDoc> open_pdf_document(const std::string& name,
                                          const std::optional<std::string>& owner_password,
                                          const std::optional<std::string>& user_password)
{
    trace(1, "PDFDoc::ctor(name=%s,pswd=%s)", name.c_str(), owner_password ? "***" : "[NULL]");
    const std::optional<std::string> file = readable_name(name);
    if (!file) throw tk_exception(pdf_unreadable_text, 1);

    trace(1, "PDFDoc::setup");
    auto document = std::make_unique<PDFDoc>(std::make_unique<GooString>(*file), goo(owner_password),
                                             goo(user_password));
    if (document->isOk()) {
        // The library takes a security handler it cannot use for no encryption at all,
        // which would give blank pages.
        if (has_encrypt_dictionary(*document) && !document->isEncrypted()) throw tk_exception(wrong_password_text, 1);
        trace(1, "PDFDoc::setup - step #1");
        // A document that opens but has no pages is reported as unreadable.
        if (document->getNumPages() <= 0) throw tk_exception(pdf_unreadable_text, 1);
        trace(1, "PDFDoc::setup - step #2");
        return document;
    }
    // Only the library's encryption error can mean a wrong password; every other failure reads as
    // an unreadable file.
    if (document->getErrorCode() != errEncrypted) throw tk_exception(pdf_unreadable_text, 1);
    trace(1, "PDFDoc::checkEncryption");
    if (!has_standard_security_handler(*document)) throw tk_exception(pdf_unreadable_text, 1);
    // What remains is a Standard handler that the given passwords did not open.
    throw tk_exception(wrong_password_text, 1);
}

std::unique_ptr<PDFDoc> open_pdf_twin(PDFDoc& document, const std::optional<std::string>& owner_password,
                                      const std::optional<std::string>& user_password)
{
    auto twin = std::make_unique<PDFDoc>(document.getBaseStream()->copy(), goo(owner_password), goo(user_password));
    // A matching page count is the check that the copy parsed as the original did.
    if (!twin->isOk() || twin->getNumPages() != document.getNumPages()) return nullptr;
    return twin;
}

int pdf_page_count(const std::string& name, const std::optional<std::string>& owner_password,
                   const std::optional<std::string>& user_password)
{
    // The document is opened only to be counted and is destroyed when the statement ends.
    return open_pdf_document(name, owner_password, user_password)->getNumPages();
}
