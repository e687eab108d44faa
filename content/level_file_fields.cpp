/*
 * Reads the fields of one JSON object into variables that already hold their defaults, and gathers
 * what is wrong instead of stopping at the first problem. Each reader fetches its key through
 * Given, which also notes the key as asked for, checks type and range, and writes the target only
 * when the value passes. Failures go to LevelFileProblems, which turns a JSON pointer into a line
 * number. Finish comes last, since it reports whatever keys no reader has asked for.
 */
#include "content/level_file_fields.h"

#include <cmath>
#include <cstdio>

void LevelFileProblems::At(const std::string& pointer, const std::string& where, const std::string& what) {
    // The lookup climbs to the nearest recorded value, so a pointer deeper than the line table
    // still gets a line.
    AtLine(lines_.Of(pointer), where, what);
}

void LevelFileProblems::AtLine(int line, const std::string& where, const std::string& what) {
    std::string text = file_;
    if (line > 0) text.append(":").append(std::to_string(line));
    text.append(": ");
    if (!where.empty()) text.append(where).append(": ");
    problems_.push_back(text.append(what));
}

std::string ShortNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string JsonText(const nlohmann::json& value) {
    std::string text = value.dump();
    // 37 characters and three dots make 40, the longest text that is left uncut.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The object and the problem list are kept by reference, so both must outlive this reader.
LevelFileFields::LevelFileFields(const nlohmann::json& object, std::string pointer, std::string where,
                                 LevelFileProblems& problems)
    : object_(object), pointer_(std::move(pointer)), where_(std::move(where)), problems_(problems) {}

// Does not mark the key as asked for: a key that is only tested here is still reported by Finish.
bool LevelFileFields::Has(const char* key) const { return object_.find(key) != object_.end(); }

bool LevelFileFields::Require(const char* key) {
    asked_.insert(key);
    if (Has(key)) return true;
    // The key has no line of its own, so the problem is placed at the object.
    problems_.At(pointer_, where_, std::string(key) + " is missing");
    return false;
}

const nlohmann::json* LevelFileFields::Given(const char* key) {
    // Noted before any check, so a key with a bad value is reported once and not again as unknown.
    // A null result means the key is absent, and the readers then leave the default alone.
    asked_.insert(key);
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

void LevelFileFields::Wrong(const char* key, const nlohmann::json& value, const std::string& wanted) {
    problems_.At(pointer_ + "/" + key, where_, std::string(key) + " " + JsonText(value) + " is not " + wanted);
}

bool LevelFileFields::ReadNumber(const char* key, const nlohmann::json& value, float& into, float low, float high,
                                 const std::string& what) {
    const std::string range = ShortNumber(low) + " to " + ShortNumber(high);
    if (!value.is_number()) {
        Wrong(key, value, what + " (" + range + ")");
        return false;
    }
    const double number = value.get<double>();
    // Written as a negated test so that NaN fails too. The comparison is made in double, before
    // the narrowing to float, so 1e300 is refused rather than converted.
    if (!(number >= low && number <= high)) {
        problems_.At(pointer_ + "/" + key, where_,
                     std::string(key) + " " + JsonText(value) + " is out of range (" + range + ")");
        return false;
    }
    into = static_cast<float>(number);
    return true;
}

void LevelFileFields::Flag(const char* key, bool& into) {
    const nlohmann::json* value = Given(key);
    if (!value) return;
    if (value->is_boolean())
        into = value->get<bool>();
    else
        Wrong(key, *value, "true or false");
}

void LevelFileFields::Number(const char* key, float& into, float low, float high) {
    if (const nlohmann::json* value = Given(key)) ReadNumber(key, *value, into, low, high, "a number");
}

void LevelFileFields::Whole(const char* key, int& into, int low, int high) {
    const nlohmann::json* value = Given(key);
    if (!value) return;
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    // Goes by how the number is written: 5 is whole, 5.0 is not.
    if (!value->is_number_integer()) {
        Wrong(key, *value, "a whole number (" + range + ")");
        return;
    }
    // Compared in a wider type than int, so 5000000000 is found out of range instead of wrapping
    // into it.
    const long long number = value->get<long long>();
    if (number < low || number > high) {
        problems_.At(pointer_ + "/" + key, where_,
                     std::string(key) + " " + JsonText(*value) + " is out of range (" + range + ")");
        return;
    }
    into = static_cast<int>(number);
}

namespace {

// [a, b, ...] of `count` numbers each within the range, or false.
bool NumberList(const nlohmann::json& value, size_t count, float low, float high, float* into) {
    if (!value.is_array() || value.size() != count) return false;
    for (const nlohmann::json& number : value)
        if (!number.is_number()) return false;
    // Room for four numbers, so `count` must not exceed 4; the callers ask for 2 or 3.
    float read[4];
    for (size_t i = 0; i < count; ++i) {
        const double number = value[i].get<double>();
        if (!(number >= low && number <= high)) return false;
        read[i] = static_cast<float>(number);
    }
    // Copied only once all have passed, so a bad last number never leaves `into` half written.
    for (size_t i = 0; i < count; ++i) into[i] = read[i];
    return true;
}

}  // namespace

void LevelFileFields::Triple(const char* key, sb::Vec3& into, float low, float high) {
    const nlohmann::json* value = Given(key);
    if (!value) return;
    float read[3];
    // A wrong length, a non-number and a number out of range all end in the same single problem,
    // and the old value stays whole.
    if (NumberList(*value, 3, low, high, read))
        into = {read[0], read[1], read[2]};
    else
        Wrong(key, *value, "[x, y, z], each from " + ShortNumber(low) + " to " + ShortNumber(high));
}

void LevelFileFields::Pair(const char* key, sb::Vec2& into, float low, float high) {
    const nlohmann::json* value = Given(key);
    if (!value) return;
    float read[2];
    if (NumberList(*value, 2, low, high, read))
        into = {read[0], read[1]};
    else
        Wrong(key, *value, "[x, y], each from " + ShortNumber(low) + " to " + ShortNumber(high));
}

void LevelFileFields::Tint(const char* key, sb::Color& into) {
    const nlohmann::json* value = Given(key);
    if (!value) return;
    float read[3];
    if (NumberList(*value, 3, 0, 1, read))
        into = {read[0], read[1], read[2], 1};
    else
        Wrong(key, *value, "a colour [r, g, b], each from 0 to 1");
}

void LevelFileFields::Finish() {
    // Call it after the last reader; a key read later would already have been reported as unknown.
    for (auto item = object_.begin(); item != object_.end(); ++item)
        if (!asked_.count(item.key()))
            problems_.At(pointer_ + "/" + item.key(), where_, "unknown key \"" + item.key() + "\"");
}
