#include "rtf/model/pdf_width_getter.h"

#include "TK/tk_trace.h"

#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr int pixels_per_inch = 96;
constexpr int points_per_inch = 72;
// Far beyond any readable size; bounds the advance arithmetic.
constexpr int max_em_pixels = 1 << 16;
// 2^64 divided by the golden ratio: multiplying by it spreads a word's bits.
constexpr std::uint64_t golden_ratio = 0x9E3779B97F4A7C15u;

// Windows-1252 where it differs from Latin-1; zero marks the bytes it leaves undefined.
constexpr std::array<FT_ULong, 32> windows_1252_high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

FT_ULong unicode_of(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) return windows_1252_high[byte - 0x80];
    return byte;
}

// A glyph's advance from the design units, rounded to whole pixels as GDI does for TrueType.
int whole_pixel_advance(FT_Face face, FT_UInt glyph, int em_pixels)
{
    FT_Fixed units = 0;
    TK_CHECK(FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0);
    return static_cast<int>(FT_MulDiv(units, em_pixels, face->units_per_EM));
}

// A character the face lacks, or one the code page leaves undefined, gets the notdef glyph.
std::array<int, 256> whole_pixel_advances(FT_Face face, int em_pixels)
{
    std::array<int, 256> advances{};
    for (int byte = 0; byte < 256; ++byte) {
        const FT_ULong code = unicode_of(static_cast<unsigned char>(byte));
        advances[byte] = whole_pixel_advance(face, code == 0 ? 0 : FT_Get_Char_Index(face, code), em_pixels);
    }
    return advances;
}

struct pattern_closer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_closer>;

struct font_file {
    std::string path;
    int index = 0;
};

// The request for a face of the family, completed with the configuration's substitutes.
pattern_ptr face_request(FcConfig* config, const char* family, bool bold, bool italic)
{
    pattern_ptr request(FcPatternCreate());
    TK_CHECK(request != nullptr);
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    return request;
}

// The first face in fontconfig's order of fallbacks for a family that has the character,
// as word processors look for one; none when no face has it.
std::optional<font_file> fallback_font(const FcFontSet& sorted, std::uint32_t code)
{
    for (int i = 0; i < sorted.nfont; ++i) {
        FcCharSet* characters = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetCharSet(sorted.fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, code) || FcPatternGetString(sorted.fonts[i], FC_FILE, 0, &path) != FcResultMatch)
            continue;
        font_file found{reinterpret_cast<const char*>(path)};
        FcPatternGetInteger(sorted.fonts[i], FC_INDEX, 0, &found.index);
        return found;
    }
    return std::nullopt;
}

// Fontconfig always offers some face, through its aliases if the family is not installed.
font_file matching_font(FcConfig* config, const char* family, bool bold, bool italic)
{
    const pattern_ptr request = face_request(config, family, bold, italic);
    FcResult result = FcResultNoMatch;
    const pattern_ptr match(FcFontMatch(config, request.get(), &result));
    FcChar8* path = nullptr;
    if (match == nullptr || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) TK_FAIL();
    font_file file{reinterpret_cast<const char*>(path)};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    return file;
}

} // namespace

// The family buffer is zero-filled past the name, so it hashes whole, a word at a time.
std::size_t pdf_width_getter::key_hash::operator()(const face_key& key) const
{
    std::uint64_t hash = key.bold * 2 + key.italic;
    for (std::size_t offset = 0; offset < key.family.size(); offset += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.family.data() + offset, sizeof word);
        hash = (hash ^ word) * golden_ratio;
    }
    return hash ^ hash >> 32;
}

std::size_t pdf_width_getter::key_hash::operator()(const size_key& key) const
{
    return (*this)(key.face) ^ static_cast<std::size_t>(key.em_pixels) * golden_ratio;
}

std::size_t pdf_width_getter::fallback_hash::operator()(const fallback_key& key) const
{
    return key_hash()(key.face) ^ static_cast<std::size_t>(key.code) * golden_ratio;
}

pdf_width_getter::pdf_width_getter()
{
    trace(2, "pdf_width_getter::ctor");
    FT_Library opened = nullptr;
    TK_CHECK(FT_Init_FreeType(&opened) == 0);
    library.reset(opened);
    config.reset(FcInitLoadConfigAndFonts());
    TK_CHECK(config != nullptr);
}

pdf_width_getter::~pdf_width_getter()
{
    trace(2, "pdf_width_getter::dtor");
}

