// The page's graphics as a JPEG picture in a shape behind the page's text.
#pragma once

class SplashBitmap;

// Writes the picture of the bitmap, rendered at dpi, into the page writer's document, held
// for the page's first paragraph.
// A temporary file that cannot be made raises "Kann die temporäre Datei nicht öffnen, um
// Grafiken zu laden" before anything is written.
void write_page_picture(SplashBitmap& bitmap, double dpi);
