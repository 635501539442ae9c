// libFuzzer target: converts one PDF held in memory in every layout. An error the
// converter reports (tk_exception) is the expected end of a damaged document; a crash,
// a hang or a sanitizer report is a finding. Given files instead of a corpus folder,
// the program converts each of them once, which replays a finding.

#include "TK/error_handler.h"
#include "conv/fv_conv.h"

#include <PDFDoc.h>
#include <Stream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

struct layout {
    bool physLayout;
    bool noframe;
    bool pictures;
};

// Exact, regions, frames; tables are looked for in all three, and the page pictures,
// which cost the most, are written in one.
constexpr layout layouts[] = {{true, false, false}, {false, true, true}, {false, false, false}};

// Reports end the conversion in hand; the next input starts afresh.
class ignoring_error_handler : public error_handler {
public:
    void handle(const tk_exception&, int) override {}
    void handle_failure(const std::exception&) override {}
};

// What lives as long as the process: the driver, its reporter and the output folder
// ($TMPDIR, best a tmpfs), which is removed at exit.
struct fuzz_session {
    folivert_convertor converter;
    ignoring_error_handler handler;
    std::filesystem::path folder;

    fuzz_session()
    {
        std::string name = (std::filesystem::temp_directory_path() / "fv-fuzz-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        folder = name;
        converter.dest = (folder / "out.doc").string();
        converter.tables_mode = true;
    }
    ~fuzz_session()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    fuzz_session(const fuzz_session&) = delete;
    fuzz_session& operator=(const fuzz_session&) = delete;

    void convert(const uint8_t* data, std::size_t size, const layout& l)
    {
        // Like the opening of a file: a document the library cannot open is refused.
        PDFDoc document(new MemStream(reinterpret_cast<const char*>(data), 0, static_cast<Goffset>(size), Object(objNull)));
        if (!document.isOk()) return;
        converter.physLayout_mode = l.physLayout;
        converter.noframe_mode = l.noframe;
        converter.convert_graphics = l.pictures;
        converter.current_page_index = 0;
        try {
            converter.convert_document(document);
        } catch (const tk_exception&) {
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static fuzz_session session;
    for (const layout& l : layouts) session.convert(data, size, l);
    return 0;
}
