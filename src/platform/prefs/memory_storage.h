#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/storage.h"

namespace sb {

/// Keeps the stored text in memory: the default store, and the one tests look into.
class MemoryStorage final : public PrefsStorage {
public:
    MemoryStorage() = default;
    explicit MemoryStorage(std::string text) : text_(std::move(text)) {}

    StoredText Load() override;
    bool Store(std::string_view text) override;
    std::optional<std::string> SetAside() override;
    std::string Where() const override { return "memory"; }

    /// The stored text; nothing when empty or set aside.
    const std::optional<std::string>& Text() const { return text_; }
    /// Every text set aside as unusable, oldest first.
    const std::vector<std::string>& SetAsideTexts() const { return asides_; }

private:
    std::optional<std::string> text_;
    std::vector<std::string> asides_;
};

}  // namespace sb
