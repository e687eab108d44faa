#include "platform/core/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sb {

namespace {

// "1.5e+03" (a whole value in exponent form) as "1500".
std::string WholeDigits(const char* exponentForm) {
    std::string text, digits;
    const char* at = exponentForm;
    if (*at == '-') text += *at++;
    for (; *at && *at != 'e'; ++at)
        if (*at != '.') digits += *at;
    const int exponent = *at == 'e' ? std::atoi(at + 1) : 0;
    const int zeros = exponent + 1 - static_cast<int>(digits.size());
    text += digits;
    text.append(static_cast<size_t>(zeros > 0 ? zeros : 0), '0');
    return text;
}

}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";
    // Nine significant digits always read back as the same float; most values need fewer. A whole
    // value never needs more digits than it has before the point, so its exponent form fills out
    // with zeros.
    const bool whole = std::trunc(value) == value;
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        if (whole)
            std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        else
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return whole ? WholeDigits(text) : std::string(text);
}

}  // namespace sb
