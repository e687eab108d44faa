/*
 * Gathers level files, from a folder or from those built into the program, and turns each text
 * into a layout with the reasons it cannot be played. ReadLevelFiles collects the texts;
 * ReadLevelText takes each through a syntax check, a parse, a scan for line numbers, the reading
 * of its values and last the rules of level_layout, which run when nothing before them found a
 * problem. Problems are placed by JSON pointer, which the line scan turns into a line. Which
 * folder is in use is state shared by the whole program, set by UseLevelFolder and consulted at
 * each ReadLevelFiles.
 */
#include "content/level_files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content/level_file_embedded.h"
#include "content/level_file_fields.h"
#include "content/level_file_lines.h"
#include "content/level_file_objects.h"

namespace {

using Json = nlohmann::json;

// A static within a function is built on first use, so the setting can be reached whatever order
// the program's globals start up in. It begins as nothing, which means the built-in files.
std::optional<std::string>& Folder() {
    static std::optional<std::string> folder;
    return folder;
}

// Hears nothing but the first syntax error, with where it is: the web build has no exceptions, so
// nlohmann's own parser must never be asked to throw one.
struct SyntaxCheck : nlohmann::json_sax<Json> {
    // True tells the parser to carry on. The values heard here are dropped; ReadLevelText parses
    // the text again to keep them.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse and makes sax_parse return false. With position 20 and a
    // token of 4 characters the error starts at 16; a token longer than the position gives 0, as
    // the unsigned subtraction would otherwise wrap round.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
        // The position is past the token that went wrong; its start is where a designer looks.
        at = position >= token.size() ? position - token.size() : 0;
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." loses
        // its prefix; the place is given in the file's own terms.
        message = ex.what();
        // The first ": " is the one after the parser's own line and column, so what stays is
        // "syntax error ...". A message without one is kept whole.
        if (const size_t colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
        return false;
    }
    size_t at = 0;
    std::string message;
};

// A path of the wrong kind or length is one problem and adds no points; otherwise the points are
// checked one by one.
void ReadPath(const Json& path, LevelLayout& layout, LevelFileProblems& problems) {
    if (!path.is_array() || path.size() < 2 || path.size() > 256) {
        problems.At("/path", "path", JsonText(path) + " is not a list of 2 to 256 control points, each [x, y, z]");
        return;
    }
    for (size_t i = 0; i < path.size(); ++i) {
        // LevelFileFields reads members by key, and a point is a bare list, so it is wrapped as
        // {"point": [x, y, z]}. The pointer passed along is still the point's own, "/path/2" for
        // the third, so problems land on its line.
        Json holder = {{"point", path[i]}};
        LevelFileFields point(holder, "/path/" + std::to_string(i), "path point " + std::to_string(i + 1), problems);
        sb::Vec3 at;
        point.Triple("point", at, -kLevelExtent, kLevelExtent);
        // Added even if its values were refused, so that positions in the layout's path stay in
        // step with the file's.
        layout.path.push_back(at);
    }
}

// Goes through the level's top-level keys. "name" and "objects" are taken from the JSON directly
// and so are declared with Known, and Finish has to wait until all keys have been dealt with.
void ReadLevel(const Json& level, LevelFileRead& read, LevelFileProblems& problems,
               std::map<std::string, LevelFileEntry>& entries) {
    LevelLayout& layout = read.layout;
    LevelFileFields top(level, "", "", problems);
    const std::string stem = std::filesystem::path(read.file).stem().string();
    // A level without a name goes by its file's: "03-boss-yard.json" gives "03-boss-yard".
    layout.name = stem;
    if (top.Has("name")) {
        top.Known("name");
        // Indexing a const nlohmann object needs the key to exist, so this must stay behind Has,
        // as the lookup of "path" stays behind Require.
        const Json& name = level["name"];
        if (name.is_string() && !name.get_ref<const std::string&>().empty())
            layout.name = name.get<std::string>();
        else
            problems.At("/name", "", "name " + JsonText(name) + " is not a name");
    }
    if (top.Require("look")) top.Choice("look", layout.night, {{"day", false}, {"night", true}});
    if (top.Require("parts")) top.Whole("parts", layout.segment, 1, 8);
    top.Flag("boss", layout.boss);
    if (top.Require("path")) ReadPath(level["path"], layout, problems);
    top.Known("objects");
    // A file may leave "objects" out; the level then has no checkpoints, and the rules report
    // that.
    if (top.Has("objects")) {
        const Json& objects = level["objects"];
        if (!objects.is_array())
            problems.At("/objects", "", "objects " + JsonText(objects) + " is not a list of objects");
        else
            for (size_t i = 0; i < objects.size(); ++i) ReadLevelObject(objects[i], i, layout, problems, entries);
    }
    top.Finish();
}

// Plain ASCII digits, with neither the locale nor the trouble std::isdigit has with negative
// chars.
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The checks' own words for other entries ("lies between jump zone 1 and ...") become the file's.
std::string InFileTerms(std::string what, const std::map<std::string, LevelFileEntry>& entries) {
    // A name counts when no further digit follows it: looking for "enemy 1" in "enemy 12" finds a
    // match, sees the 2 and moves on, so the twelfth enemy is not taken for the first.
    for (const auto& [entry, place] : entries) {
        if (!Digit(entry.back())) continue;
        for (size_t at = what.find(entry); at != std::string::npos; at = what.find(entry, at)) {
            const size_t end = at + entry.size();
            if (end < what.size() && Digit(what[end])) {
                at = end;
                continue;
            }
            what.replace(at, entry.size(), place.where);
            // Goes on after the inserted words, so the replacement is not itself searched for this
            // name.
            at += place.where.size();
        }
    }
    return what;
}

// The rules a level must keep to be played, each problem at the line of what it is about.
void CheckRules(const LevelLayout& layout, LevelFileProblems& problems,
                const std::map<std::string, LevelFileEntry>& entries) {
    // Called for each broken rule with the checks' name for the entry. Names noted while reading
    // lead to their object; the rest are matched to the file's own keys below.
    AddLayoutProblems(layout, [&](const std::string& entry, const std::string& rawWhat) {
        const std::string what = InFileTerms(rawWhat, entries);
        if (const auto found = entries.find(entry); found != entries.end()) {
            // "end (0, 0, 3) lies behind ..." is about the key "end": its line, where the object gives it.
            const std::string key = found->second.pointer + "/" + what.substr(0, what.find(' '));
            // A text that starts "player position ..." yields "player", which is no key, so that
            // problem goes to the line of the object.
            const bool given = problems.Lines().at.count(key) > 0;
            problems.At(given ? key : found->second.pointer, found->second.where, what);
        } else if (entry.rfind("path point ", 0) == 0) {
            // "path point " is 11 characters long, so the number starts there; "path point 3"
            // becomes "/path/2".
            problems.At("/path/" + std::to_string(std::atoi(entry.c_str() + 11) - 1), entry, what);
        } else if (entry == "segment") {
            // What the layout calls its segment is the key "parts" in the file.
            problems.At("/parts", "parts", what);
        } else if (entry == "path" || entry == "checkpoints" || entry == "boss") {
            // Checkpoints have no key of their own, as they are listed among the objects. "boss"
            // arrives here when no boss object was noted, and then means the top-level flag.
            problems.At(entry == "checkpoints" ? "/objects" : "/" + entry, entry, what);
        } else {
            problems.At("", entry, what);
        }
    });
}

// Something must come before the ending, so a file called just ".json" is passed over, and so is
// one ending in ".JSON".
bool EndsWithJson(const std::string& name) { return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0; }

}  // namespace

