/*
 * Finds the line on which each value of a JSON text stands, so that problems can name it. Scanner
 * walks the text once, with Value, Members and Elements calling each other as the nesting goes,
 * all moving one shared position and line count. It fills a table from pointer to line, plus a
 * list of repeated keys. Of then looks a pointer up, falling back to the values around it. The
 * walk checks no syntax, so the text must already have parsed as JSON.
 */
#include "content/level_file_lines.h"

namespace {

// Pointers of up to three steps are recorded: "/objects/6/end" has a line, "/objects/6/end/0" does
// not and is answered with that of "/objects/6/end".
constexpr int kDeepest = 3;

// A walk over text that is known to be JSON: each value's pointer and the line it starts on.
class Scanner {
public:
    Scanner(std::string_view text, LevelFileLines& out) : text_(text), out_(out) {}

    void Value(const std::string& pointer, int depth) {
        Skip();
        if (at_ >= text_.size()) return;
        const char c = text_[at_];
        if (c == '{') {
            Members(pointer, depth);
        } else if (c == '[') {
            Elements(pointer, depth);
        } else if (c == '"') {
            String();
        } else {
            while (at_ < text_.size() && !Ends(text_[at_])) ++at_;
        }
    }

private:
    static bool Ends(char c) {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    // The one place that counts lines. That is enough, because valid JSON has no raw line break
    // inside a string.
    void Skip() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
            if (text_[at_] == '\n') ++line_;
            ++at_;
        }
    }

    // The raw text between the quotes (escapes left as written: a key with one is unknown anyway).
    std::string String() {
        std::string s;
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Takes the backslash here and the sign after it below, so an escaped quote does not
            // end the string.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) s += text_[at_++];
            s += text_[at_++];
        }
        ++at_;
        return s;
    }

    void Record(const std::string& pointer, int line, int depth, bool member) {
        if (depth >= kDeepest) return;
        // Only object keys can repeat; array indexes are unique by construction. The check must
        // precede the write below, after which every pointer would look repeated. The later line
        // replaces the earlier one.
        if (member && out_.at.count(pointer)) out_.repeated.emplace_back(pointer, line);
        out_.at[pointer] = line;
    }

    void Members(const std::string& pointer, int depth) {
        ++at_;
        Skip();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return;
        }
        while (at_ < text_.size()) {
            Skip();
            // Taken before the key is read: a member is recorded at its key, even if its value
            // starts on a later line.
            const int keyLine = line_;
            const std::string child = pointer + "/" + String();
            Skip();
            ++at_;  // the colon
            Record(child, keyLine, depth, true);
            Value(child, depth + 1);
            Skip();
            // Steps past the sign in either case: a comma leads to the next member, the closing
            // brace ends the object.
            if (at_ < text_.size() && text_[at_++] == ',') continue;
            return;
        }
    }

    void Elements(const std::string& pointer, int depth) {
        ++at_;
        Skip();
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return;
        }
        for (size_t i = 0; at_ < text_.size(); ++i) {
            Skip();
            const std::string child = pointer + "/" + std::to_string(i);
            Record(child, line_, depth, false);
            Value(child, depth + 1);
            Skip();
            if (at_ < text_.size() && text_[at_++] == ',') continue;
            return;
        }
    }

    std::string_view text_;
    LevelFileLines& out_;
    size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

// Cuts one step off the end until a recorded pointer is found: "/objects/6/end/1", then
// "/objects/6/end". The last try is the empty pointer, the whole file; 0 means that not even this
// one is recorded.
int LevelFileLines::Of(const std::string& pointer) const {
    for (std::string p = pointer;;) {
        if (const auto found = at.find(p); found != at.end()) return found->second;
        const size_t slash = p.rfind('/');
        if (slash == std::string::npos) return 0;
        p.resize(slash);
    }
}

LevelFileLines ScanLevelFileLines(std::string_view text) {
    LevelFileLines lines;
    // The whole file's value is where its first sign stands.
    const size_t first = text.find_first_not_of(" \t\r\n");
    lines.at[""] = PlaceOf(text, first == std::string_view::npos ? 0 : first).line;
    Scanner(text, lines).Value("", 0);
    return lines;
}

TextPlace PlaceOf(std::string_view text, size_t offset) {
    TextPlace place;
    // Counts only the signs before `offset`, so a line break belongs to the line it ends. In
    // "a\nb" offset 2 is the first column of the second line. An offset past the end gives the
    // place of the end.
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}
