#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/services/analytics_event.h"

namespace sb {

/// The social network's app-events SDK as the game sees it. Our backend sends nothing anywhere:
/// each call that records something is written at once as one analytics event (sdk "social").
class SocialAppEvents {
public:
    /// The process-wide SDK; its state outlives scene loads.
    static SocialAppEvents& Get();

    bool IsInitialized() const { return initialized_; }

    /// Starts the SDK. Nothing needs waiting for, so it finishes inside the call: IsInitialized()
    /// is true (unless a test made it fail) and `onInitialized` runs before Init returns. Called
    /// again once initialised, it only runs the new callback. `onHideGame` is kept; this backend
    /// never covers the game, so it is never called.
    void Init(std::function<void()> onInitialized = {}, std::function<void(bool isGameShown)> onHideGame = {});

    /// Records an app launch (event "activate_app").
    void ActivateApp();
    /// An app event with an optional value and parameters.
    void LogAppEvent(std::string_view name, std::optional<float> value = std::nullopt,
                     const AnalyticsParams& params = {});
    /// A purchase of `amount` in `currency` (event "purchase").
    void LogPurchase(float amount, std::string_view currency, const AnalyticsParams& params = {});

    /// Test hook: while set, Init leaves the SDK uninitialised (its callback still runs, and sees
    /// IsInitialized() false), as when the network or the configuration is missing.
    void SetInitFails(bool fails) { initFails_ = fails; }

    /// Back to a fresh process: not initialised, no callbacks kept, Init succeeds.
    void Reset();

private:
    // Calls before initialisation are refused with a log line, as the SDK cannot send them.
    bool Ready(std::string_view call, std::string_view name) const;

    bool initialized_ = false;
    bool initFails_ = false;
    std::function<void(bool)> onHideGame_;
};

}  // namespace sb
