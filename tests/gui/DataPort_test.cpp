#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ScreenTestRig.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

void Register(ChildScreen* screen) { ClickButton(screen, "Command1"); }

QRadioButton* Option(ChildScreen* screen, const char* name) { return Control<QRadioButton>(screen, name); }

TEST(DataPortScreen, ShowsTheListsWithTheirItemsAndTheErButtonsUpperTwoLowerZero) {
    ScreenTestRig rig;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Data_1);
    const struct {
        const char* list;
        QStringList items;
    } lists[] = {
        {"Combo1", {"10", "20", "30", "40", "50", "60"}},
        {"Combo3", {"10", "20", "30", "40", "50", "60"}},
        {"Combo2", {"60", "70", "80", "90"}},
        {"Combo4", {"10", "20", "30", "40"}},
    };
    for (const auto& l : lists) {
        auto* list = Control<QComboBox>(screen, l.list);
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        EXPECT_EQ(items, l.items) << l.list;
    }
    EXPECT_LT(Option(screen, "Option3(2)")->y(), Option(screen, "Option3(0)")->y());
    EXPECT_EQ(Option(screen, "Option3(0)")->text(), "常時 ＯＮ");
    EXPECT_EQ(screen->findChild<QRadioButton*>("Option3(1)"), nullptr);
    screen->close();
    FlushDeletes();
}

// Each list shows its own setting and sends the item chosen in it; the
// values differ, so a list bound to its neighbour's setting shows them.
TEST(DataPortScreen, EachListShowsAndSendsItsOwnSetting) {
    struct List {
        const char* name;
        std::int16_t DeviceSettings::*field;
        std::int16_t stored;
        const char* chosen;
        const char* sent;
    };
    const List lists[] = {{"Combo1", &DeviceSettings::LinkAddSeconds, 20, "30", "AT$M4=30"},
                          {"Combo3", &DeviceSettings::LinkDropSeconds, 40, "50", "AT$M5=50"},
                          {"Combo2", &DeviceSettings::LinkAddPercent, 80, "70", "AT$M6=70"},
                          {"Combo4", &DeviceSettings::LinkDropPercent, 30, "10", "AT$M7=10"}};
    ScreenTestRig rig;
    for (const List& l : lists) rig.settings.*l.field = l.stored;
    QPointer<ChildScreen> screen = rig.Open(WindowId::Data_1);
    for (const List& l : lists) {
        auto* list = Control<QComboBox>(screen, l.name);
        EXPECT_EQ(list->currentText().toStdString(), std::to_string(l.stored)) << l.name;
        list->setCurrentText(l.chosen);
    }
    Register(screen);
    const Lines sent = rig.Sent();
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(Lines(sent.begin() + 6, sent.end()), (Lines{lists[0].sent, lists[1].sent, lists[2].sent, lists[3].sent}));
}

TEST(DataPortScreen, MinutesUpToTenAreSentAndOthersRefused) {
    struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"10", "AT$N9=10"}, {"0", "AT$N9=0"}, {"00", "AT$N9=0"}, {"11", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScreenTestRig rig;
        const DeviceSettings before = rig.settings;
        QPointer<ChildScreen> screen = rig.Open(WindowId::Data_1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        Control<QLineEdit>(screen, "Text3")->setText(c.typed);
        Register(screen);
        if (c.sent) {
            ASSERT_FALSE(rig.Sent().empty());
            EXPECT_EQ(rig.Sent()[0], c.sent);
            EXPECT_FALSE(screen);
        } else {
            ASSERT_TRUE(screen);
            EXPECT_TRUE(rig.Sent().empty());
            EXPECT_EQ(rig.settings, before);
            ASSERT_EQ(rig.messages.shown.size(), 1u);
            EXPECT_EQ(rig.messages.shown[0].text, "入力ｴﾗｰ");
            EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(screen, "Text3"));
            screen->close();
            FlushDeletes();
        }
    }
}

