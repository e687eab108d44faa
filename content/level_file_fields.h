#pragma once

// Reading one JSON object of a level file into layout fields, each checked for its type and range.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/level_file_lines.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"

/// Collects a file's problems as "FILE:LINE: WHERE: WHAT" (no line where none is known).
class LevelFileProblems {
public:
    LevelFileProblems(std::string file, const LevelFileLines& lines) : file_(std::move(file)), lines_(lines) {}

    /// A problem at the line of `pointer` (or of the nearest value around it).
    void At(const std::string& pointer, const std::string& where, const std::string& what);
    /// A problem at a known line (0: none).
    void AtLine(int line, const std::string& where, const std::string& what);

    const std::string& File() const { return file_; }
    const LevelFileLines& Lines() const { return lines_; }
    std::vector<std::string>& All() { return problems_; }

private:
    std::string file_;
    const LevelFileLines& lines_;
    std::vector<std::string> problems_;
};

/// The keys of one object, read field by field. A key that is given but never asked for is
/// unknown; Finish reports each.
class LevelFileFields {
public:
    /// `pointer` is where the object stands in the file ("/objects/6"), `where` how problems name it
    /// ("object 7 (jumpZone)").
    LevelFileFields(const nlohmann::json& object, std::string pointer, std::string where, LevelFileProblems& problems);

    bool Has(const char* key) const;
    /// Reports a required key that is missing; false then.
    bool Require(const char* key);
    /// Takes a key as known without reading it (one read elsewhere, as "prefab").
    void Known(const char* key) { asked_.insert(key); }

    void Flag(const char* key, bool& into);
    void Number(const char* key, float& into, float low, float high);
    void Whole(const char* key, int& into, int low, int high);
    /// [x, y, z], each from `low` to `high`.
    void Triple(const char* key, sb::Vec3& into, float low, float high);
    /// [x, y], each from `low` to `high`.
    void Pair(const char* key, sb::Vec2& into, float low, float high);
    /// [r, g, b], each from 0 to 1.
    void Tint(const char* key, sb::Color& into);
    /// One of the names, as text.
    template <class T>
    void Choice(const char* key, T& into, std::initializer_list<std::pair<const char*, T>> names) {
        Choice(key, into, std::vector<std::pair<const char*, T>>(names));
    }
    template <class T>
    void Choice(const char* key, T& into, const std::vector<std::pair<const char*, T>>& names) {
        const nlohmann::json* value = Given(key);
        if (!value) return;
        if (value->is_string()) {
            for (const auto& [name, choice] : names) {
                if (value->get_ref<const std::string&>() == name) {
                    into = choice;
                    return;
                }
            }
        }
        std::string list;
        for (const auto& [name, choice] : names) list += std::string(list.empty() ? "" : ", ") + '"' + name + '"';
        Wrong(key, *value, "one of " + list);
    }

    /// A problem of the object as a whole.
    void Problem(const std::string& what) { problems_.At(pointer_, where_, what); }

    /// Reports the keys never asked for.
    void Finish();

    const std::string& Where() const { return where_; }
    const std::string& Pointer() const { return pointer_; }

private:
    const nlohmann::json* Given(const char* key);
    void Wrong(const char* key, const nlohmann::json& value, const std::string& wanted);
    bool ReadNumber(const char* key, const nlohmann::json& value, float& into, float low, float high,
                    const std::string& what);

    const nlohmann::json& object_;
    std::string pointer_, where_;
    LevelFileProblems& problems_;
    std::set<std::string> asked_;
};

/// A value as a designer wrote it, shortened: 3.5, "dusk", [1, 2], {...}.
std::string JsonText(const nlohmann::json& value);
/// A number as short as it can be written: 0.5, 12, 10000.
std::string ShortNumber(double value);
