#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ScreenTestRig.h"
#include "ShellTestSupport.h"
#include "shell/windows/Fonts.h"

namespace torva::testing {
namespace {

struct LaidOutScreen {
    const char* name;
    WindowId openedFrom;   // the main menu's screen, or the display menu
    const char* openedBy;  // the display menu's button; nullptr: the main menu's
};

// The screens of this table are checked with the fonts the program draws
// with. The display screens open from Dsp_Main's buttons, not from the main
// menu.
const LaidOutScreen kScreens[] = {
    {"CommDat", WindowId::CommDat, nullptr},     {"Ana_A", WindowId::Ana_A, nullptr},
    {"Ana_B", WindowId::Ana_B, nullptr},         {"TEL12Comm", WindowId::TEL12Comm, nullptr},
    {"Data_1", WindowId::Data_1, nullptr},       {"Tan_A", WindowId::Tan_A, nullptr},
    {"Tan_B", WindowId::Tan_B, nullptr},         {"Dsp_Main", WindowId::Dsp_Main, nullptr},
    {"Kakin", WindowId::Dsp_Main, "Command2"},   {"Kousin", WindowId::Dsp_Main, "Command3"},
    {"Dsp_Inf", WindowId::Dsp_Main, "Command1"},
};

// The screen shown, found by the name it must bear.
QPointer<ChildScreen> OpenScreen(ScreenTestRig& rig, const LaidOutScreen& c) {
    QPointer<ChildScreen> opener = rig.Open(c.openedFrom);
    if (!opener) return nullptr;
    if (c.openedBy) Control<QPushButton>(opener, c.openedBy)->click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == c.name && top->isVisible()) return qobject_cast<ChildScreen*>(top);
    return nullptr;
}

QWidget* TopLevelNamed(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name) return top;
    return nullptr;
}

bool SubstituteFontsPresent() {
    InstallFontSubstitutes();
    return QFontInfo(LayoutFont(kPGothic, 9)).family() == "IPAPGothic";
}

// Room a caption needs beside its control's own parts.
int NeededWidth(QWidget* w) {
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        return frame->fontMetrics().horizontalAdvance(frame->title()) + 16;  // the title's inset on both sides
    // A push button's size hint holds a style minimum, not just its caption.
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->fontMetrics().horizontalAdvance(button->text()) + 8;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->sizeHint().width();
    return 0;
}

TEST(SettingsScreenLayout, CaptionsFitAndControlsNeitherOverlapNorLeaveTheirFrame) {
    if (!SubstituteFontsPresent()) GTEST_SKIP() << "IPAPGothic is not installed";
    for (const LaidOutScreen& c : kScreens) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        ScreenTestRig rig;
        QPointer<ChildScreen> screen = OpenScreen(rig, c);
        ASSERT_TRUE(screen);
        // Only the layout's own controls: not the parts Qt builds inside a
        // line edit or a scrolling text box.
        const auto ours = [](const QWidget* w) {
            return !w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
                   !qobject_cast<QLineEdit*>(w->parentWidget());
        };
        for (QWidget* w : screen->Content()->findChildren<QWidget*>()) {
            if (!ours(w)) continue;
            const std::string id = w->objectName().toStdString();
            EXPECT_LE(NeededWidth(w), w->width()) << id << " clips its caption";
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) {
                EXPECT_LE(w->fontMetrics().height(), w->height()) << id << " clips its caption";
            }
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << id << " leaves its frame";
            for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == w || !ours(other)) continue;
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << id << " overlaps " << other->objectName().toStdString();
            }
        }
        SaveScreenshotIfAsked(screen, QString("%1-filled").arg(name));
        screen->close();
        FlushDeletes();
        if (QPointer<QWidget> menu = TopLevelNamed("Dsp_Main")) {
            menu->close();
            FlushDeletes();
        }
    }
}

}  // namespace
}  // namespace torva::testing
