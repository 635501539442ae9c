/*
 * Compresses a tightly packed 8-bit RGB buffer into a JPEG at quality 100 on an open stdio file,
 * returning 0, or -1 when libjpeg signals an error. Errors jump back through setjmp and longjmp
 * instead of ending the process, and libjpeg's messages are silenced.
 */
#include "conv/jpeg_write.h"

#include "TK/tk_except.h"

#include <csetjmp>
#include <jpeglib.h>

namespace {

constexpr int quality = 100;

// The library's own handler ends the process; this one returns to jpeg_write_rgb.
struct returning_errors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void return_from_error(j_common_ptr info)
{
    // err points at manager, the struct's first member, so the cast reaches the jump buffer.
    std::longjmp(reinterpret_cast<returning_errors*>(info->err)->back, 1);
}

void keep_quiet(j_common_ptr) {}

} // namespace

int jpeg_write_rgb(int width, int height, int maxval, int layout, const unsigned char* buffer, std::FILE* file)
{
    TK_CHECK(maxval == jpeg_max_sample && layout == jpeg_layout_rgb);
    jpeg_compress_struct info{};
    returning_errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = return_from_error;
    errors.manager.output_message = keep_quiet;
    // Nonzero only when return_from_error jumps here; the compressor is destroyed before
    // returning.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_compress(&info);
        return -1;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // No row padding: e.g. width 100 gives 300 bytes per row.
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but rows are only read.
        JSAMPROW row = const_cast<JSAMPROW>(buffer + info.next_scanline * row_bytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return 0;
}
