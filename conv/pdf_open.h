// Opening a PDF document, with the user's messages for every way it can fail.
#pragma once

#include <optional>
#include <string>

// Opens the document as a conversion would, and tells its number of pages; raises what
// the opening raises (see open_pdf_document).
int pdf_page_count(const std::string& name, const std::optional<std::string>& owner_password,
                   const std::optional<std::string>& user_password);

inline constexpr const char* pdf_unreadable_text =
    "Das Programm kann das PDF-Dokument nicht lesen. Das Dokument\n"
    "ist eventuell fehlerhaft oder verfügt nicht über ein PDF-Format.";
inline constexpr const char* wrong_password_text = "Falsches Passwort";
