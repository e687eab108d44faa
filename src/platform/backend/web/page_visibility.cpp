#include "platform/backend/web/page_visibility.h"

#include <emscripten.h>

namespace sb {

namespace {

// A hidden page gets no animation frames, so the game stops by itself; its sound would play on.
// Every OpenAL context that was playing is suspended, and those are resumed on return; one that
// was never started waits for its first tap as before.
EM_JS(void, sb_page_visibility_suspends_sound, (), {
    if (typeof document === "undefined" || !document || typeof document.addEventListener !== "function") return;
    var suspended = [];
    document.addEventListener("visibilitychange", function() {
        if (typeof AL === "undefined" || !AL.contexts) return;
        if (document.hidden) {
            for (var id in AL.contexts) {
                var ctx = AL.contexts[id];
                if (!ctx || !ctx.audioCtx || ctx.audioCtx.state !== "running") continue;
                suspended.push(ctx.audioCtx);
                var paused = ctx.audioCtx.suspend();
                if (paused && paused.catch) paused.catch(function() {});
            }
        } else {
            suspended.splice(0).forEach(function(audio) {
                var started = audio.resume();
                if (started && started.catch) started.catch(function() {});
            });
        }
    });
});

}  // namespace

void SuspendSoundWhileHidden() { sb_page_visibility_suspends_sound(); }

}  // namespace sb
