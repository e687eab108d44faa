#include "platform/prefs/prefs_format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace sb {

namespace {

using Json = nlohmann::json;

constexpr int kVersion = 1;

// An ASCII-only quoted form, safe to put in a log line whatever the key holds.
std::string Quoted(const std::string& key) { return Json(key).dump(-1, ' ', true); }

// Only printable ASCII survives: parser messages can quote raw bytes of the bad input.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

// A double from the file as a float. Values a little past FLT_MAX that round to it are kept;
// anything that would round to infinity is refused.
bool NarrowToFloat(double d, float& out) {
    if (!std::isfinite(d)) return false;
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // FLT_MAX plus half a unit in the last place
    if (std::fabs(d) >= kRoundsToInfinity) return false;
    if (d > FLT_MAX)
        out = FLT_MAX;
    else if (d < -FLT_MAX)
        out = -FLT_MAX;
    else
        out = static_cast<float>(d);
    return true;
}

// Reads the store straight from parser events: nothing deeper than a section is ever built,
// so deep nesting or huge documents in a damaged file cost nothing.
class StoreReader final : public nlohmann::json_sax<Json> {
public:
    explicit StoreReader(PrefMap& out) : out_(out) {}

    const std::string& Error() const { return error_; }

    bool null() override { return WrongValue("null"); }
    bool boolean(bool value) override { return WrongValue(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Integer(value, std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Integer(value, std::to_string(value)); }
    bool number_float(number_float_t value, const string_t& raw) override {
        const std::string token = Printable(raw);
        if (depth_ == 2 && section_ == Section::Floats) {
            float f = 0;
            if (!NarrowToFloat(value, f)) return Fail(Place() + ": " + token + " is not a finite 32-bit float");
            return Store(f);
        }
        if (depth_ == 2 && section_ == Section::Ints)
            return Fail(Place() + ": " + token + " is not a 32-bit whole number");
        return WrongValue(token);
    }
    bool string(string_t& value) override {
        if (depth_ == 2 && section_ == Section::Texts) return Store(std::move(value));
        return WrongValue("a text");
    }
    bool binary(binary_t&) override { return WrongValue("binary data"); }

    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        if (depth_ == 1 && section_ != Section::None) {
            depth_ = 2;
            return true;
        }
        return WrongValue("an object");
    }
    bool key(string_t& name) override {
        if (depth_ == 2) {
            if (name.empty()) return Fail(std::string(SectionName()) + ": an empty key");
            if (out_.count(name)) return Fail(std::string(SectionName()) + ": " + Quoted(name) + " is stored twice");
            key_ = std::move(name);
            return true;
        }
        // Top level: the version or one of the three sections, each once.
        section_ = Section::None;
        key_ = name;
        if (name == "version") {
            if (sawVersion_) return Fail("\"version\" appears twice");
        } else if (name == "ints") {
            section_ = Section::Ints;
        } else if (name == "floats") {
            section_ = Section::Floats;
        } else if (name == "texts") {
            section_ = Section::Texts;
        } else {
            return Fail("unknown entry " + Quoted(name));
        }
        if (section_ != Section::None) {
            const int bit = 1 << static_cast<int>(section_);
            if (sawSections_ & bit) return Fail(Quoted(name) + " appears twice");
            sawSections_ |= bit;
        }
        return true;
    }
    bool end_object() override {
        if (depth_ == 2) {
            depth_ = 1;
            section_ = Section::None;
            return true;
        }
        depth_ = 0;
        if (!sawVersion_) return Fail("no \"version\" entry");
        return true;
    }
    bool start_array(std::size_t) override { return WrongValue("an array"); }
    bool end_array() override { return Fail("unexpected end of an array"); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: ..."
        std::string_view what = ex.what();
        if (const auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
        return Fail("not valid JSON: " + Printable(what));
    }

private:
    enum class Section { None, Ints, Floats, Texts };

    const char* SectionName() const {
        switch (section_) {
            case Section::Ints: return "ints";
            case Section::Floats: return "floats";
            case Section::Texts: return "texts";
            case Section::None: break;
        }
        return "";
    }
    std::string Place() const { return std::string(SectionName()) + " " + Quoted(key_); }

    bool Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }

    bool WrongValue(const std::string& what) {
        if (depth_ == 0) return Fail("the top level is " + what + ", not an object");
        if (depth_ == 1) {
            if (section_ == Section::None) return Fail("\"version\" is " + what + ", not " + std::to_string(kVersion));
            return Fail(Quoted(key_) + " is " + what + ", not an object");
        }
        switch (section_) {
            case Section::Ints: return Fail(Place() + " is " + what + ", not a whole number");
            case Section::Floats: return Fail(Place() + " is " + what + ", not a number");
            default: return Fail(Place() + " is " + what + ", not a text");
        }
    }

    // Whole numbers arrive as int64 or uint64 depending on their sign; both go through int64
    // once we know an unsigned one is small enough to fit.
    bool Integer(std::uint64_t value, const std::string& token) {
        if (depth_ == 2 && section_ == Section::Floats) return Store(static_cast<float>(value));
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return OutOfRange(token);
        return Integer(static_cast<std::int64_t>(value), token);
    }
    bool Integer(std::int64_t value, const std::string& token) {
        if (depth_ == 1 && section_ == Section::None) {
            if (value != kVersion)
                return Fail("version " + token + " is not one this build reads (" + std::to_string(kVersion) + ")");
            sawVersion_ = true;
            return true;
        }
        if (depth_ == 2 && section_ == Section::Ints) {
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                return OutOfRange(token);
            return Store(static_cast<std::int32_t>(value));
        }
        if (depth_ == 2 && section_ == Section::Floats) return Store(static_cast<float>(value));
        return WrongValue(token);
    }
    bool OutOfRange(const std::string& token) {
        if (depth_ == 2 && section_ == Section::Ints)
            return Fail(Place() + ": " + token + " is outside the 32-bit range");
        return WrongValue(token);
    }

    bool Store(PrefValue value) {
        out_.emplace(std::move(key_), std::move(value));
        key_.clear();
        return true;
    }

    PrefMap& out_;
    std::string error_;
    std::string key_;
    int depth_ = 0;
    Section section_ = Section::None;
    bool sawVersion_ = false;
    int sawSections_ = 0;
};

// The shortest decimal that reads back as exactly `f`, as the double the JSON writer prints.
// Falls back to the exact double if no short form reads back (say, under an odd C locale).
double ShortestForm(float f) {
    char digits[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(f));
        const double d = std::strtod(digits, nullptr);
        float back = 0;
        if (NarrowToFloat(d, back) && back == f) return d;
    }
    return static_cast<double>(f);
}

}  // namespace

