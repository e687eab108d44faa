/*
 * Holds one surface size for the whole program; SetSize(0, 720) stores 1 by 720.
 */
#include "platform/camera/screen.h"

#include <algorithm>

namespace sb {

namespace {
int gWidth = Screen::kStartWidth;
int gHeight = Screen::kStartHeight;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace sb
