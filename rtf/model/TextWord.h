// A word of the page: its characters with their edges along the reading direction,
// its box in device points, font, colour and the marks later stages set on it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextFontRef;

using Unicode32 = uint32_t;

// Characters that mark items of a list when they lead a word or line.
bool isListBullet(Unicode32 c);

// Where a word begins and how it is set: all that any source of words (the PDF's glyphs,
// a recognised scan) says of a word before its characters.
struct word_origin {
    int rotation = 0;
    double x = 0, y = 0;         // the start of its baseline on the page, in device points
    double userX = 0, userY = 0; // the same point in the PDF's user space, where links are
    int streamPos = 0;
    TextFontRef* fontRef = nullptr;
    double fontSize = 0;
    int colorR = 0, colorG = 0, colorB = 0;
    bool invisible = false; // drawn without ink, as the recognised text over a scan
    // Vertical writing: upright glyphs set one under the other (rotation 1), each column
    // starting at x.
    bool upright = false;
};

// A character of a word: where it starts on the baseline and how far it advances, in
// device points.
struct placed_char {
    Unicode32 u;
    double x, y, dx, dy;
};

class TextWord {
public:
    explicit TextWord(const word_origin& origin);

    // A character at device (x, y) with its advance (dx, dy) along the baseline.
    void addChar(double x, double y, double dx, double dy, Unicode32 u);
    // Folds a spacing accent and the letter it sits over (or under) into the composed
    // letter: one of the two ends the word, the other is the glyph u at device (x, y) with
    // advance (dx, dy). False, changing nothing, when they make no such pair.
    bool foldAccent(double x, double y, double dx, double dy, Unicode32 u);
    // Appends other, which follows this word, and takes over its extent.
    void merge(const TextWord& other);
    // -1, 0 or 1 as this word starts before, level with or after other in reading order.
    int compareAlong(const TextWord& other) const;
    // From this word's far edge to other's near edge along the reading direction.
    double gapTo(const TextWord& other) const;
    // The same gap to a word whose primary coordinate is start.
    double gapToStart(double start) const;
    // The primary coordinate, growing in reading order.
    double primaryStart() const;
    double effectiveSize() const { return fontSize > 0 ? fontSize : 0; }
    // The size a reader sets the word in: RTF states sizes in half points.
    double writtenSize() const { return std::floor(2 * effectiveSize()) / 2; }
    // The width the word takes in its RTF face, or in the faces a reader falls back to for
    // the characters the face lacks (points).
    double measure() const;
    // The width of a space in the word's RTF face and size (points).
    double measureSpace() const;

    int rotation;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double baseline = 0;
    double startX, startY;
    const std::string* link = nullptr;
    std::vector<Unicode32> chars;
    std::vector<double> edges;
    int len = 0;
    int streamPos;
    int streamLen = 0;
    TextFontRef* fontRef;
    double fontSize;
    double spaceWidth = 0;
    bool spaceFollows = false;
    TextWord* next = nullptr;
    bool isBold = false;
    bool isItalic = false;
    bool startsWithBullet = false;
    bool underlined = false;
    bool rightToLeft = false; // reads right to left; its characters are in reading order
    int riseUp = 0;   // half points the word is raised against its neighbour
    int riseDown = 0; // or lowered
    std::string_view rtfFontTag;
    std::string_view faceName;
    bool fixedPitch = false; // its RTF face sets every character equally wide
    int columnGroup = 0;
    // How a text box turns the word: 0 not, 1 upright glyphs down the page (vertical
    // writing), 2 upward, 3 downward.
    int textFlow = 0;
    bool upright() const { return textFlow == 1; }
    int cellId = 0;
    int bucketPiece = 0; // the piece of a crowded pool bucket that holds the word (bucket_index)
    int colorR = 0, colorG = 0, colorB = 0;
    bool invisible = false; // drawn without ink (text render mode 3)

private:
    void setSecondaryBounds(double x, double y, double ascent, double descent);
    void moveAcross(double shift);
    void appendMark(Unicode32 mark);
    void classify();
};
