/*
 * Lays out the settings common to both TEL ports: three rows of option frames and lists, then a
 * grid of forwarding addresses. The constructor builds from top to bottom, because creation order
 * is also the tab order, and calls FinishBuilding last, when every control it has to fill exists.
 * The frame, group and field names link the widgets to the window's binding table, which also
 * supplies the entries of the two lists.
 */
#include "screens/windows/TelCommonSettingsScreen.h"

#include <QGroupBox>

#include "screens/ScreenTables.h"
#include "screens/windows/DigitLineEdit.h"
#include "screens/windows/FrameLayout.h"
#include "screens/windows/WidgetControls.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {

// Register is Command2 and Cancel Command1 here, the reverse of the TEL port screens; the names
// have to follow the screen's own numbering.
const SettingsScreenFrame kFrame{.window = WindowId::TEL12Comm,
                                 .caption = QStringLiteral("ＴＥＬ１・２ポート共通設定"),
                                 .helpItemName = "HELP_TEL12COMM",
                                 .helpContext = 13,
                                 .registerButtonName = "Command2",
                                 .cancelButtonName = "Command1",
                                 .enterKey = SettingsScreenFrame::EnterKey::PressesCancel};

constexpr int kMaxAddressDigits = static_cast<int>(kAddressDigits);
constexpr int kMaxSubaddressDigits = static_cast<int>(kSubaddressDigits);

// Twips. Three rows of frames, then the forwarding grid across the bottom,
// clear of the buttons at the right edge.
constexpr int kMargin = 120;
constexpr int kGap = 120;
// Room for two option buttons, the number each option frame on this screen holds. A third choice
// in one of them would need a taller row.
constexpr int kRowHeight = FrameLayout::HeightForRows(2);
constexpr int kRowTop[] = {kMargin, kMargin + kRowHeight + 60, kMargin + 2 * (kRowHeight + 60)};
// Three of these with two gaps end at 120 + 3 * 2640 + 2 * 120 = 8280 twips.
constexpr int kTopFrameWidth = 2640;
constexpr int kPowerFailWidth = 3960;
constexpr int kForwardWidth = 2520;
constexpr int kGridTop = kRowTop[2] + kRowHeight + 60;
constexpr int kGridWidth = 7200;
// The grid's bottom edge is fixed at 5190 twips, so taller rows above push its top down and shrink
// it instead of moving its end.
constexpr int kGridHeight = 5190 - kGridTop;
constexpr int kListTop = 330;
constexpr int kListHeight = 330;

// Inside the grid: the row label, then source address, source subaddress
// and destination.
constexpr int kHeadTop = 270;
constexpr int kHeadHeight = 240;
constexpr int kGridRowTop = 540;
// The three rows start at 540, 930 and 1320, and the last field ends at 1635; the grid height must
// leave room for that.
constexpr int kGridRowPitch = 390;
constexpr int kFieldHeight = 315;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1560;
// Each column starts 60 twips after the one before it ends, here 120 + 1560 + 60. A changed width
// means shifting the columns to its right by hand; the last one ends at 7080, inside the grid's
// 7200.
constexpr int kSourceLeft = 1740;
constexpr int kSourceWidth = 2040;
constexpr int kSubaddressLeft = 3840;
constexpr int kSubaddressWidth = 1380;
constexpr int kTargetLeft = 5280;
constexpr int kTargetWidth = 1800;

// Shared by the on/off groups, so that index 0 means "not used" and 1 "used" in each of them.
std::vector<OptionChoice> UsedOrNot() { return {{0, QStringLiteral("使用しない")}, {1, QStringLiteral("使用する")}}; }

}  // namespace

TelCommonSettingsScreen::TelCommonSettingsScreen(AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, kFrame) {
    // The base constructor has already run, so Content() and Table() can be used from here on.
    BuildOptionRows();
    BuildForwardingGrid();
    FinishBuilding();
}

