#include "rtf/collection/tex_glyphs.h"

#include <GfxFont.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr Unicode soft_hyphen = 0xAD;

struct named_glyph {
    std::string_view name;
    Unicode unicode;
};

constexpr bool by_name(const named_glyph& a, const named_glyph& b)
{
    return a.name < b.name;
}

// TeX's glyph names that the library's table of Adobe names lacks or reads otherwise: the
// math symbol (OMS), math italic (OML) and math extension (OMX) encodings, the AMS symbol
// fonts and the T1 and TS1 text encodings. The pieces of extensible delimiters are the
// bracket pieces of Unicode.
constexpr named_glyph tex_names[] = {
    {"Ifractur", 0x2111},
    {"Omegainv", 0x2127},
    {"Rfractur", 0x211C},
    {"aleph", 0x2135},
    {"anglebracketleft", 0x27E8},
    {"anglebracketright", 0x27E9},
    {"arrowbothv", 0x2195},
    {"arrowbt", 0x2193},
    {"arrowdblbothv", 0x21D5},
    {"arrowdblbt", 0x21D3},
    {"arrowdbltp", 0x21D1},
    {"arrownortheast", 0x2197},
    {"arrownorthwest", 0x2196},
    {"arrowsoutheast", 0x2198},
    {"arrowsouthwest", 0x2199},
    {"arrowtp", 0x2191},
    {"arrowvertex", 0x23D0},
    {"arrowvertexdbl", 0x2016},
    {"asteriskcentered", 0x2217},
    {"asteriskmath", 0x2217},
    {"bardbl", 0x2016},
    {"because", 0x2235},
    {"bigcircle", 0x25EF},
    {"braceex", 0x23AA},
    {"bracehtipdownleft", 0x23DE},
    {"bracehtipdownright", 0x23DE},
    {"bracehtipupleft", 0x23DF},
    {"bracehtipupright", 0x23DF},
    {"braceleftbt", 0x23A9},
    {"braceleftmid", 0x23A8},
    {"bracelefttp", 0x23A7},
    {"bracerightbt", 0x23AD},
    {"bracerightmid", 0x23AC},
    {"bracerighttp", 0x23AB},
    {"bracketleftbt", 0x23A3},
    {"bracketleftex", 0x23A2},
    {"bracketlefttp", 0x23A1},
    {"bracketrightbt", 0x23A6},
    {"bracketrightex", 0x23A5},
    {"bracketrighttp", 0x23A4},
    {"centigrade", 0x2103},
    {"centoldstyle", 0x00A2},
    {"checkmark", 0x2713},
    {"circleR", 0x00AE},
    {"circleS", 0x24C8},
    {"circlecopyrt", 0x25EF},
    {"circledP", 0x2117},
    {"circledivide", 0x2298},
    {"circledot", 0x2299},
    {"circleminus", 0x2296},
    {"coproduct", 0x2210},
    {"dblbracketleft", 0x27E6},
    {"dblbracketright", 0x27E7},
    {"diamondmath", 0x22C4},
    {"died", 0x271D},
    {"discount", 0x2052},
    {"divorced", 0x26AE},
    {"dollaroldstyle", 0x0024},
    {"dotlessj", 0x0237},
    {"dotplus", 0x2214},
    {"eightoldstyle", 0x0038},
    {"element", 0x2208},
    {"emptyset", 0x2205},
    {"epsilon1", 0x03B5},
    {"equivasymptotic", 0x224D},
    {"fiveoldstyle", 0x0035},
    {"flat", 0x266D},
    {"follows", 0x227B},
    {"followsequal", 0x2AB0},
    {"fouroldstyle", 0x0034},
    {"gnaborretni", 0x2E18},
    {"greatermuch", 0x226B},
    {"greaterorequalslant", 0x2A7E},
    {"guarani", 0x20B2},
    {"harpoonleftdown", 0x21BD},
    {"harpoonleftup", 0x21BC},
    {"harpoonrightdown", 0x21C1},
    {"harpoonrightup", 0x21C0},
    {"hatwide", 0x02C6},
    {"hatwider", 0x02C6},
    {"hatwidest", 0x02C6},
    {"interrobang", 0x203D},
    {"intersectionsq", 0x2293},
    {"latticetop", 0x22A4},
    {"lessmuch", 0x226A},
    {"lessorequalslant", 0x2A7D},
    {"lozengesolid", 0x29EB},
    {"lscript", 0x2113},
    {"maltesecross", 0x2720},
    {"mapsto", 0x21A6},
    {"married", 0x26AD},
    {"minusplus", 0x2213},
    {"musicalnote", 0x266A},
    {"nabla", 0x2207},
    {"naira", 0x20A6},
    {"natural", 0x266E},
    {"negationslash", 0x0338},
    {"nineoldstyle", 0x0039},
    {"omega1", 0x03D6},
    {"oneoldstyle", 0x0031},
    {"owner", 0x220B},
    {"parenleftbt", 0x239D},
    {"parenleftex", 0x239C},
    {"parenlefttp", 0x239B},
    {"parenrightbt", 0x23A0},
    {"parenrightex", 0x239F},
    {"parenrighttp", 0x239E},
    {"peso", 0x20B1},
    {"phi1", 0x03C6},
    {"pi1", 0x03D6},
    {"pilcrow", 0x00B6},
    {"precedes", 0x227A},
    {"precedesequal", 0x2AAF},
    {"radicalbt", 0x23B7},
    {"radicaltp", 0x23D0},
    {"radicalvertex", 0x23D0},
    {"recipe", 0x211E},
    {"reflexsubset", 0x2286},
    {"reflexsuperset", 0x2287},
    {"rho1", 0x03F1},
    {"servicemark", 0x2120},
    {"sevenoldstyle", 0x0037},
    {"sfthyphen", 0x002D},
    {"sharp", 0x266F},
    {"sigma1", 0x03C2},
    {"similar", 0x223C},
    {"similarequal", 0x2243},
    {"sixoldstyle", 0x0036},
    {"slurabove", 0x2322},
    {"slurbelow", 0x2323},
    {"square", 0x25A1},
    {"squaredot", 0x22A1},
    {"squareminus", 0x229F},
    {"squaremultiply", 0x22A0},
    {"squareplus", 0x229E},
    {"squaresolid", 0x25A0},
    {"star", 0x22C6},
    {"subsetsqequal", 0x2291},
    {"supersetsqequal", 0x2292},
    {"theta1", 0x03D1},
    {"threeoldstyle", 0x0033},
    {"tie", 0x2040},
    {"tildewide", 0x02DC},
    {"tildewider", 0x02DC},
    {"tildewidest", 0x02DC},
    {"triangle", 0x25B3},
    {"triangleinv", 0x25BD},
    {"triangleleft", 0x25C1},
    {"triangleright", 0x25B7},
    {"turnstileleft", 0x22A2},
    {"turnstileright", 0x22A3},
    {"twooldstyle", 0x0032},
    {"unionmulti", 0x228E},
    {"unionsq", 0x2294},
    {"vector", 0x20D7},
    {"vextenddouble", 0x2016},
    {"vextendsingle", 0x007C},
    {"visualspace", 0x2423},
    {"weierstrass", 0x2118},
    {"wreathproduct", 0x2240},
    {"zerooldstyle", 0x0030},
};
static_assert(std::is_sorted(std::begin(tex_names), std::end(tex_names), by_name));

