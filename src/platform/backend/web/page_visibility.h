#pragma once

namespace sb {

/// While the page is hidden its sound is suspended, and on return it plays on. The frames stop
/// by themselves (a hidden page gets no animation frames), and the clock's clamp keeps the first
/// frame back small. StartPlatform calls it once.
void SuspendSoundWhileHidden();

}  // namespace sb
