#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ScreenTestRig.h"
#include "screens/windows/WidgetControls.h"

namespace torva::testing {
namespace {

using Lines = std::vector<std::string>;

// The commands that give the adapter back what the record holds.
Lines UnchangedCommands(const DeviceSettings& s) {
    // The order matters, since the tests compare the whole list. ATC0 is the data port's caller
    // choice, while ATC1 and ATC2 are those of TEL1 and TEL2; the flag arrays are read at 1 and 2
    // only, as the data port's flags are separate fields.
    const auto n = [](int v) { return std::to_string(v); };
    return {"ATC0" + n(s.CallerIdNotify[0]),         "ATC1" + n(s.CallerIdNotify[1]),
            "ATC2" + n(s.CallerIdNotify[2]),         "AT$A6=" + n(s.TelNoSubaddrIncoming[1]),
            "AT$B6=" + n(s.TelNoSubaddrIncoming[2]), "AT$N6=" + n(s.DataNoSubaddrIncoming),
            "AT$A5=" + n(s.TelGlobalIncoming[1]),    "AT$B5=" + n(s.TelGlobalIncoming[2]),
            "AT$N5=" + n(s.DataGlobalIncoming)};
}

void Register(ChildScreen* screen) { ClickButton(screen, "Command2"); }

TEST(CommDat, ShowsCallerChoicesInTheirFrameOrderAndIncomingFlagsInverted) {
    ScreenTestRig rig;
    rig.settings.CallerIdNotify = {2, 1, 0};
    rig.settings.TelGlobalIncoming[2] = 1;
    rig.settings.TelNoSubaddrIncoming[1] = 0;
    QPointer<ChildScreen> screen = rig.Open(WindowId::CommDat);

    // Top to bottom: index 1, 0, 2 in each port's frame.
    for (const char* group : {"Option3", "Option4", "Option5"}) {
        const auto y = [&](int i) { return Control<QRadioButton>(screen, ControlArrayName(group, i))->y(); };
        EXPECT_LT(y(1), y(0)) << group;
        EXPECT_LT(y(0), y(2)) << group;
    }
    EXPECT_TRUE(Control<QRadioButton>(screen, "Option3(1)")->isChecked());  // TEL1: notify, the top button
    EXPECT_TRUE(Control<QRadioButton>(screen, "Option4(0)")->isChecked());  // TEL2: do not notify
    EXPECT_TRUE(Control<QRadioButton>(screen, "Option5(2)")->isChecked());  // data port: subscription
    EXPECT_EQ(Control<QCheckBox>(screen, "Check2(1)")->checkState(), Qt::Unchecked);
    EXPECT_EQ(Control<QCheckBox>(screen, "Check1(0)")->checkState(), Qt::Checked);
    EXPECT_EQ(Control<QCheckBox>(screen, "Check2(1)")->text(), "ＴＥＬ２ポート着信する");
    EXPECT_EQ(Control<QCheckBox>(screen, "Check1(2)")->text(), "データポート着信する");
}

TEST(CommDat, RegisterUnchangedSendsAllNineCommandsInOrder) {
    ScreenTestRig rig;
    const DeviceSettings before = rig.settings;
    QPointer<ChildScreen> screen = rig.Open(WindowId::CommDat);
    Register(screen);
    EXPECT_EQ(rig.Sent(), UnchangedCommands(before));
    EXPECT_EQ(rig.settings, before);
    EXPECT_FALSE(screen);
}

TEST(CommDat, SendsTheChoicesMadeOnScreen) {
    ScreenTestRig rig;
    rig.settings.TelGlobalIncoming[2] = 1;
    QPointer<ChildScreen> screen = rig.Open(WindowId::CommDat);
    Control<QRadioButton>(screen, "Option5(2)")->click();  // data port: follow the subscription
    Control<QRadioButton>(screen, "Option3(1)")->click();  // TEL1: notify
    Control<QCheckBox>(screen, "Check2(1)")->click();      // TEL2 accepts global incoming
    Register(screen);
    const Lines sent = rig.Sent();
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[0], "ATC02");
    EXPECT_EQ(sent[1], "ATC11");
    EXPECT_EQ(sent[7], "AT$B5=0");
    EXPECT_EQ(rig.settings.TelGlobalIncoming[2], 0);
    EXPECT_EQ(rig.link.adapter.Value("AT$B5?"), "0");
    EXPECT_EQ(rig.link.adapter.Value("ATC1?"), "1");
}

TEST(CommDat, FailureKeepsLaterFlagsAndClosesAfterTheMessage) {
    for (const int failing : {1, 3, 5}) {
        SCOPED_TRACE(failing);
        ScreenTestRig rig(FailingScreenCommand(failing));
        rig.settings.CallerIdNotify = {0, 0, 0};
        rig.settings.TelNoSubaddrIncoming[1] = rig.settings.TelNoSubaddrIncoming[2] = 1;
        rig.settings.DataNoSubaddrIncoming = rig.settings.DataGlobalIncoming = 1;
        const DeviceSettings before = rig.settings;
        QPointer<ChildScreen> screen = rig.Open(WindowId::CommDat);
        for (const char* button : {"Option3(2)", "Option4(1)", "Option5(2)"})
            Control<QRadioButton>(screen, button)->click();
        for (const char* box : {"Check1(0)", "Check1(1)", "Check1(2)", "Check2(2)"})
            Control<QCheckBox>(screen, box)->click();  // all four were unchecked
        Register(screen);

        EXPECT_EQ(rig.Sent().size(), static_cast<std::size_t>(failing));
        EXPECT_EQ(rig.settings.CallerIdNotify, (PerPortIndex<std::int16_t>{2, 2, 1}));
        EXPECT_EQ(rig.settings.TelNoSubaddrIncoming[1], failing >= 4 ? 0 : 1);
        EXPECT_EQ(rig.settings.TelNoSubaddrIncoming[2], failing >= 5 ? 0 : 1);
        EXPECT_EQ(rig.settings.DataNoSubaddrIncoming, 1);
        EXPECT_EQ(rig.settings.DataGlobalIncoming, before.DataGlobalIncoming);
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].text, "ATｺﾏﾝﾄﾞｴﾗｰ");
        EXPECT_FALSE(screen);
    }
}

TEST(CommDat, ValuesWithoutAControlShowNothingAndGoBackUnchanged) {
    ScreenTestRig rig;
    rig.settings.CallerIdNotify[1] = 3;
    rig.settings.TelGlobalIncoming[1] = 4;
    QPointer<ChildScreen> screen = rig.Open(WindowId::CommDat);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Control<QRadioButton>(screen, ControlArrayName("Option3", i))->isChecked());
    auto* box = Control<QCheckBox>(screen, "Check2(0)");
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    const DeviceSettings before = rig.settings;
    Register(screen);
    EXPECT_EQ(rig.Sent(), UnchangedCommands(before));
    EXPECT_EQ(rig.settings, before);

    // A click turns the unknown value into a real choice.
    screen = rig.Open(WindowId::CommDat);
    box = Control<QCheckBox>(screen, "Check2(0)");
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    screen->close();
    FlushDeletes();
}

}  // namespace
}  // namespace torva::testing
