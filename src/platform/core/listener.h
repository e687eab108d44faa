#pragma once

#include <functional>
#include <memory>

namespace sb {

/// The one listener of a notice (the headless runner's lines hang on these). Telling it keeps the
/// function alive for the call, so a listener may replace or remove itself while it runs; a tell
/// costs no allocation.
template <class... Args>
class Listener {
public:
    /// An empty function removes the listener.
    void Set(std::function<void(Args...)> listener) {
        listener_ = listener ? std::make_shared<const std::function<void(Args...)>>(std::move(listener)) : nullptr;
    }
    explicit operator bool() const { return listener_ != nullptr; }
    void Tell(Args... args) const {
        if (const auto keep = listener_) (*keep)(args...);
    }

private:
    std::shared_ptr<const std::function<void(Args...)>> listener_;
};

}  // namespace sb
