#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_values.h"
#include "platform/prefs/storage.h"

namespace sb {

/// The persistent key-value store for progress and settings. Every change is written through to
/// its storage at once. A key holds one value of one kind (int, float or text); setting another kind
/// replaces it, and a get of the wrong kind returns the default. Keys are non-empty UTF-8.
class Preferences {
public:
    /// Opens what `storage` holds. Stored content that cannot be used is set aside (logged, kept
    /// intact) and the store starts empty; it is never written over.
    explicit Preferences(std::unique_ptr<PrefsStorage> storage);
    Preferences(Preferences&&) noexcept = default;
    Preferences& operator=(Preferences&&) noexcept = default;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // Each set returns true once the value is stored and written. A refused set (empty or non-UTF-8
    // key, non-finite float, non-UTF-8 text) logs why and keeps the old value. A failed write keeps
    // the new value in memory (it is written again with the next change or Save) and returns false.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    /// Removes one key (and writes); false only when the write failed.
    bool DeleteKey(std::string_view key);
    /// Removes every key (and writes); false only when the write failed.
    bool DeleteAll();
    /// Writes everything now; false (and logged) when it could not be written.
    bool Save();

    /// The text that Save writes.
    std::string ToText() const;
    /// The storage behind this store (tests look into it).
    PrefsStorage& Storage() const { return *storage_; }

private:
    bool Put(std::string_view key, PrefValue value);
    bool Persist();

    std::unique_ptr<PrefsStorage> storage_;
    PrefMap values_;
    bool unsaved_ = false;   // the last write failed: the next change writes even if nothing differs
    bool readOnly_ = false;  // unusable content could not be moved aside: never write over it
};

/// The process-wide store the game uses. Until UsePrefs picks another, an in-memory one
/// (tests never touch the player's folder by accident).
Preferences& Prefs();

/// Reopens Prefs() on `storage` (the desktop file, a --prefs file, a test's memory store);
/// nullptr means a fresh in-memory store. References to Prefs() stay valid.
void UsePrefs(std::unique_ptr<PrefsStorage> storage);

}  // namespace sb
