#include "platform/camera/screen.h"

#include <algorithm>

namespace sb {

namespace {
// A phone held upright, until the platform says otherwise.
int gWidth = 1080;
int gHeight = 1920;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace sb
