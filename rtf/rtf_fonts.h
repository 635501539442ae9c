// The fixed RTF font table of every document.
#pragma once

struct RtfFontEntry {
    int number;        // the RTF font number, \fN
    const char* entry; // the font table entry as written into the header
};

inline constexpr RtfFontEntry rtf_font_table[] = {
    {11, "{\\f11\\fswiss\\fcharset0 Arial Narrow;}"},
    {10, "{\\f10\\fswiss\\fcharset0 Arial;}"},
    {12, "{\\f12\\fswiss\\fcharset0 Franklin Gothic;}"},
    {13, "{\\f13\\fswiss\\fcharset0 Verdana;}"},
    {20, "{\\f20\\froman\\fcharset0 Times New Roman;}"},
    {21, "{\\f21\\froman\\fcharset0 Garamond;}"},
    {22, "{\\f22\\froman\\fcharset0 Palatino Linotype;}"},
    {30, "{\\f30\\fmodern\\fcharset0 Courier New;}"},
    {31, "{\\f31\\fmodern\\fcharset0 Lucida Console;}"},
    {40, "{\\f40\\ftech\\fcharset2 Symbol;}"},
    {50, "{\\f50\\fscript\\fcharset0 Garamond;}"},
    {60, "{\\f60 Haettenschweiler;}"},
};
