#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "shell/windows/BusyWindow.h"

namespace torva::testing {
namespace {

// A busy window whose work only counts its runs and does what the test
// asks meanwhile.
class CountingBusyWindow final : public BusyWindow {
public:
    CountingBusyWindow() : BusyWindow(nullptr) {}

    void Start() { RunModal(); }

    std::function<void()> meanwhile;
    int runs = 0;
    bool shownDuringWork = false;

private:
    void Work() override {
        ++runs;
        shownDuringWork = isVisible();
        if (meanwhile) meanwhile();
    }
};

void LetEventsRun() {
    for (int i = 0; i < 5; ++i) QTest::qWait(1);
}

// Esc, Alt+F4 and a close request while the work runs leave the window
// open; it closes itself, accepted, when the work returns.
TEST(BusyWindow, NothingEndsItWhileItsWorkRuns) {
    CountingBusyWindow window;
    bool stayed = true;
    window.meanwhile = [&] {
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
        window.close();
        LetEventsRun();
        stayed = stayed && window.isVisible();
    };
    window.Start();
    EXPECT_EQ(window.runs, 1);
    EXPECT_TRUE(window.shownDuringWork);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Shown again after its work, the window does not run it a second time, and
// a close request now ends it.
TEST(BusyWindow, ItsWorkRunsOnceAndThenItMayBeClosed) {
    CountingBusyWindow window;
    window.Start();
    ASSERT_EQ(window.runs, 1);
    window.show();
    LetEventsRun();
    EXPECT_EQ(window.runs, 1);
    ASSERT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace torva::testing
