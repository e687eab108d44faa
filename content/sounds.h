#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

/// The game's sounds, synthesised from code: mono, kSoundRate, each with its own name. The same
/// clips come out on every run.
struct GameSounds {
    using Clip = std::shared_ptr<const sb::AudioClip>;
    using Clips = std::vector<Clip>;

    static constexpr int kSoundRate = 22050;

    Clips footsteps;   // footstep_1..3
    Clips slowMo;      // slowmo_1..2, the whoosh of a slow-motion start
    Clips slashes;     // slash_1..2
    Clips throws;      // throw_1..3
    Clips hits;        // hit_1..3
    Clips bossLaughs;  // boss_laugh_1..2
    Clips headShots;   // headshot_1..2
    Clips bossDeaths;  // boss_dead_1..2, the boss's last groan
    Clip landing;
    Clip checkpoint;  // a bell
    Clip playerDead;
    Clip buttonClick;
    Clip music;      // a few seconds that loop without a seam
    Clip explosion;  // a barrel's blast

    /// Every clip above, lists first, in the order of the fields.
    Clips All() const;
};

/// Makes every sound anew (tests compare two makings).
GameSounds SynthesiseGameSounds();

/// The sounds of this run, made on first use and shared by every scene built after.
const GameSounds& GameSoundClips();
