// The ratios that build the text model: words into lines, the orderings, the rises and
// spaces between words and the widths measured in the RTF faces. Shares are of the font
// size unless a line says otherwise.
#pragma once

namespace model_parameters {

// Words
inline constexpr double default_ascent = 0.95;   // ascent of text drawn without a font
inline constexpr double default_descent = -0.35; // descent of text drawn without a font
inline constexpr double along_tolerance = 1.1;   // points: starts this close along are level
inline constexpr double accent_max_shift = 0.5;  // an accent lies this close across to its letter (TeX raises it over capitals)

// Orderings
inline constexpr double group_x_tolerance = 0.1;      // points: left edges of one stack of left-aligned words
inline constexpr double similar_size_ratio = 0.6;     // smaller over larger size: lines of similar type
inline constexpr double close_size_ratio = 0.7;       // smaller over larger size: lines of close type
inline constexpr double row_overlap = 0.7;            // overlap across of similar lines on one row
inline constexpr double mixed_size_row_overlap = 0.9; // overlap across of lines of mixed sizes on one row
inline constexpr double vertical_row_overlap = 0.5;   // overlap across of rotated lines on one row
inline constexpr double level_baseline_share = 0.5;   // baselines this close put close-sized lines on one row
inline constexpr double default_line_size = 8;        // points: the size of a line without one

// Blocks into lines
inline constexpr double duplicate_along = 0.1;      // a copy of a word (fake bold, shadow) lies this close along
inline constexpr double duplicate_across = 0.2;     // and this close across
inline constexpr double big_type_size = 25;         // points: big type from this size
inline constexpr double big_type_line_range = 0.49; // baselines of one line of big type lie this close
inline constexpr double line_range = 0.7;           // baselines of one line lie this close
inline constexpr double min_next_word_gap = -0.33;  // the next word may overlap the line's last by this much
inline constexpr double max_word_gap = 1.5;         // and may start at most this far after it
inline constexpr double narrow_letter_share = 0.15; // a right-to-left letter narrower than this rides on its neighbours

// Lines
inline constexpr double min_rise = 0.7;             // points: baselines closer than this are level
inline constexpr double letter_space_factor = 1.3;  // a gap between one-letter words this many narrowest widths is a space
inline constexpr double word_space_share = 0.1;     // otherwise a gap of this share is a space
inline constexpr double merge_size_share = 0.05;    // words of sizes this close to the line's first may merge

// Measurement
inline constexpr int short_line_chars = 10;          // lines shorter than this get a little more room
inline constexpr double short_line_base = 25;        // characters: the room is (base / length) to the power
inline constexpr double short_line_root = 16;        // 1 / root of the width
inline constexpr double wide_gap_share = 0.5;        // a gap wider than this after a space counts as one space

} // namespace model_parameters