void TelCommonSettingsScreen::BuildOptionRows() {
    QWidget* c = Content();
    int left = kMargin;
    AddOptionFrame(c, "Frame8", QStringLiteral("優先着信ポート指定"), "Option2",
                   {{0, QStringLiteral("指定しない")}, {1, QStringLiteral("ＴＥＬ１ポート")}}, 0, left, kRowTop[0],
                   kTopFrameWidth);
    left += kTopFrameWidth + kGap;
    AddOptionFrame(c, "Frame1", QStringLiteral("三者通話"), "Option3", UsedOrNot(), 0, left, kRowTop[0],
                   kTopFrameWidth);
    left += kTopFrameWidth + kGap;
    AddOptionFrame(c, "Frame2", QStringLiteral("通信中転送"), "Option4", UsedOrNot(), 0, left, kRowTop[0],
                   kTopFrameWidth);

    AddOptionFrame(c, "Frame3", QStringLiteral("停電時 ＴＥＬ１の鳴動"), "Option1",
                   {{0, QStringLiteral("ブザー鳴動  （ＴＡが鳴動）")}, {1, QStringLiteral("リンガ鳴動")}}, 0, kMargin,
                   kRowTop[1], kPowerFailWidth);
    // The power-fail frame is wider than those above, so this row has its own split: the timer
    // starts at 120 + 3960 + 120 = 4200 and takes what is left up to the right margin.
    const int timerLeft = kMargin + kPowerFailWidth + kGap;
    QGroupBox* timer = AddFrame(c, "Frame4", QStringLiteral("話者切替タイマ"), timerLeft, kRowTop[1],
                                SettingsScreen::kWidthTwips - kMargin - timerLeft, kRowHeight);
    AddList(timer, "Combo1", ListItems(Table(), "Combo1"), TwipsRect(180, kListTop, 900, kListHeight));
    AddLabel(timer, "Label1", QStringLiteral("秒"), TwipsRect(1140, kListTop, 300, kListHeight));

    AddOptionFrame(c, "Frame6", QStringLiteral("着信転送"), "Option5", UsedOrNot(), 0, kMargin, kRowTop[2],
                   kForwardWidth);
    const int announceLeft = kMargin + kForwardWidth + kGap;
    // Takes the rest of the row, so a change to kForwardWidth resizes this frame and the list in
    // it.
    const int announceWidth = SettingsScreen::kWidthTwips - kMargin - announceLeft;
    QGroupBox* announce = AddFrame(c, "Frame7", QStringLiteral("着信転送トーキ設定"), announceLeft, kRowTop[2],
                                   announceWidth, kRowHeight);
    AddList(announce, "Combo2", ListItems(Table(), "Combo2"),
            TwipsRect(180, kListTop, announceWidth - 360, kListHeight));
}

void TelCommonSettingsScreen::BuildForwardingGrid() {
    QGroupBox* grid = AddFrame(Content(), "Frame9", QStringLiteral("着信転送　転送元アドレス・転送先アドレス設定"),
                               kMargin, kGridTop, kGridWidth, kGridHeight);
    AddLabel(grid, "Label5", QStringLiteral("転送元アドレス"),
             TwipsRect(kSourceLeft, kHeadTop, kSourceWidth, kHeadHeight));
    AddLabel(grid, "Label6", QStringLiteral("転送元ｻﾌﾞｱﾄﾞﾚｽ"),
             TwipsRect(kSubaddressLeft, kHeadTop, kSubaddressWidth, kHeadHeight));
    AddLabel(grid, "Label7", QStringLiteral("転送先アドレス"),
             TwipsRect(kTargetLeft, kHeadTop, kTargetWidth, kHeadHeight));

    const struct {
        const char* name;
        QString caption;
    } rows[] = {{"Label2", QStringLiteral("契約者回線番号用")},
                {"Label3", QStringLiteral("ダイヤルイン１用")},
                {"Label4", QStringLiteral("ダイヤルイン２用")}};
    // The bound is written out and has to match the entries of rows; the same index also names the
    // fields of the row.
    for (int i = 0; i < 3; ++i) {
        const int top = kGridRowTop + i * kGridRowPitch;
        AddLabel(grid, rows[i].name, rows[i].caption, TwipsRect(kLabelLeft, top, kLabelWidth, kFieldHeight));
        // Makes one field of the current row, named after its array and the row: "Text3" in the
        // second row becomes "Text3(1)". It captures i and top by reference, so it is for use
        // within this pass of the loop.
        const auto field = [&](const char* array, int maxLength, int left, int width) {
            auto* edit = new DigitLineEdit(qPrintable(ControlArrayName(array, i)), maxLength, grid);
            edit->setGeometry(TwipsRect(left, top, width, kFieldHeight));
        };
        // Left to right in the row: the tab order follows.
        field("Text3", kMaxAddressDigits, kSourceLeft, kSourceWidth);
        field("Text4", kMaxSubaddressDigits, kSubaddressLeft, kSubaddressWidth);
        field("Text5", kMaxAddressDigits, kTargetLeft, kTargetWidth);
    }
}

}  // namespace torva
