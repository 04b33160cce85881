#pragma once

#include <QRect>
#include <QSize>

namespace torva {

// Layouts are given in twips; a pixel is 15 twips, whatever the display.
constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
inline QSize TwipsSize(int width, int height) { return QSize(Px(width), Px(height)); }

}  // namespace torva
