#pragma once

namespace sb {

/// On a machine with no sound card ALSA and OpenAL Soft each print their own complaints on
/// standard error before the game says, in one line, that it runs without sound. This keeps them
/// to that one line: ALSA's error printer is set to nothing and OpenAL Soft's log is off unless
/// ALSOFT_LOGLEVEL asks otherwise. Call before the sound device is opened.
void QuietSoundLibraries();

}  // namespace sb
