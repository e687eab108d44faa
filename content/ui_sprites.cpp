/*
 * Paints the interface's pictures from simple shapes and hands them out as one shared set. Each
 * builder fills a ScreenPaint canvas back to front, so a later fill covers an earlier one, and
 * ends in Make, which turns the canvas into a named sprite. Coordinates are pixels with y growing
 * upwards, and boxes are given by their half sizes. MakeUiSprites runs the builders, and
 * GameUiSprites keeps the result for the rest of the run.
 */
#include "content/ui_sprites.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/screen_paint.h"

namespace {

using Rgba = ScreenPaint::Rgba;
using namespace shapes2d;

constexpr Rgba kInk{22, 24, 38};
constexpr Rgba kWhite{250, 250, 252};
constexpr Rgba kGold{255, 196, 46};
constexpr Rgba kGoldDeep{214, 140, 20};
constexpr Rgba kGreen{76, 196, 96};
constexpr Rgba kRed{222, 52, 52};
constexpr Rgba kGrey{150, 156, 170};
constexpr Rgba kSteel{214, 222, 236};

// The image is finished before the name is moved into the sprite; the other way round, Finish
// would be given a moved-from string. The sprite's size is one unit per canvas pixel.
sb::Sprite Make(std::string name, const ScreenPaint& paint) {
    sb::Sprite sprite;
    sprite.image = paint.Finish(name);
    sprite.name = std::move(name);
    sprite.size = {static_cast<float>(paint.Width()), static_cast<float>(paint.Height())};
    return sprite;
}

// A disc with an ink rim, the base of every slot and dot.
ScreenPaint Disc(int size, Rgba fill, float rim) {
    ScreenPaint paint(size, size);
    // The ink stops one pixel short of the canvas edge. For size 96 and rim 7 the centre is 48,
    // the ink's radius 47 and the fill's 40.
    const float c = size / 2.0f;
    paint.Fill(Circle({c, c}, c - 1), kInk);
    paint.Fill(Circle({c, c}, c - 1 - rim), fill);
    return paint;
}

// A skull about `centre`, `r` its cranium's radius, in `color` with its eyes cut through to `under`.
void PaintSkull(ScreenPaint& paint, sb::Vec2 centre, float r, Rgba color, Rgba under) {
    // The cranium sits 0.15 r above the centre and the jaw reaches 1.15 r below it, so the skull
    // spans 1.15 r both ways: 23 pixels for r = 20.
    paint.Fill(Circle(centre + sb::Vec2{0, r * 0.15f}, r), color);
    paint.Fill(Box(centre + sb::Vec2{0, -r * 0.75f}, {r * 0.55f, r * 0.4f}, r * 0.15f), color);
    // Eyes, nose and tooth gaps are painted in `under`, not cut out of the canvas, so they look
    // like holes only if `under` is the colour the skull stands on.
    for (float side : {-1.0f, 1.0f}) paint.Fill(Circle(centre + sb::Vec2{side * r * 0.42f, 0}, r * 0.28f), under);
    paint.Fill(Polygon({centre + sb::Vec2{0, -r * 0.2f}, centre + sb::Vec2{-r * 0.13f, -r * 0.45f},
                        centre + sb::Vec2{r * 0.13f, -r * 0.45f}}),
               under);
    // The gaps run from the jaw's lower edge at -1.15 r up to -0.75 r, which stays below the nose
    // at -0.45 r.
    for (float x : {-0.22f, 0.0f, 0.22f})
        paint.Fill(Box(centre + sb::Vec2{r * x, -r * 0.95f}, {r * 0.04f, r * 0.2f}), under);
}

// `boss` wins over `done`: a beaten boss keeps its skull, and only the fill passed in tells it
// from one in progress.
sb::Sprite Slot(const char* name, Rgba fill, bool boss, bool done) {
    constexpr int kSize = 96;
    ScreenPaint paint = Disc(kSize, fill, 7);
    const sb::Vec2 c{kSize / 2.0f, kSize / 2.0f};
    if (boss) {
        PaintSkull(paint, c + sb::Vec2{0, 2}, 22, kWhite, fill);
    } else if (done) {
        // The tick's two strokes share the point (-6, -13) and one radius, so their round ends
        // join without a notch.
        paint.Fill(Capsule(c + sb::Vec2{-20, 2}, c + sb::Vec2{-6, -13}, 6), kWhite);
        paint.Fill(Capsule(c + sb::Vec2{-6, -13}, c + sb::Vec2{21, 16}, 6), kWhite);
    } else {
        paint.Fill(Circle(c, 15), kWhite);
    }
    return Make(name, paint);
}

sb::Sprite SlotAhead() {
    constexpr int kSize = 96;
    ScreenPaint paint = Disc(kSize, kGrey, 7);
    paint.Fill(Circle({kSize / 2.0f, kSize / 2.0f}, 9), {110, 114, 128});
    return Make("slot_ahead", paint);
}

sb::Sprite Coin() {
    constexpr int kSize = 64;
    ScreenPaint paint = Disc(kSize, kGoldDeep, 4);
    const sb::Vec2 c{kSize / 2.0f, kSize / 2.0f};
    paint.Fill(Circle(c, 21), kGold);
    paint.Fill(Star(c, 4, 15, 5, 45), kGoldDeep);
    return Make("coin", paint);
}

sb::Sprite SkullIcon() {
    constexpr int kSize = 64;
    ScreenPaint paint(kSize, kSize);
    const sb::Vec2 c{32, 34};
    // The ink first, a little larger, so the white reads over anything.
    paint.Fill(Circle(c + sb::Vec2{0, 3}, 24), kInk);
    // Cranium and jaw are backed separately. The cranium's ink has radius 24 against the white's
    // 20 about the same point, a rim of 4; the jaw's is 4 wider on each side.
    paint.Fill(Box(c + sb::Vec2{0, -15}, {15, 13}, 4), kInk);
    PaintSkull(paint, c, 20, kWhite, kInk);
    return Make("skull", paint);
}

sb::Sprite PartDot(bool done) {
    constexpr int kSize = 64;
    // The dot still to run is a translucent white over Disc's ink, so it comes out dimmer than the
    // solid gold one.
    ScreenPaint paint = Disc(kSize, done ? kGold : Rgba{255, 255, 255, 90}, 5);
    if (done) paint.Fill(Circle({24, 40}, 7), {255, 240, 190});
    return Make(done ? "part_dot_done" : "part_dot", paint);
}

sb::Sprite StarPlate() {
    constexpr int kSize = 96;
    ScreenPaint paint(kSize, kSize);
    paint.Fill(Circle({48, 48}, 46), {22, 24, 38, 170});
    paint.Fill(Outline(Circle({48, 48}, 43), 3), {255, 255, 255, 70});
    return Make("star_plate", paint);
}

// A four-point throwing star with a hole, steel on ink.
sb::Sprite BladeStar() {
    constexpr int kSize = 96;
    ScreenPaint paint(kSize, kSize);
    const sb::Vec2 c{48, 48};
    paint.Fill(Star(c, 4, 44, 14, 20), kInk);
    // The three stars share centre and angle, so their points line up; the radii 44 and 38 leave 6
    // pixels of ink at the tips.
    paint.Fill(Star(c, 4, 38, 10, 20), kSteel);
    paint.Fill(Star(c, 4, 24, 6, 20), kWhite);
    paint.Fill(Circle(c, 9), kInk);
    // Cutting comes last, since a later fill would close the hole again. The ink disc of radius 9
    // leaves a ring 4 wide around it.
    paint.Cut(Circle(c, 5));
    return Make("star", paint);
}

// A hand pointing up; `tap` lowers it onto the screen and rings the touch.
sb::Sprite Finger(bool tap) {
    constexpr int kSize = 128;
    ScreenPaint paint(kSize, kSize);
    const float drop = tap ? 8 : 0;
    const sb::Vec2 tip{64, 100 - drop};
    if (tap) {
        paint.Fill(Outline(Circle(tip, 24), 5), {255, 255, 255, 200});
        paint.Fill(Outline(Circle(tip, 24), 1.5f), kInk);
    }
    // Draws the whole hand at once, grown by `grow` on all sides. The full ink silhouette goes
    // down before any white; inking part by part would draw dark lines across the parts already
    // white.
    const auto hand = [&](float grow, Rgba color) {
        paint.Fill(Capsule(tip, tip - sb::Vec2{0, 44}, 11 + grow), color);
        paint.Fill(Box({70, 38 - drop}, {26 + grow, 26 + grow}, 14 + grow), color);
        for (float x : {80.0f, 92.0f}) paint.Fill(Capsule({x, 56 - drop}, {x, 44 - drop}, 8 + grow), color);
        paint.Fill(Capsule({44, 46 - drop}, {34, 60 - drop}, 8 + grow), color);
    };
    hand(5, kInk);
    hand(0, kWhite);
    return Make(tap ? "finger_tap" : "finger_up", paint);
}

// "BOSS" in square letters, five cells by seven.
void PaintBossWord(ScreenPaint& paint, sb::Vec2 origin, float cell, Rgba color) {
    static const char* const kGlyphs[3][7] = {
        {"1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."},
        {".111.", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."},
        {".1111", "1....", "1....", ".111.", "....1", "....1", "1111."},
    };
    // Indices into kGlyphs: B, O, then S twice.
    const int word[] = {0, 1, 2, 2};
    for (int letter = 0; letter < 4; ++letter) {
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (kGlyphs[word[letter]][row][col] != '1') continue;
                // A letter takes five columns and one of gap, hence the 6. Glyph rows are listed
                // from the top while y grows upwards, hence 6 - row. With cells of 11, the O's top
                // left cell is centred at (71.5, 71.5) from the origin.
                const sb::Vec2 centre = origin + sb::Vec2{(letter * 6 + col + 0.5f) * cell, (6 - row + 0.5f) * cell};
                // Half sizes of 0.56 cell make neighbours overlap by 0.12 cell, so no seams show
                // between them.
                paint.Fill(Box(centre, {cell * 0.56f, cell * 0.56f}, cell * 0.15f), color);
            }
        }
    }
}

