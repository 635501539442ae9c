// Converts one PDF in any of the three layouts, the frame-based one included, which the
// agent cannot choose; bench/outputs.sh compares what it writes before and after a change
// that must not change the output.
//   layout_outputs <pdf> <out.doc> exact|regions|frames [--tab] [--no_graph] [--pages=...]

#include "TK/error_handler.h"
#include "conv/fv_conv.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Reports on standard error and lets the conversion end as it would.
class quiet_error_handler : public error_handler {
public:
    void handle(const tk_exception& e, int) override { std::fprintf(stderr, "error: %s\n", e.text().c_str()); }
    void handle_failure(const std::exception& e) override { std::fprintf(stderr, "failure: %s\n", e.what()); }
};

bool set_layout(folivert_convertor& converter, const std::string& layout)
{
    converter.physLayout_mode = layout == "exact";
    converter.noframe_mode = layout == "regions";
    return layout == "exact" || layout == "regions" || layout == "frames";
}

} // namespace

int main(int argc, char** argv)
{
    folivert_convertor converter;
    quiet_error_handler handler;
    if (argc < 4 || !set_layout(converter, argv[3])) {
        std::fprintf(stderr, "usage: layout_outputs <pdf> <out.doc> exact|regions|frames [--tab] [--no_graph] [--pages=...]\n");
        return 2;
    }
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tab") == 0) converter.tables_mode = true;
        else if (std::strcmp(argv[i], "--no_graph") == 0) converter.convert_graphics = false;
        else if (std::strncmp(argv[i], "--pages=", 8) == 0) converter.set_page_range(argv[i] + 8);
    }
    converter.src = argv[1];
    converter.dest = argv[2];
    converter.convert();
    return 0;
}
