// The thresholds of layout analysis, one table grouped by the step that uses them. Each
// comment says what the value measures: a share of a font size ("sizes", "share"), an
// overlap ratio of two extents (see overlapRatio), a distance in points, or a count.
#pragma once

#include <cstddef>

namespace layout_parameters {

// Block growth, as shares of the start word's font size s (block_builder::growBlock).
inline constexpr double line_space = 1.5;           // the next line above or below lies this close in baseline
inline constexpr double upright_line_space = 2.0;   // the same for the columns of vertical writing
inline constexpr double intra_line_space = 0.7;     // words of the block's own lines lie this close in baseline
inline constexpr double col_space_near = 0.3;       // words this close to the side join the block's lines
inline constexpr double col_space_side = 1.0;       // outlying words this close join through the side rule
inline constexpr double line_size_share = 0.05;     // size tolerance for the lines above and below
inline constexpr double same_line_size_share = 0.6; // size tolerance for words of the block's own lines
inline constexpr double side_size_share = 0.2;      // size tolerance for outlying words at the sides
// The side rule takes outlying words only from this few lines, so it never swallows a column.
inline constexpr int max_side_lines = 3;

// Column groups: stacks of left-aligned words with tables on (see model_parameters::group_x_tolerance).
inline constexpr double group_break_sizes = 4;    // a baseline jump of more sizes than this restarts a run
inline constexpr int min_group_words = 4;         // a word pool needs this many words to be searched at all
inline constexpr std::size_t group_run_words = 4; // a run this long no longer restarts, and is a group

// Block columns: character columns left free after a block that ends before the next starts.
inline constexpr int column_gap = 3;

// Flows take a block below the block on top of their stack within this many of its first-line sizes.
inline constexpr double flow_space = 2.5;

// Region building: lines and regions.
inline constexpr double default_size = 7;          // size assumed for a line without a usable size
inline constexpr double region_x_tolerance = 1.1;  // regions whose left edges lie closer (points) sort as level
inline constexpr double sliver_width = 0.3;        // a one-character line narrower than this (points) is skipped
inline constexpr int spaced_first_distance = 2;    // a region's first line whose row's baselines differ more
                                                   // (points, rounded) counts as spaced
inline constexpr int spaced_line_distance = 1;     // the same for the region's later lines
inline constexpr int spacing_distance_limit = 100; // baseline differences from this on count as no spacing

// The row test (does a line start a row across the columns?) and the span test (do two
// lines of a row fall into one region?).
inline constexpr double row_baseline_share = 0.7; // lines this close in baseline (share of size) stand on one row
inline constexpr double row_overlap = 0.4;        // lines overlapping at least this much in y stand on one row
inline constexpr double row_left_slack = 0.5;     // a line further (points) left of the row's first line ends it
inline constexpr double touches_region = 0.01;    // a line overlapping a region's x extent more touches it
inline constexpr double spacing_rounding = 0.45;  // added to a row's baseline difference before it is truncated
inline constexpr int row_columns = 2;             // a row touching this many of the group's regions runs across

// The new-group test: does a line start a new group?
inline constexpr double group_y_overlap_continues = 0.35; // a line overlapping the group's y extent more continues it
inline constexpr double level_previous_share = 0.4;       // a line closer in baseline to the one before continues
inline constexpr double level_previous_no_words = 4;      // the same, in points, for a line without words
inline constexpr double new_group_row_baseline_share = 0.95; // the lines of the line's row lie this close in baseline
inline constexpr double new_group_row_y_overlap = 0.05;      // ... and overlap it at least this much in y
inline constexpr std::size_t many_regions = 3;            // groups of more regions get the edge and balance tests
inline constexpr double edge_tolerance = 0.1;             // x edges closer than this (points) are aligned
inline constexpr double edge_near_sizes = 8;              // a line on a column's edge starting closer below continues
inline constexpr double row_region_balance = 0.5;         // row lines to regions, either way, below this: new layout
inline constexpr int tall_group_lines = 5;                // ... once the group's longest region has more lines
inline constexpr double few_regions_share = 0.2;          // regions to row lines below this: new layout
inline constexpr double size_jump_low = 0.5;              // the previous line's size over this one's below this ...
inline constexpr double size_jump_high = 2;               // ... or above this: new layout
inline constexpr int apart_group_lines = 2;               // once the longest region has more lines, a line below
                                                          // the group and apart from it in x starts a new one
inline constexpr double below_group_slack = 0.1;          // a line reaching further (points) down lies below the group
inline constexpr double gap_below_sizes = 4;              // a line starting more sizes below the group starts anew

// The column test: does a line belong to a region's column? (with touches_region above)
inline constexpr double fits_x_overlap = 0.45;       // a line overlapping the region's x extent more belongs
inline constexpr double fits_level_y_overlap = 0.98; // a line overlapping the group's y extent more is level with it
inline constexpr double fits_near_overlap = -0.03;   // a level line closer to a one-row group's last region belongs
inline constexpr int fits_one_row_lines = 1;         // the most lines of a group that is one row
inline constexpr double fits_both_overlap = 0.25;    // a line overlapping more in both x and y belongs

// Placing a line that fits no region: its new region starts a new group when it overlaps an
// existing region's x extent at least this much and the group's y extent less than that.
inline constexpr double new_region_column_overlap = 0.01;
inline constexpr double new_region_group_y_overlap = 0.01;

// Nested groups close when a line lies this far below them (points) ...
inline constexpr double nested_near_gap = 10; // ... and touches none of their columns
inline constexpr double nested_far_gap = 40;  // ... in any case
// and stay a group with at least this many regions and this many lines in one of them.
inline constexpr std::size_t nested_min_regions = 2;
inline constexpr int nested_min_lines = 2;

// Merging (D): regions whose x extents overlap more than this are one column.
inline constexpr double merge_overlap = 0.4;
// A region of nothing but list marks or line numbers joins the region to its right when at
// least this share of its marks stand on the baseline of a line there (within
// same_row_baseline_share of a size).
inline constexpr double marks_on_rows_share = 0.5;
// A group of more regions than this takes its nested groups' lines into its regions.
inline constexpr std::size_t flatten_regions = 3;

// A ruled table's rule width is at least this (twips): a table of hairlines is still ruled.
inline constexpr int min_rule_twips = 1;

// Tables without rules (table_rows.cpp). Regions are a table's columns, whose rows must stay
// rows, when at least this share of each region's lines stand on a row with a line of
// another region, over at least the next entry's rows, and their lines average at most the
// last two entries' words and widths in sizes: cells, not prose.
inline constexpr double row_aligned_share = 0.6;
inline constexpr int row_aligned_min_rows = 3;
// Of those regions, fewer than this share may fall short of that share, their cells
// centred between the rows; any number may in a grid of at least the next entry's columns,
// so long as the group's lines as a whole reach the share.
inline constexpr double row_apart_columns_share = 1.0 / 3;
inline constexpr std::size_t grid_min_columns = 5;
inline constexpr double row_aligned_max_words = 3;
inline constexpr double row_aligned_max_sizes = 12;
// Two lines stand on one row when their baselines lie within this share of the smaller size.
inline constexpr double same_row_baseline_share = 0.3;
// A line alone on its row continues a cell of its column above or below whose line lies
// within this many sizes, baseline to baseline, and closer than this share of the table's
// usual distance between rows: a cell's text wrapped onto more lines.
inline constexpr double wrapped_cell_sizes = 1.4;
inline constexpr double wrapped_row_pitch_share = 0.9;
// A column whose lines end within this share of a size of its right edge more often than
// they start within it of its left edge is right-aligned (figures).
inline constexpr double aligned_edge_share = 0.3;
// The size of a line without one.
inline constexpr double cell_default_size = 8;

} // namespace layout_parameters
