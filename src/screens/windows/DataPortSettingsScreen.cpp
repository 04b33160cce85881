#include "screens/windows/DataPortSettingsScreen.h"

#include <QGroupBox>

#include "screens/ScreenTables.h"
#include "screens/windows/DigitLineEdit.h"
#include "screens/windows/FrameLayout.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {

const SettingsScreenFrame kFrame{.window = WindowId::Data_1,
                                 .caption = QStringLiteral("データポート設定"),
                                 .helpItemName = "HELP_DATA_1",
                                 .helpContext = 5,
                                 .registerButtonName = "Command1",
                                 .cancelButtonName = "Command2",
                                 .enterKey = SettingsScreenFrame::EnterKey::PressesNothing};

constexpr int kMaxMinutesDigits = 2;
constexpr int kMaxAddressDigits = static_cast<int>(kAddressDigits);
constexpr int kMaxSubaddressDigits = static_cast<int>(kSubaddressDigits);

// Twips. Left column: watch time over resource BOD; right column: ER
// control over throughput BOD over the two rows of lists; the address
// frame across the bottom, clear of the buttons at the right edge.
constexpr int kMargin = 120;
constexpr int kGap = 60;
constexpr int kLeftWidth = 2940;
constexpr int kRightLeft = kMargin + kLeftWidth + kMargin;
// Takes what the left column and three margins leave of the screen width, so widening kLeftWidth
// narrows this column and its list frames.
constexpr int kRightWidth = SettingsScreen::kWidthTwips - kMargin - kRightLeft;
constexpr int kFieldHeight = 330;
constexpr int kListFrameWidth = (kRightWidth - kMargin) / 2;
// 750 twips: 300 down to the field, the field's 330 and 120 below it.
constexpr int kListFrameHeight = 300 + kFieldHeight + 120;
// Fixed, not derived from the columns above. The left column ends at 2835 and the right one at
// 4080, so a taller option frame or another row of lists may require moving this too.
constexpr int kAddressTop = 4260;
constexpr int kAddressWidth = 7200;

}  // namespace

DataPortSettingsScreen::DataPortSettingsScreen(AppContext& context, QWidget* parentWindow)
    : SettingsScreen(context, parentWindow, kFrame) {
    BuildLeftColumn();
    BuildRightColumn();
    BuildAddressFrame();
    FinishBuilding();
}

void DataPortSettingsScreen::BuildLeftColumn() {
    // 1065 twips: 300 above the field, the field's 330, a gap of 60, the hint's 255 and 120 below.
    // The next frame therefore starts at 120 + 1065 + 60 = 1245.
    const int watchHeight = 300 + kFieldHeight + 60 + 255 + 120;
    QGroupBox* watch =
        AddFrame(Content(), "Frame5", QStringLiteral("無通信監視時間"), kMargin, kMargin, kLeftWidth, watchHeight);
    // The field itself restricts only the characters and the length, not the range given on its
    // label.
    auto* minutes = new DigitLineEdit("Text3", kMaxMinutesDigits, watch);
    minutes->setGeometry(TwipsRect(180, 300, 450, kFieldHeight));
    minutes->SetProgramText(QStringLiteral("10"));
    AddLabel(watch, "Label9", QStringLiteral("分　（0～10）"), TwipsRect(690, 300, 1800, kFieldHeight));
    AddLabel(watch, "Label1", QStringLiteral("0：監視しない"), TwipsRect(180, 300 + kFieldHeight + 60, 2400, 255));

    AddOptionFrame(Content(), "Frame3", QStringLiteral("リソースＢＯＤ"), "Option2",
                   {{0, QStringLiteral("使用しない")},
                    {1, QStringLiteral("発信／着信時に使用する")},
                    {2, QStringLiteral("発信時に使用する")},
                    {3, QStringLiteral("着信時に使用する")}},
                   0, kMargin, kMargin + watchHeight + kGap, kLeftWidth);
}

void DataPortSettingsScreen::BuildRightColumn() {
    // Runs down the column: 120 for the ER frame (990 high), 1170 for throughput BOD (1290 high),
    // then 2520 for the first row of lists.
    int top = kMargin;
    // The upper button is index 2; there is no index 1.
    top += AddOptionFrame(Content(), "Frame2", QStringLiteral("ＥＲ信号制御"), "Option3",
                          {{2, QStringLiteral("パソコンのＥＲ信号を監視する")}, {0, QStringLiteral("常時 ＯＮ")}}, 2,
                          kRightLeft, top, kRightWidth) +
           kGap;
    top += AddOptionFrame(Content(), "Frame4", QStringLiteral("スループットＢＯＤ"), "Option4",
                          {{0, QStringLiteral("使用しない")},
                           {1, QStringLiteral("使用する")},
                           {2, QStringLiteral("使用する（ＢＡＣＰ）")}},
                          0, kRightLeft, top, kRightWidth) +
           kGap;

    // Two rows of two lists; the lists are not numbered in layout order.
    const struct {
        const char* frame;
        QString caption;
        const char* list;
        const char* label;
        QString unit;
    } lists[] = {
        {"Frame6", QStringLiteral("リンク追加算出時間"), "Combo1", "Label2", QStringLiteral("秒")},
        {"Frame9", QStringLiteral("リンク削除算出時間"), "Combo3", "Label7", QStringLiteral("秒")},
        {"Frame8", QStringLiteral("リンク追加しきい値"), "Combo2", "Label4", QStringLiteral("％")},
        {"Frame10", QStringLiteral("リンク削除しきい値"), "Combo4", "Label8", QStringLiteral("％")},
    };
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 lands in the left column,
        // 810 twips below the first row.
        const int left = kRightLeft + (i % 2) * (kListFrameWidth + kMargin);
        const int frameTop = top + (i / 2) * (kListFrameHeight + kGap);
        QGroupBox* frame =
            AddFrame(Content(), lists[i].frame, lists[i].caption, left, frameTop, kListFrameWidth, kListFrameHeight);
        // The list's name serves twice, as the key to its items in the table and as the object
        // name, so both uses must stay the same.
        AddList(frame, lists[i].list, ListItems(Table(), lists[i].list), TwipsRect(180, 300, 900, kFieldHeight));
        AddLabel(frame, lists[i].label, lists[i].unit, TwipsRect(1140, 300, 300, kFieldHeight));
    }
}

void DataPortSettingsScreen::BuildAddressFrame() {
    QGroupBox* frame = AddFrame(Content(), "Frame7", QStringLiteral("アドレス"), kMargin, kAddressTop, kAddressWidth,
                                300 + kFieldHeight + 150);
    // One row: label and field of the address, then of the subaddress.
    AddLabel(frame, "Label6", QStringLiteral("自己ｱﾄﾞﾚｽ"), TwipsRect(180, 300, 840, kFieldHeight));
    (new DigitLineEdit("Text4", kMaxAddressDigits, frame))->setGeometry(TwipsRect(1050, 300, 2880, kFieldHeight));
    AddLabel(frame, "Label5", QStringLiteral("自己ｻﾌﾞｱﾄﾞﾚｽ"), TwipsRect(4020, 300, 1110, kFieldHeight));
    (new DigitLineEdit("Text2", kMaxSubaddressDigits, frame))->setGeometry(TwipsRect(5160, 300, 1860, kFieldHeight));
}

}  // namespace torva
