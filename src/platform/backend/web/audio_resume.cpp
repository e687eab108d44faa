#include <emscripten.h>

#include "platform/backend/platform.h"

namespace sb {

namespace {

// A browser starts an audio context suspended and lets a page start it only while it handles the
// end of a tap, a click or a key. Emscripten's own hook tries once, at the start of a touch, which
// does not count; the pointer's touch handlers also cancel the mouse events a tap would make. So
// ask at each of those gestures, for as long as the page lives: a phone may suspend a context
// again (a call comes in) and the next tap must bring the sound back. Every OpenAL context open at
// the time of the gesture is asked, so a device opened after this call is covered too.
EM_JS(void, sb_audio_resume_on_gestures, (), {
    if (typeof document == 'undefined' || !document || typeof document.addEventListener != 'function') return;
    function resume() {
        if (typeof AL == 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id];
            if (!ctx || !ctx.audioCtx || ctx.audioCtx.state === 'running') continue;
            var started = ctx.audioCtx.resume();
            if (started && started.catch) started.catch(function() {});
        }
    }
    ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function(name) {
        document.addEventListener(name, resume, true);
    });
});

}  // namespace

void ResumeAudioOnGestures() { sb_audio_resume_on_gestures(); }

}  // namespace sb