void pdf_width_getter::set_font(const measured_font& font)
{
    const std::string_view face_name = font.face_name;
    trace(1, "pdf_width_getter::set_font(%.*s, %f)", static_cast<int>(face_name.size()), face_name.data(), font.size);
    size_key key;
    std::copy_n(face_name.data(), std::min(face_name.size(), key.face.family.size() - 1), key.face.family.data());
    key.face.bold = font.bold;
    key.face.italic = font.italic;
    // Windows is asked for a negative height, meaning the em without internal leading.
    // Sizes from a broken PDF may be huge or not numbers at all: keep the em in range.
    const double em = std::fabs(pixels_per_inch * font.size / points_per_inch);
    key.em_pixels = em < max_em_pixels ? static_cast<int>(em) : max_em_pixels;
    if (current != nullptr && key == current_key) return;
    current_key = key;
    auto found = tables.find(key);
    if (found == tables.end())
        found = tables.emplace(key, advance_table{whole_pixel_advances(face_for(key.face), key.em_pixels), {}}).first;
    current = &found->second;
}

double pdf_width_getter::get_width(const measured_font& font, std::string_view text)
{
    trace(1, "pdf_width_getter::get_width(%.*s)", static_cast<int>(text.size()), text.data());
    const std::lock_guard<std::mutex> lock(measuring);
    set_font(font);
    long pixels = 0;
    for (const char c : text) pixels += current->bytes[static_cast<unsigned char>(c)];
    return static_cast<double>(pixels) / pixels_per_inch;
}

double pdf_width_getter::get_width(const measured_font& font, const std::uint32_t* text, std::size_t length)
{
    const std::lock_guard<std::mutex> lock(measuring);
    set_font(font);
    long pixels = 0;
    // Latin-1 letters are Windows-1252 bytes of the same value: the byte table has them.
    for (std::size_t i = 0; i < length; ++i)
        pixels += text[i] < 0x80 || (text[i] >= 0xa0 && text[i] <= 0xff) ? current->bytes[text[i]] : advance_of(text[i]);
    return static_cast<double>(pixels) / pixels_per_inch;
}

int pdf_width_getter::advance_of(std::uint32_t code)
{
    auto& others = current->others;
    const auto found = others.find(code);
    if (found != others.end()) return found->second;
    FT_Face face = face_for(current_key.face);
    FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0) {
        face = face_having(code);
        glyph = FT_Get_Char_Index(face, code);
    }
    const int advance = whole_pixel_advance(face, glyph, current_key.em_pixels);
    others.emplace(code, advance);
    return advance;
}

// The face fontconfig offers for a character the selected face lacks. It depends on the
// face and the character only, never on what was measured before, so that a page measures
// alike whatever was measured before it.
FT_Face pdf_width_getter::face_having(std::uint32_t code)
{
    const fallback_key key{current_key.face, code};
    const auto found = fallbacks.find(key);
    if (found != fallbacks.end()) return found->second;
    const char* family = key.face.family.data();
    std::optional<font_file> file = fallback_font(fallback_order(key.face), code);
    if (!file) file = matching_font(config.get(), family, key.face.bold, key.face.italic);
    auto& face = fallback_files[file->path + '#' + std::to_string(file->index)];
    if (face == nullptr) face = open_file(file->path, file->index);
    fallbacks.emplace(key, face.get());
    return face.get();
}

// Fontconfig's order of faces for the request, sorted once per face: sorting all faces is
// far slower than looking through them for a character.
const FcFontSet& pdf_width_getter::fallback_order(const face_key& key)
{
    auto found = fallback_orders.find(key);
    if (found == fallback_orders.end()) {
        const pattern_ptr request = face_request(config.get(), key.family.data(), key.bold, key.italic);
        FcResult result = FcResultNoMatch;
        font_set_ptr sorted(FcFontSort(config.get(), request.get(), FcTrue, nullptr, &result));
        if (sorted == nullptr) sorted.reset(FcFontSetCreate());
        TK_CHECK(sorted != nullptr);
        found = fallback_orders.emplace(key, std::move(sorted)).first;
    }
    return *found->second;
}

double pdf_width_getter::ascent(const measured_font& font)
{
    const std::lock_guard<std::mutex> lock(measuring);
    set_font(font);
    const FT_Face face = face_for(current_key.face);
    return face->units_per_EM > 0 ? static_cast<double>(face->ascender) / face->units_per_EM : 0;
}

FT_Face pdf_width_getter::face_for(const face_key& key)
{
    auto found = faces.find(key);
    if (found == faces.end()) found = faces.emplace(key, open_face(key)).first;
    return found->second.get();
}

pdf_width_getter::face_ptr pdf_width_getter::open_face(const face_key& key) const
{
    const font_file file = matching_font(config.get(), key.family.data(), key.bold, key.italic);
    return open_file(file.path, file.index);
}

pdf_width_getter::face_ptr pdf_width_getter::open_file(const std::string& path, int index) const
{
    FT_Face opened = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), index, &opened) != 0) TK_FAIL();
    face_ptr face(opened);
    // Design units are what the widths come from; a bitmap-only face has none.
    TK_CHECK(FT_IS_SCALABLE(opened));
    return face;
}
