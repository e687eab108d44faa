/*
 * Sends the game's events to two analytics clients along separate paths. Level start and finish go
 * through SendLevelEvent to the mobile client and do not depend on OnCreate. The social path
 * begins in OnCreate, which activates the app at once or hands Init two callbacks and leaves the
 * activation to InitCallback. The reporting methods are static and the class holds no state, so
 * they can be called without an instance.
 */
#include "services/analytics_service.h"

#include <string>

#include "platform/core/log.h"
#include "platform/services/mobile_analytics.h"
#include "platform/services/social_app_events.h"

namespace {

// A level report goes out at once: a player who closes the app after a level still counts.
void SendLevelEvent(const char* name, int levelIndex) {
    sb::Log(std::string(name) + " " + std::to_string(levelIndex));
    sb::MobileAnalytics& client = sb::MobileAnalytics::SharedClient();
    client.ReportEvent(name, sb::AnalyticsParams{{"level", levelIndex}});
    // Must follow ReportEvent, so that the event just reported is in the buffer being sent.
    client.SendBufferedEvents();
}

}  // namespace

void AnalyticsService::OnCreate() {
    sb::SocialAppEvents& social = sb::SocialAppEvents::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
        // Leaves out GAME_START: a reload with the SDK already up adds an activation but no second
        // game start.
        return;
    }
    // Both lambdas capture nothing and call static methods, so a callback that comes after this
    // component is gone touches no dead object.
    social.Init([] { InitCallback(); }, [](bool isGameShown) { OnHideGame(isGameShown); });
}

void AnalyticsService::InitCallback() {
    sb::SocialAppEvents& social = sb::SocialAppEvents::Get();
    // The callback alone does not mean success, so the state is asked for again before anything is
    // sent.
    if (!social.IsInitialized()) {
        sb::Log("AnalyticsService: the social SDK failed to initialise");
        return;
    }
    social.ActivateApp();
    social.LogAppEvent(GAME_START);
}

void AnalyticsService::OnHideGame(bool /*isGameShown*/) {}

void AnalyticsService::LevelStart(int levelIndex) { SendLevelEvent(LEVEL_STARTED, levelIndex); }

void AnalyticsService::LevelFinish(int levelIndex) { SendLevelEvent(LEVEL_ACHIEVED, levelIndex); }

void AnalyticsService::LevelProgress(int /*levelIndex*/) {}

// The name goes out as given, without a check against the constants; before the SDK is up it is
// dropped here, not queued.
void AnalyticsService::Report(std::string_view sceneName) {
    sb::SocialAppEvents& social = sb::SocialAppEvents::Get();
    if (social.IsInitialized()) social.LogAppEvent(sceneName);
}

void AnalyticsService::LogAchievedLevelEvent(std::string_view level) {
    // std::nullopt leaves the event without a value, and the level travels as text.
    sb::SocialAppEvents::Get().LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                                           sb::AnalyticsParams{{"fb_level", std::string(level)}});
}

void AnalyticsService::LogInitiatedCheckoutEvent(std::string_view contentId, std::string_view contentType, int numItems,
                                                 bool paymentInfoAvailable, std::string_view currency,
                                                 double totalPrice) {
    sb::SocialAppEvents::Get().LogAppEvent("fb_mobile_initiated_checkout", static_cast<float>(totalPrice),
                                           sb::AnalyticsParams{
                                               {"fb_content_id", std::string(contentId)},
                                               {"fb_content_type", std::string(contentType)},
                                               {"fb_num_items", numItems},
                                               {"fb_payment_info_available", paymentInfoAvailable ? 1 : 0},
                                               {"fb_currency", std::string(currency)},
                                           });
}

void AnalyticsService::LogPurchasedEvent(int numItems, std::string_view contentType, std::string_view contentId,
                                         std::string_view currency, double price) {
    // The currency is passed twice, as the purchase's own argument and again among the parameters.
    sb::SocialAppEvents::Get().LogPurchase(static_cast<float>(price), currency,
                                           sb::AnalyticsParams{
                                               {"fb_num_items", numItems},
                                               {"fb_content_type", std::string(contentType)},
                                               {"fb_content_id", std::string(contentId)},
                                               {"fb_currency", std::string(currency)},
                                           });
}
