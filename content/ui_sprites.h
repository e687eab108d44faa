#pragma once

#include "platform/ui/sprite.h"

/// The pictures of the menus and the HUD, drawn in code once per run of the program and shared by
/// every scene load. One style throughout: light shapes with a dark ink edge, so they read over the
/// sky, the grass and the road alike.
struct UiSprites {
    // The progress strip's slots.
    sb::Sprite slotAhead;  // a level not reached yet
    sb::Sprite slotInProgress;
    sb::Sprite slotDone;
    sb::Sprite bossSlotInProgress;
    sb::Sprite bossSlotDone;

    sb::Sprite coin;
    sb::Sprite skull;  // beside the kill count
    // The HUD's part dots: still to run, and done.
    sb::Sprite partDot;
    sb::Sprite partDotDone;
    // One star icon: its plate, and the blade that shrinks when it is thrown.
    sb::Sprite starPlate;
    sb::Sprite star;
    // The first level's hint, shown in turn: a finger above the screen and one tapping it.
    sb::Sprite fingerUp;
    sb::Sprite fingerTap;
    sb::Sprite bossTitle;
    sb::Sprite bossBarFrame;
    sb::Sprite bossBarFill;
    // Rounded shapes tinted by their image's colour.
    sb::Sprite button;
    sb::Sprite pill;       // about three times as wide as high
    sb::Sprite stripBack;  // the progress strip's backing, long and low
    sb::Sprite panel;      // about square
};

const UiSprites& GameUiSprites();
