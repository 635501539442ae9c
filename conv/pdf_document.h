// The opened PDF document itself, for the stages that work with the PDF library.
#pragma once

#include "conv/pdf_open.h"

#include <PDFDoc.h>

#include <memory>

// Raises a level-1 tk_exception when the file cannot be read as a PDF document or the
// passwords do not open it. An absent password and an empty one both mean none.
std::unique_ptr<PDFDoc> open_pdf_document(const std::string& name,
                                          const std::optional<std::string>& owner_password,
                                          const std::optional<std::string>& user_password);
// Another document object over the same opened file, with the same passwords, for another
// thread: the library's document objects are not to be shared between threads. It must not
// outlive the original. None when it does not open as the original did (a damaged file).
std::unique_ptr<PDFDoc> open_pdf_twin(PDFDoc& document, const std::optional<std::string>& owner_password,
                                      const std::optional<std::string>& user_password);
