// A minimal JSON writer for the developer tools: values are appended, commas come from
// the writer.
#pragma once

#include <cstdio>
#include <string>

// first is true right after an opening bracket or a key, when the next value needs no comma; every
// value and close sets it false, so the following item gets a comma. For example, open('[')
// number(1) number(2) close(']') gives [1.00,2.00].
class json {
public:
    json& open(char bracket) { item(); text += bracket; first = true; return *this; }
    json& close(char bracket) { text += bracket; first = false; return *this; }
    json& key(const char* name) { item(); text += '"'; text += name; text += "\":"; first = true; return *this; }
    json& number(double value)
    {
        item();
        char buffer[32];
        // Every number gets two decimals, so 3 is written as 3.00.
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        text += buffer;
        return *this;
    }
    json& flag(bool value)
    {
        item();
        text += value ? "true" : "false";
        return *this;
    }
    json& string(const std::string& value)
    {
        item();
        text += '"';
        for (const char c : value) {
            if (c == '"' || c == '\\') text += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                text += buffer;
            } else {
                text += c;
            }
        }
        text += '"';
        return *this;
    }
    template <class Box> json& box(const Box& b)
    {
        key("box").open('[').number(b.xMin).number(b.yMin).number(b.xMax).number(b.yMax).close(']');
        return *this;
    }
    std::string text;

private:
    void item()
    {
        if (!first) text += ',';
        first = false;
    }
    bool first = true;
};
