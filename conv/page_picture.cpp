/*
 * Turns a page's raster bitmap into a JPEG kept in a temporary file, then copies that file as hex
 * into an RTF shape behind the text. encode_page_picture sizes the picture from the bitmap and its
 * points-per-pixel scale, packs the rows and compresses them into the file that page_picture
 * opened. write_page_picture later rewinds that same file and streams it out. The file lasts
 * exactly as long as its page_picture, whose destructor closes and deletes it.
 */
#include "conv/page_picture.h"

#include "TK/tk_except.h"
#include "TK/tk_numbers.h"
#include "TK/tk_trace.h"
#include "TK/tk_utils.h"
#include "conv/jpeg_write.h"
#include "rtf/collection/RtfOutputDev.h"
#include "rtf/writing/page_writer.h"
#include "rtf/writing/rtf_stream.h"
#include "rtf/writing/rtf_writing.h"

#include <splash/SplashBitmap.h>

#include <algorithm>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

const char* const temp_file_error = "Kann die temporäre Datei nicht öffnen, um Grafiken zu laden";

// Twice the largest page a PDF may declare (200 inches a side): a picture wider or taller
// than this, its last pixel's rounding included, is of an absurd page.
constexpr double max_page_points = 28800;

// The bitmap's rows as one packed RGB run: its own memory when rows have no padding.
const unsigned char* packedRows(SplashBitmap& bitmap, std::vector<unsigned char>& copy)
{
    const int w = bitmap.getWidth(), h = bitmap.getHeight();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    // Three bytes per pixel: when the row stride equals that, the bitmap's own buffer is already
    // packed and nothing is copied; otherwise each row is copied without its padding.
    if (static_cast<std::size_t>(bitmap.getRowSize()) == rowBytes) return bitmap.getDataPtr();
    copy.resize(rowBytes * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(bitmap.getDataPtr() + static_cast<std::ptrdiff_t>(y) * bitmap.getRowSize(), rowBytes,
                    copy.data() + y * rowBytes);
    return copy.data();
}

void copyAsHex(std::FILE* file, rtf_stream& out)
{
    // Writing left the position at the end of the JPEG data, so the file is rewound before it is
    // read back.
    std::rewind(file);
    std::vector<unsigned char> chunk(1 << 16);
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) out.hex_bytes(chunk.data(), n);
}

} // namespace

page_picture::page_picture()
{
    // A failing tk_get_temp_file_name falls through with no file and an empty name, so both
    // failures raise the same error below.
    try {
        name = tk_get_temp_file_name();
        jpeg = std::fopen(name.c_str(), "w+b");
    } catch (const tk_exception_ex&) {
    }
    if (jpeg == nullptr) {
        trace(1, "Could not open new temporary file\n");
        // Removes whatever lies under the name that was made before the open failed.
        if (!name.empty()) ::unlink(name.c_str());
        throw tk_exception(temp_file_error, 1);
    }
}

page_picture::~page_picture()
{
    std::fclose(jpeg);
    ::unlink(name.c_str());
}

std::unique_ptr<page_picture> encode_page_picture(SplashBitmap& bitmap, double scale)
{
    const int w = bitmap.getWidth(), h = bitmap.getHeight();
    // An empty bitmap yields no picture, and the caller gets null.
    if (w <= 0 || h <= 0) return nullptr;
    auto picture = std::make_unique<page_picture>();
    // An absurd page is rendered at a resolution near zero; its picture takes the largest
    // page the writer supports.
    const bool absurd = !(w * scale <= max_page_points && h * scale <= max_page_points);
    // Twips are twentieths of a point: 1000 pixels at scale 0.48 give 9600 twips.
    picture->twipsWidth = absurd ? twips(RtfOutputDev::max_paper_points) : tk_saturated_int(w * 20 * scale);
    picture->twipsHeight = absurd ? twips(RtfOutputDev::max_paper_points) : tk_saturated_int(h * 20 * scale);
    picture->pointsWidth = absurd ? tk_saturated_int(RtfOutputDev::max_paper_points) : tk_saturated_int(w * scale);
    picture->pointsHeight = absurd ? tk_saturated_int(RtfOutputDev::max_paper_points) : tk_saturated_int(h * scale);
    std::vector<unsigned char> copy;
    // On failure the unique_ptr unwinds, and the picture's destructor closes and deletes the
    // half-written file.
    if (jpeg_write_rgb(w, h, jpeg_max_sample, jpeg_layout_rgb, packedRows(bitmap, copy), picture->file()) != 0) {
        trace(1, "Could not write the temporary picture file\n");
        throw tk_exception(temp_file_error, 1);
    }
    return picture;
}

void write_page_picture(const page_picture& picture)
{
    rtf_stream& out = page_writer::instance().stream();
    // The page's text anchors its picture in its first paragraph.
    const held_writes anchored(out);
    out.write("{\\shp\n{\\*\\shpinst\\shpleft0\\shptop0");
    out.writef("\\shpright%d\\shpbottom%d\n", picture.twipsWidth, picture.twipsHeight);
    out.write("\\shpfhdr0\\shpbxpage\\shpbypage");
    out.write("\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz0\n");
    out.write("{\\sp{\\sn shapeType}{\\sv 75}}\n");
    out.write("{\\sp{\\sn pib}{\\sv {\\pict");
    out.write("\\jpegblip");
    // The size in points and the target size in twips both come from encode_page_picture, so the
    // reader shows the JPEG at the page's size.
    out.writef("\\picw%d \\pich%d\n", picture.pointsWidth, picture.pointsHeight);
    out.writef("\\picwgoal%d \\pichgoal%d\n", picture.twipsWidth, picture.twipsHeight);
    out.write("\\picscalex100 \\picscaley100\n");
    copyAsHex(picture.file(), out);
    out.write("\n}}}\n{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}");
    out.write("\n{\\sp{\\sn posrelh}{\\sv 1}}\n{\\sp{\\sn posrelv}{\\sv 1}}");
    out.write("\n{\\sp{\\sn fAllowOverlap}{\\sv 1}}");
    out.write("\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n}}");
}
