/*
 * Computes where a window's top-left corner goes to centre it, in the desktop's own coordinates.
 */
#include "shell/WindowPlacement.h"

#include "common/Rounding.h"

namespace torva {

PixelPoint CentredOnDesktop(const PixelRect& desktop, int windowWidth, int windowHeight) {
    // A 563-pixel window on a 1024-pixel desktop at left 0 gives 512 - 281.5 - 1 = 229.5, which
    // rounds to 230.
    int x = desktop.left + static_cast<int>(RoundHalfEven(desktop.width / 2.0 - windowWidth / 2.0 - 1));
    int y = desktop.top + static_cast<int>(RoundHalfEven(desktop.height / 2.0 - windowHeight / 2.0 - 1));
    const int right = desktop.left + desktop.width;
    const int bottom = desktop.top + desktop.height;
    if (x < desktop.left) x = desktop.left;
    if (x + windowWidth > right) x = right - windowWidth;
    if (y + windowHeight > bottom) y = bottom - windowHeight;
    if (y < desktop.top) y = desktop.top;
    return {x, y};
}

}  // namespace torva
