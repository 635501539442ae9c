// Compresses a packed RGB picture to a JPEG stream at quality 100.
#pragma once

#include <cstdio>

// The maximum sample value of the input, and its layout: binary RGB triples ("P6").
inline constexpr int jpeg_max_sample = 255;
inline constexpr int jpeg_layout_rgb = 0x5036;

// Writes rows from the top; the file stays open. Returns 0, or -1 when the library fails
// (a write error, say).
int jpeg_write_rgb(int width, int height, int maxval, int layout, const unsigned char* buffer, std::FILE* file);