bool ParsePrefs(std::string_view text, PrefMap& values, std::string& error) {
    values.clear();
    StoreReader reader(values);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
    if (ok && reader.Error().empty()) return true;
    values.clear();
    error = reader.Error().empty() ? "not valid JSON" : reader.Error();
    return false;
}

std::string SerialisePrefs(const PrefMap& values) {
    // Laid out by hand as a two-space JSON dump would lay it out: an insertion-ordered JSON object
    // looks up every key it is given, which made each write quadratic in the number of keys. The
    // map hands the keys over sorted and unique, so each entry is only appended to its section.
    std::string sections[3];  // ints, floats, texts: their entries, each after ",\n" (the first after "\n")
    for (const auto& [key, value] : values) {
        std::string& entries = sections[value.index()];
        entries += entries.empty() ? "\n    " : ",\n    ";
        entries += Json(key).dump();
        entries += ": ";
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entries += std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            entries += Json(ShortestForm(*f)).dump();
        } else {
            entries += Json(std::get<std::string>(value)).dump();
        }
    }
    static_assert(std::is_same_v<std::variant_alternative_t<0, PrefValue>, std::int32_t> &&
                      std::is_same_v<std::variant_alternative_t<1, PrefValue>, float> &&
                      std::is_same_v<std::variant_alternative_t<2, PrefValue>, std::string>,
                  "the sections follow the order of the value kinds");
    constexpr const char* kSectionNames[] = {"ints", "floats", "texts"};

    std::string text = "{\n  \"version\": " + std::to_string(kVersion);
    for (int s = 0; s < 3; ++s) {
        text += ",\n  \"";
        text += kSectionNames[s];
        text += "\": {";
        if (!sections[s].empty()) text += sections[s] + "\n  ";
        text += '}';
    }
    text += "\n}\n";
    return text;
}

}  // namespace sb
