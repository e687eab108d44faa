/*
 * Implements the store over an optional string, so a stored empty text stays distinct from nothing
 * stored.
 */
#include "platform/prefs/memory_storage.h"

namespace sb {

StoredText MemoryStorage::Load() {
    if (!text_) return {};
    return {StoredText::State::Present, *text_, {}};
}

bool MemoryStorage::Store(std::string_view text) {
    text_ = std::string(text);
    return true;
}

std::optional<std::string> MemoryStorage::SetAside() {
    if (text_) asides_.push_back(std::move(*text_));
    // Moving the string out leaves the optional engaged; without this reset Load would still
    // report a text as present.
    text_.reset();
    return "memory (set-aside text " + std::to_string(asides_.size()) + ")";
}

std::unique_ptr<PrefsStorage> MakeMemoryStorage() { return std::make_unique<MemoryStorage>(); }

std::unique_ptr<PrefsStorage> MakeMemoryStorage(std::string text) {
    return std::make_unique<MemoryStorage>(std::move(text));
}

}  // namespace sb