// The math extension font's large operators and big delimiters by their name without the
// size ("text", "display", "big", "Big", "bigg", "Bigg"): each size is the plain character.
// No other font uses these names.
constexpr named_glyph omx_sized[] = {
    {"angbracketleft", 0x27E8},
    {"angbracketright", 0x27E9},
    {"backslash", 0x005C},
    {"braceleft", 0x007B},
    {"braceright", 0x007D},
    {"bracketleft", 0x005B},
    {"bracketright", 0x005D},
    {"ceilingleft", 0x2308},
    {"ceilingright", 0x2309},
    {"circledot", 0x2A00},
    {"circlemultiply", 0x2A02},
    {"circleplus", 0x2A01},
    {"contintegral", 0x222E},
    {"coproduct", 0x2210},
    {"floorleft", 0x230A},
    {"floorright", 0x230B},
    {"integral", 0x222B},
    {"intersection", 0x22C2},
    {"logicaland", 0x22C0},
    {"logicalor", 0x22C1},
    {"parenleft", 0x0028},
    {"parenright", 0x0029},
    {"product", 0x220F},
    {"radical", 0x221A},
    {"slash", 0x002F},
    {"summation", 0x2211},
    {"union", 0x22C3},
    {"unionmulti", 0x2A04},
    {"unionsq", 0x2A06},
};
static_assert(std::is_sorted(std::begin(omx_sized), std::end(omx_sized), by_name));

