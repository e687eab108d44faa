#pragma once

// What the canvas painter's last call drew, for the frame's budget lines and for tests.

namespace sb {

struct CanvasPaintStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Of the last DrawCanvases call (zeros when it drew nothing).
CanvasPaintStats LastCanvasPaintStats();

}  // namespace sb
