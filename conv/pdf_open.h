// Opening a PDF document, with the user's messages for every way it can fail.
#pragma once

#include <PDFDoc.h>

#include <memory>
#include <optional>
#include <string>

// Raises a level-1 tk_exception when the file cannot be read as a PDF document or the
// passwords do not open it. An absent password and an empty one both mean none.
std::unique_ptr<PDFDoc> open_pdf_document(const std::string& name,
                                          const std::optional<std::string>& owner_password,
                                          const std::optional<std::string>& user_password);

inline constexpr const char* pdf_unreadable_text =
    "Das Programm kann das PDF-Dokument nicht lesen. Das Dokument\n"
    "ist eventuell fehlerhaft oder verfügt nicht über ein PDF-Format.";
inline constexpr const char* wrong_password_text = "Falsches Passwort";
