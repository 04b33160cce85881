/*
 * Builds each of the program's windows in turn and compares its controls with a table of expected
 * layouts. Layouts() gathers one WindowLayout per window from the functions above it, and each
 * layout holds a ControlRow for every control to be checked. BuildWindow creates the window,
 * ClientArea finds the widget from which places are measured, and ExpectControl looks up a control
 * by object name and checks what its row gives. Places are written in twips and compared in pixels
 * at 15 twips to the pixel. The rows are positional initializers, so the order of the fields in
 * these structs must not change without changing the rows.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScreenTestRig.h"
#include "ShellTestSupport.h"
#include "app/ScreenRegistry.h"
#include "display/windows/CallRecordsScreen.h"
#include "display/windows/ChargesScreen.h"
#include "display/windows/ProductInfoScreen.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/ResetWindow.h"
#include "shell/windows/StartUpWindows.h"
#include "support/TemporaryDirectory.h"
#include "update/windows/DownloadWindow.h"

// A row names only what its layout gives; the rest keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace torva::testing {
namespace {

// Every control the layouts name, on all seventeen windows, as the layouts
// give it: kind, caption, place in twips, font, maximum length and list
// items. What a layout leaves out is not checked.

// List: a directory or file list.
enum class Kind { Label, Button, Option, Check, Frame, Line, TextBox, DropDown, EditableCombo, List };

// Zero is a legitimate coordinate, so a negative value marks what the layout leaves out.
// ExpectPlace skips it.
constexpr int kNotGiven = -1;
// Filled by position from the left, so {240, 120} checks the left and top edges and leaves the
// size open.
struct Place {
    int left = kNotGiven, top = kNotGiven, width = kNotGiven, height = kNotGiven;
};
// The size is in points as the layouts give it; ExpectControl converts it to pixels before it
// compares.
struct Look {
    QString family;
    double points;
    bool italic = false;
};

// An empty pair of braces for the caption means that it is not checked, whereas Text("") demands
// an empty caption. The same braces for place, font or items switch off those checks. To reach
// maxLength in a row, the fields before it must be filled with empty braces.
struct ControlRow {
    QString name;
    Kind kind;
    std::optional<QString> caption;  // none when the layout gives none
    Place place;
    std::optional<Look> font;
    int maxLength = 0;  // 0: none given
    QStringList items;
};

// The size is that of the client area, so for the main window it leaves out the menu bar.
struct WindowLayout {
    WindowId id;
    const char* window;  // the name the window bears
    QString caption;
    int widthTwips;
    int heightTwips;
    std::vector<ControlRow> controls;
};

// The font names must stay above the Look constants that copy them: objects in one source file are
// initialized from top to bottom.
const QString kPGothicName = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothicName = QStringLiteral("ＭＳ ゴシック");
const Look kTitleItalic{kPGothicName, 20.25, true};
const Look kTitle{kPGothicName, 20.25};
const Look kLarge{kPGothicName, 14.25};
const Look kMedium{kPGothicName, 11.25};

// The literals hold Japanese text, so they are decoded explicitly as UTF-8.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds the object name of a control array's element: "Option3" and 2 give "Option3(2)".
QString ArrayElement(const char* array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

// Both ends are included: 10, 60 and 10 give the six items 10 to 60. The step must be above zero,
// or the loop would not end.
QStringList NumbersFrom(int first, int last, int step) {
    QStringList numbers;
    for (int n = first; n <= last; n += step) numbers << QString::number(n);
    return numbers;
}

// The Register and Cancel buttons every settings screen has at its right edge.
std::vector<ControlRow> RegisterAndCancel(const char* registerButton, const char* cancelButton) {
    // The place is the same on each window that uses this, but the object names are not: some
    // register with Command1, others with Command2 or Command3. That is why the caller passes both
    // names.
    return {{registerButton, Kind::Button, Text("登録"), {7440, 4080, 855, 375}},
            {cancelButton, Kind::Button, Text("ｷｬﾝｾﾙ"), {7440, 4680, 855, 375}}};
}

// Lets a function append shared rows to its own. The left operand must already be a vector,
// because a bare braced list can't stand beside an operator; hence the spelled-out type in
// TelPortControls and DataPortControls.
std::vector<ControlRow> operator+(std::vector<ControlRow> rows, const std::vector<ControlRow>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

std::vector<ControlRow> MainControls() {
    // The layout is checked for the size of the menu buttons but not for their position: 3255 by
    // 495 twips, or 217 by 33 pixels.
    const Place button{kNotGiven, kNotGiven, 3255, 495};
    return {
        {"Label1", Kind::Label, Text("ＴＯＲＶＡ"), {}, kTitleItalic},
        {"Label2", Kind::Label, Text("設定ユーティリティ"), {}, kTitleItalic},
        {"Line1", Kind::Line, {}},
        {"Command1", Kind::Button, Text("ポート共通設定"), button, kLarge},
        {"Command9", Kind::Button, Text("ＴＥＬ１・２ポート共通設定"), button, kLarge},
        {"Command2", Kind::Button, Text("ＴＥＬ１ポート設定"), button, kLarge},
        {"Command6", Kind::Button, Text("データポート設定"), button, kLarge},
        {"Command3", Kind::Button, Text("短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)"), button, kLarge},
        {"Command7", Kind::Button, Text("各種データ表示"), button, kLarge},
        {"Command4", Kind::Button, Text("ＴＥＬ２ポート設定"), button, kLarge},
        {"Command8", Kind::Button, Text("バージョンアップ"), button, kLarge},
        {"Command5", Kind::Button, Text("短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)"), button, kLarge},
        {"Command10", Kind::Button, Text("終了"), button, kLarge},
    };
}

std::vector<ControlRow> PortSelectionControls() {
    std::vector<ControlRow> rows = {
        {"Label1", Kind::Label, Text("通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。")},
        {"Label2", Kind::Label, Text("プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。")},
        {"Frame1", Kind::Frame, Text("通信ﾎﾟｰﾄ")},
        {"ComSel", Kind::Button, Text("ＯＫ")},
        {"Command2", Kind::Button, Text("ｷｬﾝｾﾙ")},
    };
    // The captions run one ahead of the indices: Option(0) is COM1 and Option(8) is COM9.
    for (int i = 0; i < 9; ++i)
        rows.push_back({QStringLiteral("Option(%1)").arg(i), Kind::Option, QStringLiteral("COM%1").arg(i + 1)});
    return rows;
}

std::vector<ControlRow> PortCommonControls() {
    std::vector<ControlRow> rows = {
        {"Frame2", Kind::Frame, Text("発信者番号通知")},           {"Frame4", Kind::Frame, Text("ＴＥＬ１ポート")},
        {"Frame5", Kind::Frame, Text("ＴＥＬ２ポート")},           {"Frame6", Kind::Frame, Text("データポート")},
        {"Frame1", Kind::Frame, Text("サブアドレスなし着信選択")}, {"Frame7", Kind::Frame, Text("グローバル着信選択")},
    };
    // One group for each of the three ports, with the same three choices in the same order.
    for (const char* group : {"Option3", "Option4", "Option5"}) {
        rows.push_back({ArrayElement(group, 0), Kind::Option, Text("発信者番号通知しない")});
        rows.push_back({ArrayElement(group, 1), Kind::Option, Text("発信者番号通知する")});
        rows.push_back({ArrayElement(group, 2), Kind::Option, Text("ＰＡＬＥＮ申込内容に従う")});
    }
    // Here the index within an array stands for the port, while the array stands for the kind of
    // call, with or without a subaddress or a global number.
    for (const char* array : {"Check1", "Check2"}) {
        rows.push_back({ArrayElement(array, 0), Kind::Check, Text("ＴＥＬ１ポート着信する")});
        rows.push_back({ArrayElement(array, 1), Kind::Check, Text("ＴＥＬ２ポート着信する")});
        rows.push_back({ArrayElement(array, 2), Kind::Check, Text("データポート着信する")});
    }
    return rows + RegisterAndCancel("Command2", "Command1");
}

// Serves both telephone port windows, which must therefore keep the same control names and
// captions. The text boxes have no caption of their own in the layout, so just their kind and
// maximum length are checked.
std::vector<ControlRow> TelPortControls() {
    return std::vector<ControlRow>{
               {"Frame4", Kind::Frame, Text("通信クラス")},
               {"Option9(0)", Kind::Option, Text("電話")},
               {"Option9(1)", Kind::Option, Text("ＦＡＸ")},
               {"Option9(2)", Kind::Option, Text("なし")},
               {"Frame5", Kind::Frame, Text("着信拒否")},
               {"Option2(0)", Kind::Option, Text("しない")},
               {"Option2(1)", Kind::Option, Text("する")},
               {"Frame6", Kind::Frame, Text("識別着信")},
               {"Option13(0)", Kind::Option, Text("しない")},
               {"Option13(1)", Kind::Option, Text("する")},
               {"Frame7", Kind::Frame, Text("コールウェイティング")},
               {"Option1(0)", Kind::Option, Text("使用しない")},
               {"Option1(1)", Kind::Option, Text("擬似ｺｰﾙｳｪｲﾃｨﾝｸﾞ")},
               {"Option1(2)", Kind::Option, Text("VELKｺｰﾙｳｪｲﾃｨﾝｸﾞ")},
               {"Frame9", Kind::Frame, Text("呼出信号設定")},
               {"Option19(0)", Kind::Option, Text("呼出信号１")},
               {"Option19(1)", Kind::Option, Text("呼出信号２")},
               {"Frame3", Kind::Frame, Text("受話音量調整")},
               {"Option6(0)", Kind::Option, Text("小")},
               {"Option6(1)", Kind::Option, Text("標準")},
               {"Frame1", Kind::Frame, Text("アドレス")},
               {"Label3", Kind::Label, Text("自己ｱﾄﾞﾚｽ")},
               {"Text1", Kind::TextBox, {}, {}, {}, 32},
               {"Label2", Kind::Label, Text("自己ｻﾌﾞｱﾄﾞﾚｽ")},
               {"Text2", Kind::TextBox, {}, {}, {}, 19},
           } +
           RegisterAndCancel("Command1", "Command2");
}

// Option3 is listed with the elements 2 and 0 alone, and no row asks for an element 1. The
// drop-down lists differ in their ranges: 10 to 60 for both times, 60 to 90 for the threshold to
// add a link and 10 to 40 for the one to remove it.
std::vector<ControlRow> DataPortControls() {
    return std::vector<ControlRow>{
               {"Frame5", Kind::Frame, Text("無通信監視時間")},
               {"Text3", Kind::TextBox, {}, {}, {}, 2},
               {"Label9", Kind::Label, Text("分　（0～10）")},
               {"Label1", Kind::Label, Text("0：監視しない")},
               {"Frame2", Kind::Frame, Text("ＥＲ信号制御")},
               {"Option3(2)", Kind::Option, Text("パソコンのＥＲ信号を監視する")},
               {"Option3(0)", Kind::Option, Text("常時 ＯＮ")},
               {"Frame3", Kind::Frame, Text("リソースＢＯＤ")},
               {"Option2(0)", Kind::Option, Text("使用しない")},
               {"Option2(1)", Kind::Option, Text("発信／着信時に使用する")},
               {"Option2(2)", Kind::Option, Text("発信時に使用する")},
               {"Option2(3)", Kind::Option, Text("着信時に使用する")},
               {"Frame4", Kind::Frame, Text("スループットＢＯＤ")},
               {"Option4(0)", Kind::Option, Text("使用しない")},
               {"Option4(1)", Kind::Option, Text("使用する")},
               {"Option4(2)", Kind::Option, Text("使用する（ＢＡＣＰ）")},
               {"Frame6", Kind::Frame, Text("リンク追加算出時間")},
               {"Combo1", Kind::DropDown, {}, {}, {}, 0, NumbersFrom(10, 60, 10)},
               {"Label2", Kind::Label, Text("秒")},
               {"Frame9", Kind::Frame, Text("リンク削除算出時間")},
               {"Combo3", Kind::DropDown, {}, {}, {}, 0, NumbersFrom(10, 60, 10)},
               {"Label7", Kind::Label, Text("秒")},
               {"Frame8", Kind::Frame, Text("リンク追加しきい値")},
               {"Combo2", Kind::DropDown, {}, {}, {}, 0, NumbersFrom(60, 90, 10)},
               {"Label4", Kind::Label, Text("％")},
               {"Frame10", Kind::Frame, Text("リンク削除しきい値")},
               {"Combo4", Kind::DropDown, {}, {}, {}, 0, NumbersFrom(10, 40, 10)},
               {"Label8", Kind::Label, Text("％")},
               {"Frame7", Kind::Frame, Text("アドレス")},
               {"Label6", Kind::Label, Text("自己ｱﾄﾞﾚｽ")},
               {"Text4", Kind::TextBox, {}, {}, {}, 32},
               {"Label5", Kind::Label, Text("自己ｻﾌﾞｱﾄﾞﾚｽ")},
               {"Text2", Kind::TextBox, {}, {}, {}, 19},
           } +
           RegisterAndCancel("Command1", "Command2");
}

// The item order of Combo2 is checked along with the texts, since the item lists are compared as a
// whole.
std::vector<ControlRow> TelCommonControls() {
    std::vector<ControlRow> rows = {
        {"Frame8", Kind::Frame, Text("優先着信ポート指定")},
        {"Option2(0)", Kind::Option, Text("指定しない")},
        {"Option2(1)", Kind::Option, Text("ＴＥＬ１ポート")},
        {"Frame1", Kind::Frame, Text("三者通話")},
        {"Frame2", Kind::Frame, Text("通信中転送")},
        {"Frame3", Kind::Frame, Text("停電時 ＴＥＬ１の鳴動")},
        {"Option1(0)", Kind::Option, Text("ブザー鳴動  （ＴＡが鳴動）")},
        {"Option1(1)", Kind::Option, Text("リンガ鳴動")},
        {"Frame4", Kind::Frame, Text("話者切替タイマ")},
        {"Combo1", Kind::DropDown, {}, {}, {}, 0, NumbersFrom(2, 9, 1)},
        {"Label1", Kind::Label, Text("秒")},
        {"Frame6", Kind::Frame, Text("着信転送")},
        {"Frame7", Kind::Frame, Text("着信転送トーキ設定")},
        {"Combo2",
         Kind::DropDown,
         {},
         {},
         {},
         0,
         {Text("転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし"), Text("転送ﾄｰｷあり、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし"),
          Text("転送ﾄｰｷなし、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり"), Text("転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり"),
          Text("転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報あり")}},
        {"Frame9", Kind::Frame, Text("着信転送　転送元アドレス・転送先アドレス設定")},
        {"Label5", Kind::Label, Text("転送元アドレス")},
        {"Label6", Kind::Label, Text("転送元ｻﾌﾞｱﾄﾞﾚｽ")},
        {"Label7", Kind::Label, Text("転送先アドレス")},
        {"Label2", Kind::Label, Text("契約者回線番号用")},
        {"Label3", Kind::Label, Text("ダイヤルイン１用")},
        {"Label4", Kind::Label, Text("ダイヤルイン２用")},
    };
    for (const char* group : {"Option3", "Option4", "Option5"}) {
        rows.push_back({ArrayElement(group, 0), Kind::Option, Text("使用しない")});
        rows.push_back({ArrayElement(group, 1), Kind::Option, Text("使用する")});
    }
    // Each of the three forwarding rows has a source address, its subaddress and a target, with
    // room for 32, 19 and 32 characters.
    for (int i = 0; i < 3; ++i) {
        rows.push_back({ArrayElement("Text3", i), Kind::TextBox, {}, {}, {}, 32});
        rows.push_back({ArrayElement("Text4", i), Kind::TextBox, {}, {}, {}, 19});
        rows.push_back({ArrayElement("Text5", i), Kind::TextBox, {}, {}, {}, 32});
    }
    return rows + RegisterAndCancel("Command2", "Command1");
}

// Serves both speed-dial windows. The clear button takes the name Command1, so Register and Cancel
// are Command3 and Command2 here.
std::vector<ControlRow> SpeedDialControls() {
    std::vector<ControlRow> rows = {
        {"Label2", Kind::Label, Text("アドレス")},
        {"Label3", Kind::Label, Text("サブアドレス")},
        {"Command1", Kind::Button, Text("全クリア"), {7440, 3480, 855, 375}},
    };
    for (int i = 0; i < 20; ++i) {
        // Entry 0 starts at 360 twips or 24 pixels and entry 19 at 4920 twips or 328 pixels; rows
        // follow each other every 16 pixels.
        const int top = 360 + 240 * i;
        // The number is padded to two digits, so entry 7 is labelled "07".
        rows.push_back({ArrayElement("Label1", i), Kind::Label, QStringLiteral("%1").arg(i, 2, 10, QChar('0'))});
        rows.push_back({ArrayElement("Text1", i), Kind::TextBox, {}, {kNotGiven, top, 3015, kNotGiven}, {}, 32});
        rows.push_back({ArrayElement("Text2", i), Kind::TextBox, {}, {kNotGiven, top, 1815, kNotGiven}, {}, 19});
    }
    return rows + RegisterAndCancel("Command3", "Command2");
}

// The text boxes are checked with the caption "0", the text they must hold right after the window
// is built.
std::vector<ControlRow> ChargesControls() {
    std::vector<ControlRow> rows = {
        {"Frame1", Kind::Frame, Text("直前の料金情報")},
        {"Frame2", Kind::Frame, Text("累積料金情報")},
        {"Line1", Kind::Line, {}},
        {"Label7", Kind::Label, Text("合計")},
        {"Text7", Kind::TextBox, Text("0"), {}, {}, 12},
        {"Command1", Kind::Button, Text("クリア"), {7440, 4080, 855, 375}},
        {"Command2", Kind::Button, Text("戻る"), {7440, 4680, 855, 375}},
    };
    const char* ports[] = {"ＴＥＬ１ポート", "ＴＥＬ２ポート", "データポート"};
    // Labels 1 to 3 and 4 to 6 name the same three ports, once per frame; the remainder takes 4
    // back to the first name.
    for (int i = 1; i <= 6; ++i) {
        rows.push_back({QStringLiteral("Label%1").arg(i), Kind::Label, Text(ports[(i - 1) % 3])});
        rows.push_back({QStringLiteral("Text%1").arg(i), Kind::TextBox, Text("0"), {}, {}, 11});
    }
    // Seven currency labels, as many as there are amounts in Text1 to Text7. They start at 8
    // because Label7 is the caption of the total.
    for (int i = 8; i <= 14; ++i) rows.push_back({QStringLiteral("Label%1").arg(i), Kind::Label, Text("円")});
    return rows;
}

// The table is built on the first call and kept, so callers may hold references into it. By then
// the font constants it copies have been initialized.
const std::vector<WindowLayout>& Layouts() {
    static const std::vector<WindowLayout> layouts = {
        {WindowId::Main, "Main", Text("ＴＯＲＶＡ設定ユーティリティ"), 8445, 5280, MainControls()},
        {WindowId::KIDOU,
         "KIDOU",
         Text("ＴＯＲＶＡ設定ユーティリティ"),
         3765,
         585,
         {{"Label1", Kind::Label, Text("プログラムを起動中です．．．"), {}, kLarge}}},
        {WindowId::ComSel, "ComSel", Text("通信ﾎﾟｰﾄ選択"), 4980, 3000, PortSelectionControls()},
        {WindowId::INITIAL,
         "INITIAL",
         Text("初期化"),
         3795,
         585,
         {{"Label1", Kind::Label, Text("データを初期化中です．．．"), {}, kLarge}}},
        {WindowId::CommDat, "CommDat", Text("ポート共通設定"), 8445, 5280, PortCommonControls()},
        {WindowId::Ana_A, "Ana_A", Text("ＴＥＬ１ポート設定"), 8445, 5280, TelPortControls()},
        {WindowId::Ana_B, "Ana_B", Text("ＴＥＬ２ポート設定"), 8445, 5280, TelPortControls()},
        {WindowId::Data_1, "Data_1", Text("データポート設定"), 8445, 5280, DataPortControls()},
        {WindowId::TEL12Comm, "TEL12Comm", Text("ＴＥＬ１・２ポート共通設定"), 8445, 5280, TelCommonControls()},
        {WindowId::Tan_A, "Tan_A", Text("短縮ダイヤル（TEL1ﾎﾟｰﾄ）"), 8445, 5280, SpeedDialControls()},
        {WindowId::Tan_B, "Tan_B", Text("短縮ダイヤル（TEL2ﾎﾟｰﾄ）"), 8445, 5280, SpeedDialControls()},
        {WindowId::Dsp_Main,
         "Dsp_Main",
         Text("各種データ表示"),
         8445,
         5280,
         {{"Label1", Kind::Label, Text("各種データ表示"), {2640, 480, 2775, 495}, kTitle},
          {"Label2", Kind::Label, Text("選択メニュー"), {2640, 1200, 2415, 495}, kTitle},
          {"Command2", Kind::Button, Text("通信料金"), {600, 2040, 3255, 495}, kLarge},
          {"Command3", Kind::Button, Text("通信記録"), {600, 2760, 3255, 495}, kLarge},
          {"Command1", Kind::Button, Text("製品情報"), {600, 3480, 3255, 495}, kLarge},
          {"Command4", Kind::Button, Text("戻る"), {4440, 2040, 3255, 495}, kLarge}}},
        {WindowId::Dsp_Inf,
         "Dsp_Inf",
         Text("製品情報"),
         8445,
         5280,
         {{"Label1", Kind::Label, Text("バージョン"), {}, kMedium},
          {"Text1", Kind::TextBox, {}, {kNotGiven, kNotGiven, 4935, 420}, kLarge},
          {"Label2", Kind::Label, Text("製品名称"), {}, kMedium},
          {"Text2", Kind::TextBox, {}, {kNotGiven, kNotGiven, 4935, 420}, kLarge},
          {"Command1", Kind::Button, Text("戻る"), {7440, 4680, 855, 375}}}},
        {WindowId::Kakin, "Kakin", Text("通信料金"), 8445, 5280, ChargesControls()},
        {WindowId::Kousin,
         "Kousin",
         Text("通信記録"),
         8445,
         5280,
         {{"Text1", Kind::TextBox, Text(""), {240, 240, 7104, 4692}, Look{kGothicName, 9}},
          {"Command1", Kind::Button, Text("クリア"), {7440, 4080, 855, 375}},
          {"Command2", Kind::Button, Text("戻る"), {7440, 4680, 855, 375}}}},
        {WindowId::DLOAD,
         "DLOAD",
         Text("バージョンアップ"),
         8445,
         5280,
         {{"Label2", Kind::Label, Text("ディレクトリ"), {240, 120}},
          {"Dir1", Kind::List, {}, {240, 360, 3255, 2550}},
          {"Drive1", Kind::DropDown, {}, {240, 3120, 3255, 300}},
          {"Label1", Kind::Label, Text("ファイル"), {3840, 120}},
          {"File1", Kind::List, {}, {3840, 360, 3255, 2580}},
          {"Combo1", Kind::EditableCombo, Text("*.BIN"), {3840, 3120, 3255, 300}, {}, 0, {Text("*.BIN")}},
          {"Label3", Kind::Label, Text("バージョンアップファイル"), {3840, 3720}},
          {"Text1", Kind::TextBox, Text(""), {3840, 3960, 3255, 270}},
          {"Command2", Kind::Button, Text("バージョンアップ開始"), {3840, 4560, 3255, 495}, kLarge},
          {"Command1", Kind::Button, Text("ｷｬﾝｾﾙ"), {7440, 4680, 855, 375}}}},
        {WindowId::DL_EXE,
         "DL_EXE",
         Text("バージョンアップ実行中"),
         5985,
         2505,
         {{"Label4", Kind::Label, Text(""), {1200, 240, 3615, 495}, kLarge},
          {"Label1", Kind::Label, Text("0"), {2160, 1080, 615, 495}, kTitle},
          {"Label2", Kind::Label, Text("％ 経過"), {3000, 1200, 1095, 375}, kLarge}}},
    };
    return layouts;
}

// The window, built as the program builds it, not yet shown.
std::unique_ptr<QWidget> BuildWindow(WindowId window, ScreenTestRig& rig, const TemporaryDirectory& folder) {
    // The windows named here are constructed directly, with the arguments each needs; the others
    // come from CreateScreen, whose raw pointer passes straight into the unique_ptr. Whatever the
    // case, the caller owns the window and must keep the rig and the folder alive longer than it.
    switch (window) {
        case WindowId::Main: return std::make_unique<MainWindow>(rig.context, folder.Path());
        case WindowId::KIDOU: return std::make_unique<SplashWindow>();
        case WindowId::ComSel: return std::make_unique<PortSelectionWindow>(1);
        case WindowId::INITIAL: return std::make_unique<ResetWindow>(rig.context);
        case WindowId::Dsp_Inf: return std::make_unique<ProductInfoScreen>(rig.context, &rig.mainWindow);
        case WindowId::Kakin: return std::make_unique<ChargesScreen>(rig.context, &rig.mainWindow);
        case WindowId::Kousin: return std::make_unique<CallRecordsScreen>(rig.context, &rig.mainWindow);
        // The window is built but not shown by this test, so a path that leads nowhere is enough.
        case WindowId::DL_EXE: return std::make_unique<DownloadWindow>(rig.context, "/no/such/update.bin");
        default: return std::unique_ptr<QWidget>(CreateScreen(window, rig.context, &rig.mainWindow));
    }
}

// The client area the layouts measure from: under the menu bar, if any.
QWidget* ClientArea(QWidget* window) {
    // For a QMainWindow the central widget begins below the menu bar; any other window is its own
    // client area.
    auto* withMenus = qobject_cast<QMainWindow*>(window);
    return withMenus ? withMenus->centralWidget() : window;
}

// The pointers returned here convert to bool: a failed cast is null and so false. Button does not
// accept options or check boxes, because QRadioButton and QCheckBox derive from QAbstractButton
// and not from QPushButton.
bool IsKind(QWidget* control, Kind kind) {
    auto* combo = qobject_cast<QComboBox*>(control);
    switch (kind) {
        case Kind::Label: return qobject_cast<QLabel*>(control);
        case Kind::Button: return qobject_cast<QPushButton*>(control);
        case Kind::Option: return qobject_cast<QRadioButton*>(control);
        case Kind::Check: return qobject_cast<QCheckBox*>(control);
        case Kind::Frame: return qobject_cast<QGroupBox*>(control);
        case Kind::Line: {
            // QLabel and other widgets derive from QFrame too, so the cast alone proves little and
            // the shape has to decide.
            auto* line = qobject_cast<QFrame*>(control);
            return line && line->frameShape() == QFrame::HLine;
        }
        // The multi-line box for the call records counts as a text box as well as the single-line
        // fields.
        case Kind::TextBox: return qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
        case Kind::DropDown: return combo && !combo->isEditable();
        case Kind::EditableCombo: return combo && combo->isEditable();
        case Kind::List: return qobject_cast<QListWidget*>(control);
    }
    // Every kind returns inside the switch; this covers a value outside the enumeration.
    return false;
}

// Each type of control keeps its visible text under another property. QAbstractButton covers push
// buttons, options and check boxes at once. Lines and lists have no text to compare and give an
// empty string, so their rows leave the caption out.
QString CaptionOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
    if (auto* field = qobject_cast<QLineEdit*>(control)) return field->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) return box->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return {};
}

// Reads combo boxes alone. A row of kind List that named items would fail, as the result for it is
// empty.
QStringList ItemsOf(QWidget* control) {
    QStringList items;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Converts at 96 pixels and 72 points to the inch: 20.25 points give 27 pixels, 14.25 give 19,
// 11.25 give 15 and 9 give 12.
int PixelsOfPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

// The division drops the remainder, and the expected pixels follow that rule: the box of 7104 by
// 4692 twips is 473 by 312 pixels, not 474 by 313.
void ExpectPlace(const Place& twips, const QRect& shown) {
    if (twips.left != kNotGiven) {
        EXPECT_EQ(shown.left(), twips.left / 15) << "left";
    }
    if (twips.top != kNotGiven) {
        EXPECT_EQ(shown.top(), twips.top / 15) << "top";
    }
    if (twips.width != kNotGiven) {
        EXPECT_EQ(shown.width(), twips.width / 15) << "width";
    }
    if (twips.height != kNotGiven) {
        EXPECT_EQ(shown.height(), twips.height / 15) << "height";
    }
}

// A fatal assertion leaves just this function, so a missing control is reported and the test goes
// on with the next row. The trace adds the control's name to each failure.
void ExpectControl(QWidget* client, const ControlRow& row) {
    SCOPED_TRACE(row.name.toStdString());
    // The search covers nested children, so controls inside frames are found too. Asking for a
    // plain QWidget keeps a control of the wrong type from being reported as missing; IsKind
    // reports it with its class name.
    QWidget* control = client->findChild<QWidget*>(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsKind(control, row.kind)) << control->metaObject()->className();
    if (row.caption) {
        EXPECT_EQ(CaptionOf(control), *row.caption);
    }
    // A control inside a frame has a position relative to that frame. Mapping its corner to the
    // client area gives the position that the layout measures.
    ExpectPlace(row.place, QRect(control->mapTo(client, QPoint(0, 0)), control->size()));
    if (row.font) {
        EXPECT_EQ(control->font().family(), row.font->family);
        // QFont::pixelSize() is -1 for a font whose size was set in points, so this also requires
        // the program to set its fonts in pixels.
        EXPECT_EQ(control->font().pixelSize(), PixelsOfPoints(row.font->points));
        EXPECT_EQ(control->font().italic(), row.font->italic);
    }
    if (row.maxLength) {
        // A maximum length is expected of single-line fields alone; a row that gives one for
        // another kind of control fails here.
        auto* field = qobject_cast<QLineEdit*>(control);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->maxLength(), row.maxLength);
    }
    if (!row.items.isEmpty()) {
        EXPECT_EQ(ItemsOf(control), row.items);
    }
}

TEST(WindowLayouts, EveryNamedControlStandsAsItsLayoutGivesIt) {
    // Comes before the first window is built, so that every window is created under the same
    // setup.
    SetUpLikeTheProgram();
    ASSERT_EQ(Layouts().size(), 17u);
    std::set<WindowId> laidOut;
    // insert() reports false in second when the id is already there, which exposes a window laid
    // out twice.
    for (const WindowLayout& layout : Layouts()) EXPECT_TRUE(laidOut.insert(layout.id).second) << layout.window;
    // With no id repeated, a count equal to that of the window table shows that a window added
    // there also needs a layout here.
    EXPECT_EQ(laidOut.size(), WindowTable().size());
    for (const WindowLayout& layout : Layouts()) {
        SCOPED_TRACE(layout.window);
        // A fresh rig for each window keeps one window's effects on the settings or the link from
        // reaching the next. The rig and the folder are declared before the window and so
        // destroyed after it; a window whose parent is rig.mainWindow is thereby deleted first and
        // leaves its parent, which then doesn't delete it again.
        ScreenTestRig rig;
        TemporaryDirectory folder;
        std::unique_ptr<QWidget> window = BuildWindow(layout.id, rig, folder);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), layout.window);
        EXPECT_EQ(window->windowTitle(), layout.caption);
        QWidget* client = ClientArea(window.get());
        // A full-size window of 8445 by 5280 twips comes to 563 by 352 pixels.
        EXPECT_EQ(client->size(), QSize(layout.widthTwips / 15, layout.heightTwips / 15));
        for (const ControlRow& row : layout.controls) ExpectControl(client, row);
        // These two windows start their work on being shown, so their picture is taken without
        // showing them. The names are C strings; wrapping one side in std::string compares the
        // characters and not the pointers.
        const bool worksWhenShown = layout.window == std::string("INITIAL") || layout.window == std::string("DL_EXE");
        SaveScreenshotIfAsked(window.get(), layout.window, worksWhenShown ? Shot::Unshown : Shot::Shown);
    }
}

}  // namespace
}  // namespace torva::testing
