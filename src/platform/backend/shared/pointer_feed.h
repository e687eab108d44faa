#pragma once

#include "platform/input/touch_tracker.h"

namespace sb {

class Pointer;

/// The primary pointer that the platform's event handlers feed: the current world's, or a stand-in
/// that keeps events harmless while no world exists.
Pointer& FedPointer();

/// The process-wide tracker that decides which finger (or the mouse) drives the pointer.
TouchTracker& PointerTouches();

}  // namespace sb
