#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"

/// Reports the game's use to the two analytics SDKs: the social SDK's start-up and game start when
/// the component is created, and level start and finish from the menus. The names below are the
/// event names the reports may use; only GAME_START, LEVEL_STARTED and LEVEL_ACHIEVED are sent.
class AnalyticsService : public sb::ComponentOf<AnalyticsService> {
public:
    // Two names keep their old spelling (REVIVIAL_SCENE, CHARACTED_PURCHASED) and two values differ
    // from their names: dashboards already count them under these.
    static constexpr const char* MENU_SCENE = "menu_scene";
    static constexpr const char* GAME_OVER_SCENE = "game_over_scene";
    static constexpr const char* GAME_PLAY_SCENE = "game_play_scene";
    static constexpr const char* PAUSE_SCENE = "pause_scene";
    static constexpr const char* REVIVIAL_SCENE = "revival_scene";
    static constexpr const char* PURCHASE_SCENE = "purchase_scene";
    static constexpr const char* AD_REMOVE_PURCHASED = "ad_remove_purchased";
    static constexpr const char* RATE_OFFERED = "rate_offered";
    static constexpr const char* CHARACTER_UNLOCK_OFFERED = "character_unlock_offered";
    static constexpr const char* CHARACTER_UNLOCK_OFFER_TAKEN = "character_unlocked";
    static constexpr const char* FREE_GIFT_OFFERED = "free_gift_offered";
    static constexpr const char* FREE_GIFT_TAKEN = "free_gift_taken";
    static constexpr const char* COIN_VIDEO_OFFERED_FROM_GAMEOVER = "coin_video_offered_from_gameover";
    static constexpr const char* COIN_VIDEO_TAKEN_FROM_GAMEOVER = "coin_video_taken_from_gameover";
    static constexpr const char* RATE_CLICKED = "rate_clicked";
    static constexpr const char* CHARACTED_PURCHASED = "character_purchased";
    static constexpr const char* SHARE_BUTTON_CLICKED = "share_button_clicked";
    static constexpr const char* COIN_VIDEO_OFFERED_FROM_PURCHASE_PAGE = "coin_video_offered_from_purchase_page";
    static constexpr const char* COIN_VIDEO_TAKEN_FROM_PURCHASE_PAGE = "coin_video_taken_from_purchase_page";
    static constexpr const char* FB_LIKE_OFFERED = "fb_like_offered";
    static constexpr const char* FB_LIKE_CLICKED = "fb_like_clicked";
    static constexpr const char* BANNER_SHOWN = "banner_shown";
    static constexpr const char* LEVEL_ACHIEVED = "level_finish";
    static constexpr const char* LEVEL_STARTED = "level_start";
    static constexpr const char* GAME_START = "game_start";
    static constexpr const char* AD_SHOWN_INTERSTITIAL = "ad_shown_interstitial";
    static constexpr const char* OMC_SHOWN = "omc_shown";

    /// Records an app launch when the social SDK is up already (a reload); else starts it, and
    /// InitCallback follows.
    void OnCreate() override;

    /// The social SDK finished starting: on success an app launch and "game_start", on failure a
    /// log line and nothing sent.
    static void InitCallback();
    /// The social SDK covers or uncovers the game; the game has nothing to pause.
    static void OnHideGame(bool isGameShown);

    /// Logs "level_start N" and sends the mobile event "level_start" with "level" = N at once.
    static void LevelStart(int levelIndex);
    /// Logs "level_finish N" and sends the mobile event "level_finish" with "level" = N at once.
    static void LevelFinish(int levelIndex);
    /// Kept for callers that report progress; nothing is sent.
    static void LevelProgress(int levelIndex);
    /// A social app event by that name, only once the social SDK is up.
    static void Report(std::string_view sceneName);
    /// Social "fb_mobile_level_achieved" with "fb_level".
    static void LogAchievedLevelEvent(std::string_view level);
    /// Social "fb_mobile_initiated_checkout" valued at the price, with the content, count, payment
    /// flag (1 or 0) and currency.
    static void LogInitiatedCheckoutEvent(std::string_view contentId, std::string_view contentType, int numItems,
                                          bool paymentInfoAvailable, std::string_view currency, double totalPrice);
    /// A social purchase of `price` in `currency`, with the count, content and currency.
    static void LogPurchasedEvent(int numItems, std::string_view contentType, std::string_view contentId,
                                  std::string_view currency, double price);
};
