#pragma once

#include <QRect>
#include <QString>

#include <string>
#include <vector>

#include "shell/windows/PlacedLabel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace torva {

// The rows of option buttons and check boxes inside a frame, measured in
// twips like the rest of the layouts, so every settings screen spaces its
// frames alike.
struct FrameLayout {
    static constexpr int kFirstRowTopTwips = 300;  // below the frame's caption
    static constexpr int kRowPitchTwips = 300;
    static constexpr int kRowHeightTwips = 270;
    static constexpr int kRowIndentTwips = 180;
    static constexpr int kBottomMarginTwips = 120;

    // The place of row `row` (from 0) in a frame of the given width.
    static QRect Row(int row, int frameWidthTwips);
    // The height of a frame that holds `rows` rows.
    static constexpr int HeightForRows(int rows) {
        return kFirstRowTopTwips + (rows - 1) * kRowPitchTwips + kRowHeightTwips + kBottomMarginTwips;
    }
};

// A frame (a captioned group box) at a place given in twips.
QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);

// The option button `index` of the control array `array` ("Option9(2)"),
// in its frame. The buttons of one array form one exclusive QButtonGroup
// named after the array, whose ids are the buttons' indices.
QRadioButton* AddOptionButton(QWidget* frame, const char* array, int index, const QString& caption,
                              const QRect& geometry);

// One option button of a frame, listed top to bottom.
struct OptionChoice {
    int index;
    QString caption;
};

// A frame of option buttons of the array `group`, one per row top to
// bottom; the button of `initial` is selected until Load says otherwise.
// Returns the frame's height in twips.
int AddOptionFrame(QWidget* parent, const char* name, const QString& caption, const char* group,
                   const std::vector<OptionChoice>& choices, int initial, int left, int top, int width);

// A drop-down list that takes only its items, showing no item until Load.
QComboBox* AddList(QWidget* parent, const char* name, const std::vector<std::string>& items, const QRect& geometry);

}  // namespace torva