constexpr std::string_view omx_sizes[] = {"display", "text", "Bigg", "bigg", "Big", "big"};

// The math extension font's glyph names by code, for fonts that name them otherwise or not at all.
constexpr const char* omx_by_code[128] = {
    "parenleftbig", "parenrightbig", "bracketleftbig", "bracketrightbig",
    "floorleftbig", "floorrightbig", "ceilingleftbig", "ceilingrightbig",
    "braceleftbig", "bracerightbig", "angbracketleftbig", "angbracketrightbig",
    "vextendsingle", "vextenddouble", "slashbig", "backslashbig",
    "parenleftBig", "parenrightBig", "parenleftbigg", "parenrightbigg",
    "bracketleftbigg", "bracketrightbigg", "floorleftbigg", "floorrightbigg",
    "ceilingleftbigg", "ceilingrightbigg", "braceleftbigg", "bracerightbigg",
    "angbracketleftbigg", "angbracketrightbigg", "slashbigg", "backslashbigg",
    "parenleftBigg", "parenrightBigg", "bracketleftBigg", "bracketrightBigg",
    "floorleftBigg", "floorrightBigg", "ceilingleftBigg", "ceilingrightBigg",
    "braceleftBigg", "bracerightBigg", "angbracketleftBigg", "angbracketrightBigg",
    "slashBigg", "backslashBigg", "slashBig", "backslashBig",
    "parenlefttp", "parenrighttp", "bracketlefttp", "bracketrighttp",
    "bracketleftbt", "bracketrightbt", "bracketleftex", "bracketrightex",
    "bracelefttp", "bracerighttp", "braceleftbt", "bracerightbt",
    "braceleftmid", "bracerightmid", "braceex", "arrowvertex",
    "parenleftbt", "parenrightbt", "parenleftex", "parenrightex",
    "angbracketleftBig", "angbracketrightBig", "unionsqtext", "unionsqdisplay",
    "contintegraltext", "contintegraldisplay", "circledottext", "circledotdisplay",
    "circleplustext", "circleplusdisplay", "circlemultiplytext", "circlemultiplydisplay",
    "summationtext", "producttext", "integraltext", "uniontext",
    "intersectiontext", "unionmultitext", "logicalandtext", "logicalortext",
    "summationdisplay", "productdisplay", "integraldisplay", "uniondisplay",
    "intersectiondisplay", "unionmultidisplay", "logicalanddisplay", "logicalordisplay",
    "coproducttext", "coproductdisplay", "hatwide", "hatwider",
    "hatwidest", "tildewide", "tildewider", "tildewidest",
    "bracketleftBig", "bracketrightBig", "floorleftBig", "floorrightBig",
    "ceilingleftBig", "ceilingrightBig", "braceleftBig", "bracerightBig",
    "radicalbig", "radicalBig", "radicalbigg", "radicalBigg",
    "radicalbt", "radicalvertex", "radicaltp", "arrowvertexdbl",
    "arrowtp", "arrowbt", "bracehtipdownleft", "bracehtipdownright",
    "bracehtipupleft", "bracehtipupright", "arrowdbltp", "arrowdblbt",
};

Unicode find(const named_glyph* first, const named_glyph* last, std::string_view name)
{
    const named_glyph* found = std::lower_bound(first, last, named_glyph{name, 0}, by_name);
    return found != last && found->name == name ? found->unicode : 0;
}

