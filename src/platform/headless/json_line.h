#pragma once

#include <string>
#include <string_view>

namespace sb {

/// Builds one JSON object on one line, field by field, in the order given.
class JsonLine {
public:
    JsonLine& Field(std::string_view key, std::string_view text);
    JsonLine& Field(std::string_view key, const char* text) { return Field(key, std::string_view(text)); }
    JsonLine& Field(std::string_view key, long long number);
    JsonLine& Field(std::string_view key, int number) { return Field(key, static_cast<long long>(number)); }
    JsonLine& Field(std::string_view key, unsigned long long number);
    /// Rounded to the millisecond, without trailing zeros (1.5, 0.2, 15).
    JsonLine& Field(std::string_view key, double number);
    JsonLine& Field(std::string_view key, float number) { return Field(key, static_cast<double>(number)); }
    JsonLine& Field(std::string_view key, bool value);
    /// A value that is JSON already (an object of parameters).
    JsonLine& Raw(std::string_view key, std::string_view json);

    std::string Text() const { return text_ + "}"; }

    static std::string Quote(std::string_view text);
    static std::string Number(double number);

private:
    void Key(std::string_view key);
    std::string text_ = "{";
};

}  // namespace sb