sb::Sprite BossTitle() {
    constexpr int kWidth = 512, kHeight = 160;
    ScreenPaint paint(kWidth, kHeight);
    const sb::Vec2 c{kWidth / 2.0f, kHeight / 2.0f};
    paint.Fill(Box(c, {254, 70}, 28), kInk);
    paint.Fill(Box(c, {246, 62}, 22), {160, 24, 30});
    paint.Fill(Outline(Box(c, {236, 52}, 16), 4), kGold);
    constexpr float kCell = 11;
    // The last letter has no gap after it: 23 cells of 11 make 253 pixels, so the word starts at x
    // = 129.5, clear of the left skull, which ends at 86.
    const float wordWidth = (4 * 6 - 1) * kCell;
    PaintBossWord(paint, {c.x - wordWidth / 2, c.y - 3.5f * kCell}, kCell, kWhite);
    for (float side : {-1.0f, 1.0f}) PaintSkull(paint, c + sb::Vec2{side * 190, 2}, 20, kGold, {160, 24, 30});
    return Make("boss_title", paint);
}

sb::Sprite BossBar(bool fill) {
    constexpr int kWidth = 512, kHeight = 56;
    ScreenPaint paint(kWidth, kHeight);
    const sb::Vec2 c{kWidth / 2.0f, kHeight / 2.0f};
    if (fill) {
        // The same box as the frame's dark trough on a canvas of the same size, so the fill lies
        // exactly in the trough when both sprites share a place.
        paint.Fill(Box(c, {248, 20}, 10), kRed);
        paint.Fill(Box(c + sb::Vec2{0, 8}, {240, 5}, 5), {255, 130, 120});
    } else {
        paint.Fill(Box(c, {255, 27}, 16), kInk);
        paint.Fill(Box(c, {248, 20}, 10), {70, 20, 26});
    }
    return Make(fill ? "boss_bar_fill" : "boss_bar_frame", paint);
}

