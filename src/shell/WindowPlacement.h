#pragma once

namespace torva {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Where a window of the given size stands centred on the desktop, in pixels:
// half the free room less one pixel, a half rounding to the even neighbour,
// then pulled back onto the desktop (left, right, bottom, top in that order,
// so an oversized window ends flush with the right and top edges).
PixelPoint CentredOnDesktop(const PixelRect& desktop, int windowWidth, int windowHeight);

}  // namespace torva
