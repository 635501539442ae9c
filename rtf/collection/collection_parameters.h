// The thresholds of glyph intake and of the page's margins. Shares are of the word's font
// size unless a line says otherwise.
#pragma once

namespace collection_parameters {

// Word breaks
inline constexpr double duplicate_max_along = 0.1;  // a glyph this close to the previous one repeats it
inline constexpr double duplicate_max_across = 0.2; // and this close across
inline constexpr double max_overlap_gap = 0.2;      // a glyph overlapping the word more than this breaks it
inline constexpr double word_break_gap = 0.1;       // a gap wider than this breaks the word
inline constexpr double max_baseline_shift = 0.5;   // points: a baseline shifted more breaks the word

// Glyphs dropped
inline constexpr double tiny_glyph_size = 3;   // points of the page: smaller advances both ways make a tiny glyph
inline constexpr int max_tiny_glyphs = 50000;  // beyond this many tiny glyphs a page drops further ones
// Numbers from the file beyond these describe nothing a page (at most 1583 points wide) can
// show: a glyph with such a size, start or advance is dropped before its numbers reach the
// model, where they would overflow integer conversions.
inline constexpr double max_font_size = 5000;  // points
inline constexpr double max_coordinate = 1e6;  // points, for word starts and glyph advances

// Type 3 sizes
inline constexpr double generic_m_width = 0.6;      // the width of an 'm' in a font of size 1
inline constexpr double generic_letter_width = 0.5; // the width of an average letter

// Turned pages: a page whose text reads up, down or upside down as a whole is read turned
// upright. Most of its characters read in one rotation other than 0, and enough of them
// to be the page's text rather than a vertical label or two.
inline constexpr double turned_text_share = 0.5; // more than this share of the page's characters
inline constexpr int turned_text_min_chars = 40;

// Margins
inline constexpr double top_margin_share = 0.97;    // of the space above the blocks
inline constexpr double right_margin_share = 0.98;  // of the space right of the blocks
inline constexpr double bottom_margin_share = 0.2;  // of the space below the blocks
inline constexpr double baseline_share_of_bottom = 0.72; // a baseline moved into its line's box lies here

} // namespace collection_parameters
