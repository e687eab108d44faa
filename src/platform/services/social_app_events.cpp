/*
 * Turns the game's calls to the social SDK into analytics events that are written at once. Init
 * sets the flag that Ready checks before each event; a call made too early is logged and dropped,
 * not queued for later.
 */
#include "platform/services/social_app_events.h"

#include <string>

#include "platform/core/log.h"
#include "platform/services/analytics.h"

namespace sb {

SocialAppEvents& SocialAppEvents::Get() {
    static SocialAppEvents sdk;
    return sdk;
}

void SocialAppEvents::Init(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
    // A later Init without this callback keeps the one given before.
    if (onHideGame) onHideGame_ = std::move(onHideGame);
    // The failure switch only stops the step to initialised; an SDK that is already initialised
    // stays so.
    if (!initialized_ && !initFails_) initialized_ = true;
    // Runs last, so the callback sees the outcome through IsInitialized().
    if (onInitialized) onInitialized();
}

bool SocialAppEvents::Ready(std::string_view call, std::string_view name) const {
    if (initialized_) return true;
    Log("analytics: social SDK " + std::string(call) + " \"" + std::string(name) +
        "\" before the SDK was initialised; not sent");
    return false;
}

void SocialAppEvents::ActivateApp() {
    if (!Ready("ActivateApp", kActivateAppEventName)) return;
    WriteAnalyticsEvent({AnalyticsSdk::Social, std::string(kActivateAppEventName), std::nullopt, std::nullopt, {}});
}

void SocialAppEvents::LogAppEvent(std::string_view name, std::optional<float> value, const AnalyticsParams& params) {
    if (!Ready("LogAppEvent", name)) return;
    WriteAnalyticsEvent({AnalyticsSdk::Social, std::string(name), value, std::nullopt, params});
}

void SocialAppEvents::LogPurchase(float amount, std::string_view currency, const AnalyticsParams& params) {
    if (!Ready("LogPurchase", kPurchaseEventName)) return;
    WriteAnalyticsEvent({AnalyticsSdk::Social, std::string(kPurchaseEventName), amount, std::string(currency), params});
}

void SocialAppEvents::Reset() {
    initialized_ = false;
    initFails_ = false;
    onHideGame_ = {};
}

}  // namespace sb
