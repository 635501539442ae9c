// Drawings that no page can show: the rasteriser would walk them pixel by pixel, and the
// library tile by tile, for minutes. Both passes leave them out.
#pragma once

class GfxState;

// Device pixels: a drawing or position beyond this extent lies far off any page (the
// largest page raster is 65,000 pixels a side), and its pixel arithmetic leaves int's range.
inline constexpr double pdf_max_extent_pixels = 1e6;
// A tiling pattern fill of more tiles than this draws cells too small to show; the library
// would interpret the cell once per tile.
inline constexpr double pdf_max_pattern_tiles = 1e5;

// Is the image that the current transformation draws (the unit square) absurd against the
// page? Writes a trace line when it is.
bool pdf_image_is_absurd(const GfxState& state);

// Does a tiling pattern fill over tiles [x0, x1) x [y0, y1) need more tiles than any page
// shows? Writes a trace line when it does.
bool pdf_tiling_is_absurd(int x0, int y0, int x1, int y1);
