/*
 * Builds the settings screen of one TEL port in two columns of stacked frames. AddOptionFrames
 * places a run of option groups and returns where the next frame may start, which is how the
 * address frame lands below the right column's groups. The left column is built before the right
 * one and FinishBuilding comes last, since creation order sets the tab order and the controls must
 * exist before they are filled.
 */
#include "screens/windows/TelPortSettingsScreen.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "screens/ScreenTables.h"
#include "screens/windows/DigitLineEdit.h"
#include "screens/windows/FrameLayout.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {

// The help item depends on the port, while the help context is the same for both. Any window other
// than Ana_A is treated as TEL2.
SettingsScreenFrame FrameOf(WindowId window) {
    const bool tel1 = window == WindowId::Ana_A;
    return {.window = window,
            .caption = tel1 ? QStringLiteral("ＴＥＬ１ポート設定") : QStringLiteral("ＴＥＬ２ポート設定"),
            .helpItemName = tel1 ? "HELP_ANA_A" : "HELP_ANA_B",
            .helpContext = 3,
            .registerButtonName = "Command1",
            .cancelButtonName = "Command2",
            .enterKey = SettingsScreenFrame::EnterKey::PressesCancel};
}

constexpr int kMaxAddressDigits = static_cast<int>(kAddressDigits);
constexpr int kMaxSubaddressDigits = static_cast<int>(kSubaddressDigits);

// Twips. Frames stack top to bottom in two columns.
constexpr int kColumnTop = 150;
constexpr int kFrameGap = 90;
constexpr int kLeftColumnLeft = 120;
constexpr int kLeftColumnWidth = 2520;
// The left column ends at 120 + 2520 = 2640, which leaves 180 twips between the columns.
constexpr int kRightColumnLeft = 2820;
constexpr int kRightColumnWidth = 5505;
// The address frame: labels on the left, fields beside them.
constexpr int kAddressRowTop = 330;
constexpr int kAddressRowPitch = 450;
constexpr int kAddressLabelWidth = 1200;
constexpr int kAddressFieldLeft = 1440;
constexpr int kAddressFieldHeight = 330;
// Sized for exactly two rows: the second starts at 330 + 450 = 780 and ends at 1110, and 180 twips
// remain below it. A third row needs another pitch added.
constexpr int kAddressFrameHeight = kAddressRowTop + kAddressRowPitch + kAddressFieldHeight + 180;

// Frames stacked top to bottom with their buttons in index order.
struct OptionFrame {
    const char* name;
    QString caption;
    const char* group;
    // A caption's position is its option index, so reordering the captions changes which index
    // each button stands for.
    std::vector<QString> captions;
    // Index into captions of the button selected at first, before the settings are loaded.
    int initial;
};

// Returns the top for whatever follows, with the gap already added; for an empty list that is the
// top passed in.
int AddOptionFrames(QWidget* parent, int left, int width, int top, const std::vector<OptionFrame>& frames) {
    for (const OptionFrame& f : frames) {
        std::vector<OptionChoice> choices;
        // The size before the push is the next free index: three captions get 0, 1 and 2.
        for (const QString& caption : f.captions) choices.push_back({static_cast<int>(choices.size()), caption});
        // AddOptionFrame gives back the height it took, so a group with more buttons pushes the
        // later frames down by itself.
        top += AddOptionFrame(parent, f.name, f.caption, f.group, choices, f.initial, left, top, width) + kFrameGap;
    }
    return top;
}

}  // namespace

TelPortSettingsScreen::TelPortSettingsScreen(WindowId window, AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, FrameOf(window)) {
    BuildLeftColumn();
    BuildRightColumn();
    FinishBuilding();
}

void TelPortSettingsScreen::BuildLeftColumn() {
    // Nothing stands below these groups, so the returned top is not needed.
    AddOptionFrames(
        Content(), kLeftColumnLeft, kLeftColumnWidth, kColumnTop,
        {{"Frame4",
          QStringLiteral("通信クラス"),
          "Option9",
          {QStringLiteral("電話"), QStringLiteral("ＦＡＸ"), QStringLiteral("なし")},
          2},
         {"Frame5", QStringLiteral("着信拒否"), "Option2", {QStringLiteral("しない"), QStringLiteral("する")}, 0},
         {"Frame6", QStringLiteral("識別着信"), "Option13", {QStringLiteral("しない"), QStringLiteral("する")}, 0},
         {"Frame7",
          QStringLiteral("コールウェイティング"),
          "Option1",
          {QStringLiteral("使用しない"), QStringLiteral("擬似ｺｰﾙｳｪｲﾃｨﾝｸﾞ"), QStringLiteral("VELKｺｰﾙｳｪｲﾃｨﾝｸﾞ")},
          0}});
}

void TelPortSettingsScreen::BuildRightColumn() {
    // The address frame hangs from this value; a group added to the list moves it down without
    // further changes.
    const int addressTop = AddOptionFrames(
        Content(), kRightColumnLeft, kRightColumnWidth, kColumnTop,
        {{"Frame9",
          QStringLiteral("呼出信号設定"),
          "Option19",
          {QStringLiteral("呼出信号１"), QStringLiteral("呼出信号２")},
          1},
         {"Frame3", QStringLiteral("受話音量調整"), "Option6", {QStringLiteral("小"), QStringLiteral("標準")}, 1}});

    QGroupBox* frame = AddFrame(Content(), "Frame1", QStringLiteral("アドレス"), kRightColumnLeft, addressTop,
                                kRightColumnWidth, kAddressFrameHeight);
    // Leaves the same indent at the right of the field as the label has at the left.
    const int fieldWidth = kRightColumnWidth - kAddressFieldLeft - FrameLayout::kRowIndentTwips;
    struct AddressRow {
        const char* label;
        QString caption;
        const char* field;
        int maxLength;
    };
    const AddressRow rows[] = {{"Label3", QStringLiteral("自己ｱﾄﾞﾚｽ"), "Text1", kMaxAddressDigits},
                               {"Label2", QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"), "Text2", kMaxSubaddressDigits}};
    int top = kAddressRowTop;
    for (const AddressRow& row : rows) {
        auto* label = new QLabel(row.caption, frame);
        label->setObjectName(row.label);
        label->setGeometry(TwipsRect(FrameLayout::kRowIndentTwips, top, kAddressLabelWidth, kAddressFieldHeight));
        auto* edit = new DigitLineEdit(row.field, row.maxLength, frame);
        edit->setGeometry(TwipsRect(kAddressFieldLeft, top, fieldWidth, kAddressFieldHeight));
        // Ties the caption to its field, so that accessibility tools can name the field by it.
        label->setBuddy(edit);
        top += kAddressRowPitch;
    }
}

}  // namespace torva
