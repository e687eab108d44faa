#pragma once

#include <functional>

namespace sb {

/// Something that finishes on a later frame, such as an additive scene load. Routines can wait on it.
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    /// Runs `callback` when the operation finishes, or at once if it has.
    void OnDone(std::function<void()> callback);
    void Finish();

private:
    bool done_ = false;
    std::function<void()> onDone_;
};

}  // namespace sb