TEST(DataPortScreen, ErSignalChoiceIsSentWithoutEquals) {
    struct {
        const char* button;
        const char* sent;
    } cases[] = {{"Option3(0)", "AT&D0"}, {"Option3(2)", "AT&D2"}};
    for (const auto& c : cases) {
        ScreenTestRig rig;
        QPointer<ChildScreen> screen = rig.Open(WindowId::Data_1);
        Option(screen, c.button)->click();
        Register(screen);
        ASSERT_GE(rig.Sent().size(), 2u);
        EXPECT_EQ(rig.Sent()[1], c.sent);
    }
}

TEST(DataPortScreen, ThroughputButtonsSetBacpAndBod) {
    struct {
        std::int16_t bod, bacp;
        const char* shown;
        const char* chosen;
        Lines sent;
    } cases[] = {
        {1, 1, "Option4(2)", "Option4(0)", {"AT$M1=1", "AT$M3=0"}},
        {0, 1, "Option4(0)", "Option4(1)", {"AT$M1=0", "AT$M3=1"}},
        {1, 0, "Option4(1)", "Option4(2)", {"AT$M1=1", "AT$M3=1"}},
        {2, 0, "Option4(0)", nullptr, {"AT$M1=0", "AT$M3=0"}},  // no button: the initial 使用しない stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ScreenTestRig rig;
        rig.settings.ThroughputBod = c.bod;
        rig.settings.BacpOn = c.bacp;
        QPointer<ChildScreen> screen = rig.Open(WindowId::Data_1);
        EXPECT_TRUE(Option(screen, c.shown)->isChecked());
        if (c.chosen) Option(screen, c.chosen)->click();
        Register(screen);
        const Lines sent = rig.Sent();
        ASSERT_EQ(sent.size(), 10u);
        EXPECT_EQ(Lines(sent.begin() + 3, sent.begin() + 5), c.sent);
    }
}

TEST(DataPortScreen, Firmware110SendsThreeCommandsWithTheBandwidthControlsGreyed) {
    emulator::AdapterOptions old;
    old.version = "ROM Version V1.10";
    ScreenTestRig rig(old);
    QPointer<ChildScreen> screen = rig.Open(WindowId::Data_1);
    for (const char* list : {"Combo1", "Combo2", "Combo3", "Combo4"}) {
        EXPECT_EQ(Control<QComboBox>(screen, list)->currentIndex(), -1) << list;
        EXPECT_FALSE(Control<QComboBox>(screen, list)->isEnabled()) << list;
    }
    for (const char* name : {"Option2(0)", "Option2(3)", "Option4(0)", "Option4(2)"}) {
        EXPECT_FALSE(Option(screen, name)->isChecked()) << name;
        EXPECT_FALSE(Option(screen, name)->isEnabled()) << name;
    }
    for (const char* name : {"Frame3", "Frame4", "Frame6", "Frame8", "Frame9", "Frame10", "Label2", "Label8"})
        EXPECT_FALSE(Control<QWidget>(screen, name)->isEnabled()) << name;
    EXPECT_TRUE(Control<QWidget>(screen, "Text3")->isEnabled());
    Control<QLineEdit>(screen, "Text4")->setText("123");
    Control<QLineEdit>(screen, "Text2")->setText("");
    Register(screen);
    ASSERT_EQ(rig.Sent().size(), 3u);
    EXPECT_EQ(rig.Sent()[2], "AT#Z123");

    ScreenTestRig current;
    screen = current.Open(WindowId::Data_1);
    Register(screen);
    const Lines sent = current.Sent();
    ASSERT_EQ(sent.size(), 10u);
    const char* prefixes[] = {
        "AT$N9=", "AT&D", "AT#Z", "AT$M1=", "AT$M3=", "AT$M2=", "AT$M4=", "AT$M5=", "AT$M6=", "AT$M7="};
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].rfind(prefixes[i], 0), 0u) << sent[i];
    EXPECT_EQ(sent[9], "AT$M7=" + std::to_string(current.settings.LinkDropPercent));
}

}  // namespace
}  // namespace torva::testing
