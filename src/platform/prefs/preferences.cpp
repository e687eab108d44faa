/*
 * Keeps the preferences as a map in memory and writes the whole map out when it changes. The
 * constructor fills the map from the storage, or tries to move unusable content aside and starts
 * empty. Setters check key and value first, then go through Put, which skips the write when the
 * value is unchanged and the last write succeeded. Writes end in Persist, which refuses while
 * readOnly_ is set and records in unsaved_ whether memory is ahead of the storage.
 */
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_format.h"
#include "platform/prefs/prefs_log.h"
#include "platform/prefs/utf8.h"

namespace sb {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored integers are 32-bit");

namespace {

// The last argument makes dump escape non-ASCII characters, so log lines stay plain ASCII. dump
// throws on invalid UTF-8, so callers run AcceptKey on the key first.
std::string Quoted(std::string_view key) { return nlohmann::json(std::string(key)).dump(-1, ' ', true); }

// Keys reach the JSON writer, which accepts only UTF-8; refusing here keeps bad input out of the file.
bool AcceptKey(std::string_view key) {
    if (key.empty()) {
        LogPrefs("refused to set a value under an empty key");
        return false;
    }
    if (!IsValidUtf8(key)) {
        LogPrefs("refused to set a value under a key that is not valid UTF-8: " + ToValidUtf8(key));
        return false;
    }
    return true;
}

// Bitwise for floats, so that writing -0 over 0 is not skipped as "unchanged".
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

// Null both for a missing key and for a value of another kind, so the getters need one test for
// either: GetInt on a key holding the float 2.5 returns def.
template <typename T>
const T* Find(const PrefMap& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PrefsStorage> storage) : storage_(std::move(storage)) {
    StoredText stored = storage_->Load();
    std::string problem;
    if (stored.state == StoredText::State::Missing) return;
    if (stored.state == StoredText::State::NotAFile) {
        // A path named by mistake (a folder, /dev/null): moving it aside or renaming over it would
        // damage what is there.
        readOnly_ = true;
        LogPrefs(storage_->Where() + " is " + stored.error +
                 "; it is left alone and preferences are not saved this run");
        return;
    }
    if (stored.state == StoredText::State::Unreadable) {
        problem = "cannot be read: " + stored.error;
    } else if (!ParsePrefs(stored.text, values_, problem)) {
        problem = "is not a valid preference store: " + problem;
    } else {
        return;
    }
    // values_ is empty here: an unreadable store never filled it, and ParsePrefs clears it on
    // failure.
    const std::string where = storage_->Where();
    if (auto aside = storage_->SetAside()) {
        LogPrefs(where + " " + problem + "; moved it to " + *aside + " and started with empty preferences");
    } else {
        // Writing now would destroy the only copy: run on in memory instead.
        readOnly_ = true;
        LogPrefs(where + " " + problem + "; it could not be moved aside, so preferences are not saved this run");
    }
}

int Preferences::GetInt(std::string_view key, int def) const {
    const auto* value = Find<std::int32_t>(values_, key);
    return value ? *value : def;
}

float Preferences::GetFloat(std::string_view key, float def) const {
    const auto* value = Find<float>(values_, key);
    return value ? *value : def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) const {
    const auto* value = Find<std::string>(values_, key);
    return value ? *value : std::string(def);
}

bool Preferences::SetInt(std::string_view key, int value) {
    if (!AcceptKey(key)) return false;
    return Put(key, static_cast<std::int32_t>(value));
}

bool Preferences::SetFloat(std::string_view key, float value) {
    if (!AcceptKey(key)) return false;
    if (!std::isfinite(value)) {
        LogPrefs("refused to set " + Quoted(key) + " to " +
                 (std::isnan(value) ? "NaN"
                  : value > 0       ? "+inf"
                                    : "-inf") +
                 ": only finite floats are stored");
        return false;
    }
    return Put(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey(key)) return false;
    if (!IsValidUtf8(value)) {
        LogPrefs("refused to set " + Quoted(key) + ": the text is not valid UTF-8");
        return false;
    }
    return Put(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // A missing key needs no write unless an earlier one failed; then this tries again, so true
    // means the storage has caught up.
    if (it == values_.end()) return !unsaved_ || Persist();
    values_.erase(it);
    return Persist();
}

bool Preferences::DeleteAll() {
    values_.clear();
    return Persist();
}

bool Preferences::Save() { return Persist(); }

std::string Preferences::ToText() const { return SerialisePrefs(values_); }

bool Preferences::Put(std::string_view key, PrefValue value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (SameValue(it->second, value)) {
        // After a failed write an equal value may exist only in memory. Setting 5 over 5 normally
        // writes nothing, but while unsaved_ is set it goes on to Persist.
        if (!unsaved_) return true;
    } else {
        it->second = std::move(value);
    }
    return Persist();
}

bool Preferences::Persist() {
    if (readOnly_) {
        LogPrefs("not saving over " + storage_->Where() + ", which could not be moved aside");
        // Keeps later sets of an equal value from returning true early in Put: they come back here
        // and report false too.
        unsaved_ = true;
        return false;
    }
    // Store gets the full text of the map, so one success also carries the earlier changes that
    // failed to write.
    unsaved_ = !storage_->Store(ToText());
    return !unsaved_;
}

}  // namespace sb
