#pragma once

#include <optional>
#include <span>
#include <vector>

namespace torva {

// Every window of the program, named as it is given.
enum class WindowId {
    Main,
    KIDOU,
    ComSel,
    INITIAL,
    CommDat,
    Ana_A,
    Tan_A,
    Ana_B,
    Tan_B,
    Data_1,
    TEL12Comm,
    Dsp_Main,
    Dsp_Inf,
    Kakin,
    Kousin,
    DLOAD,
    DL_EXE,
};

// The main-menu button that opens a window.
struct MainMenuButton {
    int number;                         // the button is Command<number>
    int column;                         // 0 left, 1 right
    int row;                            // 0 at the top
    const char* caption;                // UTF-8
    bool refusedWhileUpdateIncomplete;  // needs an adapter in normal mode
};

// What the rest of the program knows of a window: its object name (the
// window's given name, by which tests find it) and the main-menu button
// that opens it, if one does.
struct WindowRow {
    WindowId id;
    const char* objectName;
    std::optional<MainMenuButton> menuButton;
};

// The rows, one per window.
std::span<const WindowRow> WindowTable();

const WindowRow& RowOf(WindowId window);
const char* WindowName(WindowId window);

// The windows the main menu opens, by the number of their button.
std::vector<WindowRow> MainMenuWindows();

}  // namespace torva
