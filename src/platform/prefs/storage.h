#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

/// What a backend found where the store is kept.
struct StoredText {
    enum class State {
        Missing,     ///< nothing stored yet: an empty store, no message
        Present,     ///< `text` holds the stored bytes, unchecked
        Unreadable,  ///< something is there but could not be read; `error` says why
        NotAFile,    ///< a folder or a device is in the store's place: it is never moved or written
    };
    State state = State::Missing;
    std::string text;
    std::string error;
};

/// Where the serialised preferences live. Backends move bytes; Preferences owns the format.
class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;

    /// Reads what is stored (and tidies up after an interrupted write, where that applies).
    virtual StoredText Load() = 0;

    /// Replaces the stored text as one step: afterwards either the old or the new text is there,
    /// never a mix. Failures are logged with the place and the cause; returns false then.
    virtual bool Store(std::string_view text) = 0;

    /// Moves unusable stored content out of the way, bytes untouched, so the next Store starts fresh
    /// without destroying it. Returns where it went, or nothing (logged) when it could not be moved.
    virtual std::optional<std::string> SetAside() = 0;

    /// Names the place for messages: a path, a browser storage key, "memory".
    virtual std::string Where() const = 0;
};

/// An in-memory store, starting empty (as if nothing was ever saved).
std::unique_ptr<PrefsStorage> MakeMemoryStorage();
/// An in-memory store starting from `text`, as if it had been read from a file.
std::unique_ptr<PrefsStorage> MakeMemoryStorage(std::string text);

/// A file at any path (the headless runner's --prefs FILE), written atomically next to itself
/// (next to its target, when it is a symbolic link).
std::unique_ptr<PrefsStorage> MakeFileStorage(std::filesystem::path file);

}  // namespace sb