Unicode omx_unicode(std::string_view name)
{
    for (const std::string_view size : omx_sizes)
        if (name.size() > size.size() && name.ends_with(size))
            return find(std::begin(omx_sized), std::end(omx_sized), name.substr(0, name.size() - size.size()));
    return 0;
}

Unicode named_unicode(std::string_view name)
{
    const Unicode unicode = find(std::begin(tex_names), std::end(tex_names), name);
    return unicode != 0 ? unicode : omx_unicode(name);
}

// The blackboard capitals of msbm, named as plain letters: those of the letterlike block
// where Unicode has them, the mathematical double-struck letters otherwise.
Unicode double_struck(char letter)
{
    switch (letter) {
    case 'C': return 0x2102;
    case 'H': return 0x210D;
    case 'N': return 0x2115;
    case 'P': return 0x2119;
    case 'Q': return 0x211A;
    case 'R': return 0x211D;
    case 'Z': return 0x2124;
    default: return 0x1D538 + (letter - 'A');
    }
}

bool single_capital(const char* name)
{
    return name != nullptr && name[0] >= 'A' && name[0] <= 'Z' && name[1] == '\0';
}

// The font name's letters after the subset tag, in lower case: "ABCDEF+CMEX10" is "cmex",
// "MSBM7" is "msbm".
std::string family_of(const GfxFont& font)
{
    const std::optional<std::string>& name = font.getName();
    if (!name) return {};
    const std::size_t tag = name->find('+');
    std::string family;
    for (std::size_t i = tag == std::string::npos ? 0 : tag + 1; i < name->size(); ++i) {
        const auto c = static_cast<unsigned char>((*name)[i]);
        if (!std::isalpha(c)) break;
        family += static_cast<char>(std::tolower(c));
    }
    return family;
}

// Has the library no real reading of the code: none, the code itself, a plain ASCII
// character or one of the private use area (where Adobe's names put old-style digits and
// delimiter pieces)? A soft hyphen is no reading of a drawn glyph either: T1 fonts break
// words with it, and a hyphen at a line end is what joins the word again. The font's own
// reading is asked the way the interpreter asks it.
bool library_misses(const GfxFont& font, CharCode code)
{
    const char byte = static_cast<char>(code);
    CharCode read = 0;
    const Unicode* u = nullptr;
    int n = 0;
    double dx, dy, ox, oy;
    font.getNextChar(&byte, 1, &read, &u, &n, &dx, &dy, &ox, &oy);
    if (n == 0 || u == nullptr) return true;
    return n == 1 && (u[0] == code || u[0] < 0x80 || u[0] == soft_hyphen || (u[0] >= 0xE000 && u[0] <= 0xF8FF));
}

// The Unicode value of a glyph of TeX's encodings by its name in the font family, or 0 when
// the name is not TeX's own. A glyph of cmex without a name of TeX's is known by its code.
Unicode tex_unicode(const char* name, std::string_view family, CharCode code)
{
    if (family == "msbm" && code >= 'A' && code <= 'Z' && (name == nullptr || single_capital(name)))
        return double_struck(static_cast<char>(code));
    const Unicode unicode = name != nullptr ? named_unicode(name) : 0;
    if (unicode != 0 || family != "cmex" || code >= std::size(omx_by_code)) return unicode;
    return named_unicode(omx_by_code[code]);
}

} // namespace

void tex_glyphs::selectFont(const std::shared_ptr<GfxFont>& font)
{
    current = nullptr;
    if (!font || font->isCIDFont()) return;
    for (const auto& known : fonts)
        if (known->font == font) {
            current = known.get();
            return;
        }
    auto corrections = std::make_unique<font_corrections>();
    corrections->font = font;
    const auto& simple = static_cast<const Gfx8BitFont&>(*font);
    const std::string family = family_of(simple);
    for (CharCode code = 0; code < corrections->unicode.size(); ++code) {
        const Unicode unicode = tex_unicode(simple.getCharName(static_cast<int>(code)), family, code);
        if (unicode != 0 && library_misses(simple, code)) corrections->unicode[code] = unicode;
    }
    fonts.push_back(std::move(corrections));
    current = fonts.back().get();
}

void tex_glyphs::clear()
{
    fonts.clear();
    current = nullptr;
}
