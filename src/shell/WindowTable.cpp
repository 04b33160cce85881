/*
 * Keeps one constant table of the program's windows and answers from it: spans and row references
 * point into the table itself, valid until exit, while the menu list is a sorted copy the caller
 * owns.
 */
#include "shell/WindowTable.h"

#include <algorithm>
#include <stdexcept>

namespace torva {

namespace {

// Lookups compare ids, so row order does not matter to them, and a button's number need not follow
// its position: TEL12Comm is number 9 yet stands at column 1, row 0.
const WindowRow kWindows[] = {
    {WindowId::Main, "Main", std::nullopt},
    {WindowId::KIDOU, "KIDOU", std::nullopt},
    {WindowId::ComSel, "ComSel", std::nullopt},
    {WindowId::INITIAL, "INITIAL", std::nullopt},
    {WindowId::CommDat, "CommDat", MainMenuButton{1, 0, 0, "ポート共通設定", true}},
    {WindowId::Ana_A, "Ana_A", MainMenuButton{2, 0, 1, "ＴＥＬ１ポート設定", true}},
    {WindowId::Tan_A, "Tan_A", MainMenuButton{3, 0, 2, "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)", true}},
    {WindowId::Ana_B, "Ana_B", MainMenuButton{4, 0, 3, "ＴＥＬ２ポート設定", true}},
    {WindowId::Tan_B, "Tan_B", MainMenuButton{5, 0, 4, "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)", true}},
    {WindowId::Data_1, "Data_1", MainMenuButton{6, 1, 1, "データポート設定", true}},
    {WindowId::TEL12Comm, "TEL12Comm", MainMenuButton{9, 1, 0, "ＴＥＬ１・２ポート共通設定", true}},
    {WindowId::Dsp_Main, "Dsp_Main", MainMenuButton{7, 1, 2, "各種データ表示", true}},
    {WindowId::Dsp_Inf, "Dsp_Inf", std::nullopt},
    {WindowId::Kakin, "Kakin", std::nullopt},
    {WindowId::Kousin, "Kousin", std::nullopt},
    // The update stays open to an adapter whose last update broke off.
    {WindowId::DLOAD, "DLOAD", MainMenuButton{8, 1, 3, "バージョンアップ", false}},
    {WindowId::DL_EXE, "DL_EXE", std::nullopt},
};

}  // namespace

std::span<const WindowRow> WindowTable() { return kWindows; }

const WindowRow& RowOf(WindowId window) {
    for (const WindowRow& row : kWindows)
        if (row.id == window) return row;
    // Reached only by an id without a row, so a new WindowId needs its row in the table first.
    throw std::logic_error("a window without its row");
}

const char* WindowName(WindowId window) { return RowOf(window).objectName; }

std::vector<WindowRow> MainMenuWindows() {
    std::vector<WindowRow> opened;
    for (const WindowRow& row : kWindows)
        if (row.menuButton) opened.push_back(row);
    // The rows copied above all have a button, so the dereference holds. Sorting moves number 9
    // from between 6 and 7 to the end.
    std::ranges::sort(opened, {}, [](const WindowRow& row) { return row.menuButton->number; });
    return opened;
}

}  // namespace torva
