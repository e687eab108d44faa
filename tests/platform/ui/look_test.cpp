/*
 * Checks how UI elements look: the opacity and fill they end up with, the order they are drawn in,
 * and the tweens that change them. Opacity set on a group is multiplied down through its children,
 * and the result shows both in the effective colour and in the draw list. Fades and fills are
 * tweens that belong to the component they change, so killing the tweens of that component ends
 * them, while killing those of its transform does not.
 */
#include <cmath>

#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace sb;

using LookTest = UiTest;

TEST_F(LookTest, GroupOpacityMultipliesIntoEveryChild) {
    UiRect& screen = Element("screen", {0, 0}, {1080, 1920});
    screen.Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& bar = ImageAt("bar", {0, 0}, {400, 40}, &screen.GetTransform());
    bar.color.a = 0.8f;
    CanvasGroup& barGroup = bar.Owner().AddComponent<CanvasGroup>();
    barGroup.SetAlpha(0.5f);
    Label& text = Element("text", {0, 0}, {400, 40}, &bar.GetTransform()).Owner().AddComponent<Label>();
    text.text = "LEVEL 4";
    Image& own = ImageAt("own", {0, 0}, {10, 10}, &bar.GetTransform());
    own.Owner().AddComponent<CanvasGroup>().ignoreParentGroups = true;

    // The bar's own 0.8 is multiplied by its group's 0.5 and the screen's 0.5, which gives 0.2.
    // The text has a full alpha of its own, so the two groups leave it at 0.25.
    EXPECT_FLOAT_EQ(bar.EffectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(text.EffectiveColor().a, 0.25f);
    EXPECT_FLOAT_EQ(own.EffectiveColor().a, 1) << "a group that ignores its parents starts afresh";
    barGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(text.EffectiveColor().a, 0.5f) << "a disabled group counts for nothing";

    std::vector<UiDrawItem> list;
    world.System<UiSystem>().CollectDrawList(list);
    // The screen itself has no graphic, so the list holds the bar, the text and the last image.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].graphic, &bar) << "parents draw before their children";
    EXPECT_EQ(list[1].graphic, &text);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.5f);
    // The bar is centred on the 1080 × 1920 screen: (1080 - 400) / 2 = 340 and (1920 - 40) / 2 =
    // 940.
    EXPECT_TRUE(SameRect(list[0].screenRect, {340, 940, 400, 40}));

    CanvasGroup& group = *screen.Owner().GetComponent<CanvasGroup>();
    LogCapture log;
    // Values outside 0 to 1 are clamped rather than refused. The alpha is already 0 when the NaN
    // is written, and it must still be 0 afterwards.
    group.SetAlpha(1.5f);
    EXPECT_EQ(group.Alpha(), 1);
    group.SetAlpha(-0.25f);
    EXPECT_EQ(group.Alpha(), 0) << "an opacity of exactly 0 can be tested for";
    group.SetAlpha(NAN);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_TRUE(log.Contains("opacity is not a number"));
}

TEST_F(LookTest, FillAmountIsClampedWhenWritten) {
    Image& health = ImageAt("bossHealth", {0, 0}, {400, 40});
    health.type = ImageType::Filled;
    const struct {
        float from, change, expected;
    } cases[] = {{0.1f, -0.25f, 0}, {0.5f, 0.7f, 1}, {0.5f, -0.2f, 0.3f}, {1, -1, 0}};
    for (const auto& c : cases) {
        health.SetFillAmount(c.from);
        // Adding to the value read back works because the stored amount is already clamped: 0.1 -
        // 0.25 is kept as 0 and 0.5 + 0.7 as 1, so no excess carries over into the next change.
        health.SetFillAmount(health.FillAmount() + c.change);
        EXPECT_FLOAT_EQ(health.FillAmount(), c.expected) << c.from << " + " << c.change;
    }
    LogCapture log;
    health.SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(health.FillAmount(), 0);
    EXPECT_TRUE(log.Contains("fill amount is not a number"));
}

TEST_F(LookTest, RealTimeFadeIgnoresTheTimeScaleAndItsCompletionUnlocksTheScreen) {
    world.Time().SetTimeScale(0.2f);
    UiRect& screen = Element("levelFailed", {0, 0}, {1080, 1920});
    CanvasGroup& failed = screen.Owner().AddComponent<CanvasGroup>();
    failed.SetAlpha(0);
    failed.interactable = false;
    int clicks = 0;
    ButtonAt("retry", {0, 0}, {300, 120}, clicks, &screen.GetTransform());
    CanvasGroup& hud = Element("hud", {0, 0}, {1080, 1920}).Owner().AddComponent<CanvasGroup>();

    // The screen becomes operable in the completion callback, so taps count from the end of the
    // fade. The fade needs 0.1 s of real time, or six frames; the one on the hud needs 0.5 s at
    // this time scale.
    Tween fade = FadeTo(failed, 1, 0.1f).SetRealTime().OnComplete([&] { failed.interactable = true; });
    Tween scaled = FadeTo(hud, 0, 0.1f);
    Frames(1);
    EXPECT_EQ(KillTweens(screen.GetTransform()), 0) << "the fade is the group's, not its transform's";
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 0) << "the screen cannot be operated during its fade-in";
    EXPECT_GT(failed.Alpha(), 0);
    Frames(5);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(failed.Alpha(), 1.0f) << "ends exactly on its end value";
    EXPECT_TRUE(failed.interactable);
    EXPECT_TRUE(scaled.IsActive()) << "a fade on game time is slowed by the time scale";
    EXPECT_GT(hud.Alpha(), 0.5f);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The hud's fade is still under way, so it is the one tween counted here.
    EXPECT_EQ(KillTweens(hud), 1);
}

TEST_F(LookTest, GraphicFadesAndFillsAreTweensOfTheirComponent) {
    Image& title = ImageAt("bossTitle", {0, 0}, {400, 100});
    title.color = {1, 0.5f, 0.25f, 0};
    Label& money = Element("money", {0, -200}, {400, 100}).Owner().AddComponent<Label>();
    Image& health = ImageAt("bossHealth", {0, 200}, {400, 40});
    FadeTo(title, 1, 0.3f);
    // The delay counts on top of the length, so this fade ends at 0.3 s, together with the
    // title's. The 32 frames run below cover both.
    FadeTo(money, 0, 0.2f).SetDelay(0.1f);
    FillTo(health, 2, 0.2f);
    Frames(2);
    // This write lands while the fill is running; the tween goes on writing and still ends at its
    // own end value.
    health.SetFillAmount(0.5f);
    Frames(30);
    EXPECT_EQ(title.color, (Color{1, 0.5f, 0.25f, 1})) << "only the alpha moves";
    EXPECT_EQ(money.color.a, 0);
    EXPECT_EQ(health.FillAmount(), 1) << "a fill to past full ends full";

    // The fill and the fade change different values of the same image, yet one call ends both. The
    // earlier fill has finished and is not counted.
    Tween drain = FillTo(health, 0, 1);
    Tween fadeOut = FadeTo(health, 0, 1);
    EXPECT_EQ(KillTweens(health), 2);
    EXPECT_FALSE(drain.IsActive() || fadeOut.IsActive());
}
