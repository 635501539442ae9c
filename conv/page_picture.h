// The page's graphics as a JPEG picture in a shape behind the page's text. The picture is
// compressed where the page is collected and written where the document is.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

class SplashBitmap;

// A page's picture, compressed into a temporary file that goes when the picture goes, and
// the sizes the document gives it.
class page_picture {
public:
    page_picture();
    ~page_picture();
    page_picture(const page_picture&) = delete;
    page_picture& operator=(const page_picture&) = delete;

    std::FILE* file() const { return jpeg; }
    // The picture's size on the page, in twips and in points.
    int twipsWidth = 0, twipsHeight = 0;
    int pointsWidth = 0, pointsHeight = 0;

private:
    std::string name;
    std::FILE* jpeg = nullptr;
};

// The picture of the bitmap, each of whose pixels is scale points of the page's text; none
// for an empty bitmap. A temporary file that cannot be made raises "Kann die temporäre
// Datei nicht öffnen, um Grafiken zu laden".
std::unique_ptr<page_picture> encode_page_picture(SplashBitmap& bitmap, double scale);
// Writes the picture into the page writer's document, held for the page's first paragraph.
void write_page_picture(const page_picture& picture);