// White, with a lighter top and a darker lip along the bottom, for the image's colour to tint.
sb::Sprite Button() {
    constexpr int kWidth = 420, kHeight = 130;
    ScreenPaint paint(kWidth, kHeight);
    const sb::Vec2 c{kWidth / 2.0f, kHeight / 2.0f};
    paint.Fill(Box(c, {209, 64}, 40), kInk);
    paint.Fill(Box(c + sb::Vec2{0, 2}, {202, 56}, 34), {170, 170, 170});
    // Both greys reach 58 above the centre, but this one stops at -42 and the darker at -54, which
    // leaves a lip of 12 pixels.
    paint.Fill(Box(c + sb::Vec2{0, 8}, {202, 50}, 34), {235, 235, 235});
    paint.Fill(Box(c + sb::Vec2{0, 30}, {180, 16}, 16), {255, 255, 255, 150});
    return Make("button", paint);
}

sb::Sprite Rounded(const char* name, int width, int height, float corner) {
    ScreenPaint paint(width, height);
    paint.Fill(Box({width / 2.0f, height / 2.0f}, {width / 2.0f - 1, height / 2.0f - 1}, corner), kWhite);
    return Make(name, paint);
}

UiSprites MakeUiSprites() {
    UiSprites sprites;
    sprites.slotAhead = SlotAhead();
    sprites.slotInProgress = Slot("slot_in_progress", kGold, false, false);
    sprites.slotDone = Slot("slot_done", kGreen, false, true);
    sprites.bossSlotInProgress = Slot("boss_slot_in_progress", kRed, true, false);
    sprites.bossSlotDone = Slot("boss_slot_done", kGreen, true, true);
    sprites.coin = Coin();
    sprites.skull = SkullIcon();
    sprites.partDot = PartDot(false);
    sprites.partDotDone = PartDot(true);
    sprites.starPlate = StarPlate();
    sprites.star = BladeStar();
    sprites.fingerUp = Finger(false);
    sprites.fingerTap = Finger(true);
    sprites.bossTitle = BossTitle();
    sprites.bossBarFrame = BossBar(false);
    sprites.bossBarFill = BossBar(true);
    sprites.button = Button();
    sprites.pill = Rounded("pill", 240, 80, 40);
    sprites.stripBack = Rounded("strip_back", 520, 60, 30);
    sprites.panel = Rounded("panel", 200, 200, 36);
    return sprites;
}

}  // namespace

// The first call draws the whole set, and C++ runs that initialisation once even if several
// threads arrive together. The reference stays valid until the program's statics are destroyed.
const UiSprites& GameUiSprites() {
    // Immutable once drawn: every scene load shares the same pixels, and the renderer uploads them once.
    static const UiSprites sprites = MakeUiSprites();
    return sprites;
}
