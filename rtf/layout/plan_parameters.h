// The thresholds and ratios by which a page is planned for writing, grouped by the writer
// they plan for. Sizes are the lines' average font sizes; "share" is a share of that size
// unless its comment says otherwise; distances are in points. RTF's own units (twips,
// half-points) are not here: they are part of the format, not choices of the layout.
#pragma once

namespace plan_parameters {

// --- Line fitting (line_fitting.cpp): one line set to the length the PDF gives it.
// A line's text is scaled rather than spaced when spacing would move each character by
// more than this share of the size...
inline constexpr double scaling_share = 0.04;
// ...within these scales (per cent).
inline constexpr int min_scale = 70;
inline constexpr int max_scale = 130;
// A line squeezed to stay one line, where nothing plainer fits the page, is scaled down
// as far as this.
inline constexpr int min_squeezed_scale = 10;
// A line that flows in a paragraph is set to this share of its width in the PDF, which
// leaves room for the reader's rounding before it would break the line early.
inline constexpr double flowing_width_share = 0.99;
// A paragraph of the region layout (paragraph_planning.cpp) is justified when its first
// line ends less than this share of the size before the right edge...
inline constexpr double justified_edge_share = 0.3;
// ...and is wider in the PDF than in the faces with plain spaces by more than this share.
inline constexpr double justified_stretch = 0.01;
// A leading \bullet's \fs per point of its word's size: half-points, 1.5 times the size.
inline constexpr double bullet_half_points_per_size = 3;

// --- The page's height as the reader sets it (plan_height.cpp).
// A line that states no spacing is this many times its tallest face's ascent high: the
// reader's single spacing, ascent, descent and gap, in the faces it uses.
inline constexpr double natural_line_share = 1.28;
// A plan fits its page when it leaves this share of the page's height free: the reader's
// rounding and its faces' metrics may take it.
inline constexpr double fit_slack_share = 0.015;

// --- Frames and text boxes (line_boxes.cpp) of the exact and the frame layout.
// Frames are this much wider than their text, which the RTF fonts may set wider than the PDF's.
inline constexpr double frame_widening = 1.05;

// --- The frame layout (frame_planning.cpp): each block a frame of flowing paragraphs.
// A block's frame is this share of the block's height.
inline constexpr double frame_height_share = 0.9;
// A line this close below the last one (share of its size) continues the same visual line.
inline constexpr double same_line_share = 0.7;
// Line spacing is at least this share of the size, and at most twice the size per line.
inline constexpr double min_spacing_share = 0.9;
inline constexpr double max_spacing_share = 2;
// A spacing over this share of the size is measured from the lowest bottom of the visual
// line above rather than from its last fragment.
inline constexpr double lowest_bottom_spacing_share = 1.5;
// Lines smaller than this (points) keep a gap of several lines as one spacing.
inline constexpr double min_divided_size = 3;
// A line whose size differs from the previous line's by less than this (points) may take
// over its spacing when a gap is divided.
inline constexpr double frame_same_size_tolerance = 0.2;
// Spacings closer than this (points) count as the same spacing: a divided gap keeps the
// spacing in force, and a paragraph goes on.
inline constexpr double frame_spacing_tolerance = 1;
// A change of spacing starts a paragraph only when the spacing is over this (points).
inline constexpr double frame_break_min_spacing = 4;
// A paragraph whose spacing is over this (points) is a positioned frame of its own.
inline constexpr double own_frame_spacing = 1;
// A line indented by more than this (points) starts a paragraph.
inline constexpr double indent_threshold = 1;
// The spaces that fill a gap on a visual line are counted this much generously...
inline constexpr double gap_spaces_widening = 1.15;
// ...and more than this many of them, in type smaller than the next entry (points), are
// damped by the one after.
inline constexpr int many_gap_spaces = 70;
inline constexpr double many_gap_spaces_size = 12;
inline constexpr double many_gap_spaces_damping = 0.000025;

// --- The region layout, its groups (region_planning.cpp).
// A line lower than the previous one by this share of its size is a step down a column.
inline constexpr double step_share = 0.6;
// The size of a line without one, for the steps.
inline constexpr double default_step_size = 8;
// A group of which at least this share of lines are dot leaders or end in one is a table
// of contents, a run of rows.
inline constexpr double leader_group_share = 0.3;
// A region with more than this share of spaced lines makes its group newspaper columns.
inline constexpr double spaced_lines_share = 0.15;
// A region whose lines hold at most this many characters, the last below the next entry's
// size (points), is tiny: its group's regions do not run in parallel.
inline constexpr int tiny_region_chars = 1;
inline constexpr double tiny_region_size = 30;
// Regions run in parallel (columns) when their steps, against the most steps of one region,
// are denser than this, that most is at least the next entry, and there are at most three
// regions (four when tables are not looked for).
inline constexpr double parallel_step_density = 0.3;
inline constexpr int parallel_min_steps = 5;
inline constexpr int max_parallel_regions = 3;
inline constexpr int max_parallel_regions_without_tables = 4;
// A group looked at for tables is marked as one when it has more than this many regions,
// its step density is over the next entry, the density times the most steps reaches the
// one after, and the density times the regions exceeds the last.
inline constexpr int table_min_regions = 2;
inline constexpr double table_step_density = 0.3;
inline constexpr double table_min_steps = 3;
inline constexpr double table_min_stepping_regions = 2;

// --- The region layout, its lines (paragraph_planning.cpp): rows of fragments, paragraphs.
// Blank paragraphs are this high (points)...
inline constexpr double blank_line_height = 12;
// ...one more being taken while what is left of the gap exceeds one by more than this...
inline constexpr double blank_line_slack = 4;
// ...and a gap below this (points) takes none.
inline constexpr double min_blank_gap = 1;
// Added to the first blank paragraph's size in half-points before it is truncated.
inline constexpr double blank_size_rounding = 0.45;
// A single character narrower than this (points) is a speck, not written.
inline constexpr double speck_width = 0.3;
// A line whose characters are narrower on average than this share of the size has its
// right indent scaled by the next entry.
inline constexpr double narrow_char_share = 0.6;
inline constexpr double narrow_right_indent_factor = 0.9;
// A fragment this close below the row (share of its size) continues the row.
inline constexpr double row_continuation_share = 0.7;
// A fragment further from the one before it than this share of its size gets a tab stop...
inline constexpr double tab_gap_share = 0.3;
// ...pulled in by this factor when the fragment ends within the next entry (points) of the
// row's end.
inline constexpr double row_end_tab_pullback = 0.998;
inline constexpr double row_end_tolerance = 1;
// A later line is beside a row's first line when they overlap across by less than this...
inline constexpr double beside_overlap = 0.3;
// ...and their baselines differ by less than this share of its size or they overlap down
// the page by more than the next entry.
inline constexpr double beside_baseline_share = 0.6;
inline constexpr double beside_vertical_overlap = 0.6;
// A later line is level with a row's first line when their baselines differ by less than
// this (points) or they overlap down the page by more than the next entry.
inline constexpr double level_baseline_tolerance = 0.1;
inline constexpr double level_vertical_overlap = 0.9;
// Lines whose sizes differ by less than this share are of the same size.
inline constexpr double same_size_share = 0.06;
// A spacing over this share of the size is a gap, written as blank paragraphs; spacings
// within it may be evened out.
inline constexpr double gap_share = 2;
// Spacings between these two ratios of each other count as similar, to be evened out
// where paragraphs keep their line breaks.
inline constexpr double similar_spacing_low = 0.7;
inline constexpr double similar_spacing_high = 1.2;
// After a gap, a row of the same size whose next row lies between these two shares of
// the size below it takes that distance as its size.
inline constexpr double next_spacing_low = 0.9;
inline constexpr double next_spacing_high = 1.5;
// A change of line spacing by more than this share starts a paragraph.
inline constexpr double spacing_change_share = 0.015;
// A change of left indent or right gap by more than this share starts a paragraph.
inline constexpr double indent_change_share = 0.5;
// A first line indented alike (within this share) with the next line or the previous row
// indents the whole paragraph.
inline constexpr double indent_match_share = 0.25;
// A first-line indent over this (points) is written, and starts a paragraph.
inline constexpr double first_indent_threshold = 1;
// A row wider than the previous one by this factor starts a paragraph.
inline constexpr double wider_row = 1.15;
// A paragraph break takes effect only when the row is over this (points) below the last.
inline constexpr double region_break_min_spacing = 4;
// An item whose lines hang after its list mark has its next line between these many sizes
// below its first.
inline constexpr double hanging_spacing_low = 0.8;
inline constexpr double hanging_spacing_high = 2;
// Its later lines keep that spacing within this share of a size.
inline constexpr double hanging_spacing_tolerance = 0.1;
// A row of fragments overlapping the row before is spaced at least this far below it (points).
inline constexpr double min_overlap_spacing = 1;
// A paragraph states its line spacing only when the spacing is over this share.
inline constexpr double stated_spacing_share = 0.5;

// --- The table planner (table_planning.cpp): rows, cells and the space above a table.
// A row's least height is this share of its height, leaving the rows a little room; a row
// grows with its text.
inline constexpr double row_height_share = 0.995;
// A ruled row is this share of its cells' height, which their rules take a part of.
inline constexpr double ruled_row_share = 0.99358815384;
// A table starting more than this (points) below the text so far has blank lines above.
inline constexpr double ruled_gap_min = 1;
// The last column of a table without rules reaches this far (points) past its text.
inline constexpr double unruled_end_room = 2;

// --- Form fields (form_planning.cpp): the size of a field's text.
// A field's text is at most this large (points), and at least this share of its box lower.
inline constexpr double max_field_size = 10;
inline constexpr double field_size_share = 0.7;
inline constexpr double min_field_size = 4;

} // namespace plan_parameters
