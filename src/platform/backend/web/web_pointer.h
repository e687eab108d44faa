#pragma once

namespace sb {

/// Feeds the pointer of the current world from the canvas's touches and from the mouse (so a
/// desktop browser plays too); touches on the canvas do not scroll or zoom the page. StartPlatform
/// calls it once. False, with a log line, when the page has no such canvas.
bool InstallWebPointer(const char* canvasSelector = "#canvas");

}  // namespace sb
