// A one-page PDF whose content a test writes with raw operators; F1 is Helvetica, whose
// glyphs A, B, C and X are 6.67 points wide at 10 points.
#pragma once

#include "pdf_writer.h"
#include "tests/support/page_layout.h"
#include "tests/support/page_words.h"
#include "tests/support/test_support.h"

struct one_page {
    temp_folder folder;
    pdf_writer writer;
    std::string helvetica = writer.add_font("Helvetica", "F1");
    std::size_t page;

    explicit one_page(pdf_box box = {0, 0, 200, 200}) : page(writer.add_page(box)) {}

    one_page& ops(const std::string& operators)
    {
        writer.content(page).raw(operators);
        return *this;
    }
    std::string save()
    {
        const std::string path = folder.file("page.pdf");
        writer.save(path);
        return path;
    }
    std::vector<word_snapshot> words() { return page_words(save()); }
    std::vector<std::string> word_texts() { return page_word_texts(save()); }
    layout_snapshot layout(const layout_options& options = {}) { return page_layout(save(), options); }
};
