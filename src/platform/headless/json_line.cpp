/*
 * Builds a JSON object by appending to one string that starts as an open brace. Field and Raw both
 * go through Key, which places the commas, then add their value. The closing brace is added only
 * to the copy that Text returns, so a line can still grow after being read. Keys are not checked
 * for duplicates.
 */
#include "platform/headless/json_line.h"

#include <cmath>
#include <cstdio>

namespace sb {

void JsonLine::Key(std::string_view key) {
    // A size of 1 means only the open brace is there, so the first field gets no comma.
    if (text_.size() > 1) text_ += ',';
    text_ += Quote(key);
    text_ += ':';
}

std::string JsonLine::Quote(std::string_view text) {
    std::string out = "\"";
    // Unsigned matters: as negative chars, UTF-8 bytes from 0x80 up would pass the control
    // character test below.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string JsonLine::Number(double number) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(number)) return "null";
    // For example 1.23456 becomes 1234.56, then 1235, then 1.235.
    double rounded = std::round(number * 1000.0) / 1000.0;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    // The point stops the zero trimming, so 100.000 shrinks to "100." and then to 100, not to 1.
    if (text.back() == '.') text.pop_back();
    return text;
}

JsonLine& JsonLine::Field(std::string_view key, std::string_view text) {
    Key(key);
    text_ += Quote(text);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, long long number) {
    Key(key);
    text_ += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, unsigned long long number) {
    Key(key);
    text_ += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, double number) {
    Key(key);
    text_ += Number(number);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

// The text goes in unquoted and unchecked, so it must be one valid JSON value.
JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

}  // namespace sb
