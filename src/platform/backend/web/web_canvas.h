#pragma once

namespace sb {

/// Makes the canvas's drawing buffer its CSS size times the device pixel ratio, so the picture is
/// sharp on a phone and follows a turn or a resize; the animation-frame loop calls it before each
/// frame. Nothing where the page has no such canvas (or no layout yet).
void FitCanvasToPage(const char* canvasSelector);

/// Makes the canvas's WebGL2 context current, creating it on first use. False where the page has
/// no such canvas or the browser gives no WebGL2 (logged once).
bool UseCanvasContext(const char* canvasSelector);
/// Whether a WebGL2 context has been made.
bool HasCanvasContext();

/// The canvas StartPlatform was given ("#canvas" until then).
const char* PlatformCanvas();

}  // namespace sb
