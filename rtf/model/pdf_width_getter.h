// Measures text as a Windows screen (96 pixels per inch) would, so that layout decisions
// match what a word processor renders. Every word of every page passes through here, so
// faces and per-size advance tables are cached and a warm measurement is a table walk.
// Pages are collected on several threads and share the caches: each measurement holds
// the getter for itself.
#pragma once

#include "TK/tk_singl.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// A font as measurements ask for it: family name (cut to 31 bytes), size in points, bold,
// italic.
struct measured_font {
    std::string_view face_name;
    float size = 0;
    bool bold = false;
    bool italic = false;
};

class pdf_width_getter : public tk_singleton<pdf_width_getter> {
public:
    pdf_width_getter();
    ~pdf_width_getter();

    // Width of the text in inches in the font; its bytes are Windows-1252 characters.
    double get_width(const measured_font& font, std::string_view text);
    // Width of Unicode text in inches in the font. A character the face lacks is measured
    // in the face that fontconfig falls back to for it, as the reader does.
    double get_width(const measured_font& font, const std::uint32_t* text, std::size_t length);
    // The font's ascent as a share of its em: how far below a line's top a reader puts
    // its baseline.
    double ascent(const measured_font& font);

private:
    // A face as a Windows font request names it; the family is a fixed, zero-filled buffer
    // so that looking up a seen request allocates nothing.
    struct face_key {
        std::array<char, 32> family{};
        bool bold = false;
        bool italic = false;
        bool operator==(const face_key&) const = default;
    };
    struct size_key {
        face_key face;
        int em_pixels = 0;
        bool operator==(const size_key&) const = default;
    };
    struct key_hash {
        std::size_t operator()(const face_key& key) const;
        std::size_t operator()(const size_key& key) const;
    };
    struct library_closer {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct config_closer {
        void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    };
    struct face_closer {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    struct font_set_closer {
        void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
    };
    using font_set_ptr = std::unique_ptr<FcFontSet, font_set_closer>;
    using face_ptr = std::unique_ptr<FT_FaceRec_, face_closer>;
    // Whole-pixel advances at one em size: of every byte, and of the other characters met.
    struct advance_table {
        std::array<int, 256> bytes;
        std::unordered_map<std::uint32_t, int> others;
    };
    // A character in a face, for the face that falls back for it.
    struct fallback_key {
        face_key face;
        std::uint32_t code = 0;
        bool operator==(const fallback_key&) const = default;
    };
    struct fallback_hash {
        std::size_t operator()(const fallback_key& key) const;
    };

    // Selects the font for the measurement in progress.
    void set_font(const measured_font& font);
    FT_Face face_for(const face_key& key);
    face_ptr open_face(const face_key& key) const;
    face_ptr open_file(const std::string& path, int index) const;
    FT_Face face_having(std::uint32_t code);
    const FcFontSet& fallback_order(const face_key& key);
    int advance_of(std::uint32_t code);

    // Declared in release order: faces go before the library that made them.
    std::unique_ptr<FT_LibraryRec_, library_closer> library;
    std::unique_ptr<FcConfig, config_closer> config;
    std::unordered_map<face_key, face_ptr, key_hash> faces;
    std::unordered_map<std::string, face_ptr> fallback_files;
    std::unordered_map<fallback_key, FT_Face, fallback_hash> fallbacks;
    std::unordered_map<face_key, font_set_ptr, key_hash> fallback_orders;
    std::unordered_map<size_key, advance_table, key_hash> tables;
    advance_table* current = nullptr;
    size_key current_key;
    std::mutex measuring;
};
