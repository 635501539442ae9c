#include "conv/pdf_open.h"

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
    std::transform(name.begin(), name.end(), name.begin(),
                   [convert](unsigned char c) { return static_cast<char>(convert(c)); });
    return name;
}

// The name as given, else in lower case, else in upper case: the first one readable.
std::optional<std::string> readable_name(const std::string& name)
{
    for (const std::string& candidate : {name, with_case(name, ::tolower), with_case(name, ::toupper)})
        if (::access(candidate.c_str(), R_OK) == 0) return candidate;
    return std::nullopt;
}

std::optional<GooString> goo(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return GooString(*text);
}

// The library reports a missing or unknown security handler like a wrong password;
// only the Standard handler can open a document at all.
bool has_standard_security_handler(PDFDoc& document)
{
    XRef* xref = document.getXRef();
    if (xref == nullptr) return false;
    const Object encrypt = xref->getTrailerDict()->dictLookup("Encrypt");
    if (!encrypt.isDict()) return false;
    return encrypt.dictLookup("Filter").isName("Standard");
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
        trace(1, "PDFDoc::setup - step #2");
        return document;
    }
    if (document->getErrorCode() != errEncrypted) throw tk_exception(pdf_unreadable_text, 1);
    trace(1, "PDFDoc::checkEncryption");
    if (!has_standard_security_handler(*document)) throw tk_exception(pdf_unreadable_text, 1);
    throw tk_exception(wrong_password_text, 1);
}