void UseLevelFolder(std::optional<std::string> folder) { Folder() = std::move(folder); }

const std::optional<std::string>& LevelFolder() { return Folder(); }

LevelFileRead ReadLevelText(std::string_view file, std::string_view text) {
    LevelFileRead read;
    read.file = std::string(file);
    SyntaxCheck check;
    if (!Json::sax_parse(text, &check)) {
        const TextPlace place = PlaceOf(text, check.at);
        read.problems.push_back(read.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
                                ": not JSON: " + check.message);
        return read;
    }
    // The false turns exceptions off; the syntax check above has already accepted this text, which
    // is also what ScanLevelFileLines requires.
    const Json level = Json::parse(text, nullptr, false);
    const LevelFileLines lines = ScanLevelFileLines(text);
    LevelFileProblems problems(read.file, lines);
    // The parsed object holds one value per key, so a key given twice can be seen in the line scan
    // alone. "/objects/6/end" is reported as "end".
    for (const auto& [pointer, line] : lines.repeated)
        problems.AtLine(line, "", pointer.substr(pointer.rfind('/') + 1) + " is given twice");
    std::map<std::string, LevelFileEntry> entries;
    if (!level.is_object())
        problems.AtLine(1, "", "the file holds " + JsonText(level) + ", not one object");
    else
        ReadLevel(level, read, problems, entries);
    // The rules need every value in place; a file with a value refused is told of that first.
    if (problems.All().empty()) CheckRules(read.layout, problems, entries);
    read.problems = std::move(problems.All());
    return read;
}

std::vector<LevelFileRead> ReadLevelFiles() {
    std::vector<LevelFileRead> files;
    if (!Folder()) {
        for (size_t i = 0; i < kEmbeddedLevelFileCount; ++i) {
            const EmbeddedLevelFile& file = kEmbeddedLevelFiles[i];
            files.push_back(
                ReadLevelText(file.name, std::string_view(reinterpret_cast<const char*>(file.data), file.size)));
        }
        return files;
    }
    std::error_code error;
    std::vector<std::string> names;
    // The error_code forms report failure without throwing. An error part of the way through ends
    // the loop too, and the names found so far are then dropped for the single entry below.
    for (std::filesystem::directory_iterator entry(*Folder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (EndsWithJson(name)) names.push_back(name);
    }
    if (error || names.empty()) {
        LevelFileRead unread;
        unread.file = *Folder();
        unread.problems.push_back(*Folder() + ": " +
                                  (error ? "cannot be read as a folder (" + error.message() + ")"
                                         : std::string("holds no level file (*.json)")));
        return {unread};
    }
    // A folder is listed in no set order. The names compare as text, so "10-a.json" comes before
    // "2-a.json" and numbers need their leading zeros.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Binary keeps the bytes as they are on disk, so the offsets behind lines and columns
        // match the file.
        std::ifstream in(std::filesystem::path(*Folder()) / name, std::ios::binary);
        std::stringstream text;
        // An empty file sets a fail flag on `text` and not on `in`, so it goes on to ReadLevelText
        // and is reported as not JSON.
        if (in.is_open()) text << in.rdbuf();
        if (!in.is_open() || in.bad()) {
            LevelFileRead unread;
            unread.file = name;
            unread.problems.push_back(name + ": cannot be read");
            files.push_back(std::move(unread));
            continue;
        }
        files.push_back(ReadLevelText(name, text.str()));
    }
    return files;
}
