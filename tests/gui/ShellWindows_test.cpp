/*
 * Drives the start-up, port selection, reset and main windows, the message boxes and the help
 * viewer as real Qt widgets and reads their state back. The fixture installs fonts and
 * translations before a test body builds a widget, since sizes and captions depend on them. Choose
 * and Show block in an event loop of their own, so a test first queues its action with WhenModal,
 * then makes the blocking call and compares what it returns. Windows that need the application
 * context take it from an AppHarness declared before them, which therefore outlives them.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ShellTestSupport.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/QtMessages.h"
#include "shell/windows/ResetWindow.h"
#include "shell/windows/StartUpWindows.h"
#include "support/AppHarness.h"

namespace torva::testing {
namespace {

class ShellWindows : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this runs every time; the static inside the
    // called function turns the second and later calls into no-ops.
    ShellWindows() { SetUpLikeTheProgram(); }
};

TEST_F(ShellWindows, LayoutFontsResolveToTheIpaSubstitutes) {
    // QFontInfo reports the font Qt really matched, while QFont::family() only echoes the request.
    // A machine without the substitute fonts therefore fails here.
    EXPECT_EQ(QFontInfo(LayoutFont(kPGothic, 14.25)).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(LayoutFont(kGothic, 9)).family(), "IPAGothic");
    // Points become pixels at 96 dpi: 14.25 * 96 / 72 = 19, and 20.25 * 96 / 72 = 27.
    EXPECT_EQ(LayoutFont(kPGothic, 14.25).pixelSize(), 19);
    EXPECT_EQ(LayoutFont(kPGothic, 20.25).pixelSize(), 27);
}

TEST_F(ShellWindows, SplashAndResetWindowsHaveNoControlBox) {
    AppHarness app;
    SplashWindow splash;
    // Neither window is shown in this test. The properties can be read after construction, and
    // showing this one would start the reset itself.
    ResetWindow busy(app.context);
    const struct {
        QWidget* window;
        const char* name;
        const char* title;
        QSize size;
        const char* text;
    } cases[] = {
        {&splash, "KIDOU", "ＴＯＲＶＡ設定ユーティリティ", {251, 39}, "プログラムを起動中です．．．"},
        {&busy, "INITIAL", "初期化", {253, 39}, "データを初期化中です．．．"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.window->objectName(), c.name);
        EXPECT_EQ(c.window->windowTitle(), c.title) << c.name;
        EXPECT_EQ(c.window->size(), c.size) << c.name;
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        EXPECT_EQ(c.window->minimumSize(), c.window->maximumSize()) << c.name;
        const Qt::WindowFlags flags = c.window->windowFlags();
        // The hints are tested as one mask, so a single one of them left set is enough to fail.
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint))
            << c.name;
        auto* label = c.window->findChild<QLabel*>("Label1");
        // A fatal check, because the lines below dereference the label.
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), c.text) << c.name;
        EXPECT_EQ(label->font().pixelSize(), 19) << c.name;  // 14.25 points
    }
}

TEST_F(ShellWindows, PortSelectionLayoutAndItsThreeEndings) {
    {
        // The constructor takes the port number, counted from 1, while Option() counts from 0:
        // port 7 must check Option(6).
        PortSelectionWindow selection(7);
        // At 15 twips to the pixel, 4980 / 15 = 332 and 3000 / 15 = 200.
        EXPECT_EQ(selection.size(), QSize(332, 200));  // 4980 x 3000 twips
        EXPECT_EQ(selection.findChild<QLabel*>("Label1")->text(), "通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。");
        EXPECT_EQ(selection.findChild<QLabel*>("Label2")->text(),
                  "プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。");
        EXPECT_EQ(selection.findChild<QGroupBox*>("Frame1")->title(), "通信ﾎﾟｰﾄ");
        EXPECT_EQ(selection.findChild<QPushButton*>("ComSel")->text(), "ＯＫ");
        EXPECT_EQ(selection.findChild<QPushButton*>("Command2")->text(), "ｷｬﾝｾﾙ");
        for (const char* name : {"ComSel", "Command2"}) {
            // Both flags matter: Qt turns autoDefault on by itself for push buttons inside a
            // QDialog, and Enter could then press one although no default was set.
            EXPECT_FALSE(selection.findChild<QPushButton*>(name)->isDefault()) << name;
            EXPECT_FALSE(selection.findChild<QPushButton*>(name)->autoDefault()) << name;
        }
        // Three columns of three, top to bottom: COM1-3, COM4-6, COM7-9.
        for (int i = 0; i < 9; ++i) {
            QRadioButton* option = selection.Option(i);
            EXPECT_EQ(option->objectName(), QString("Option(%1)").arg(i));
            EXPECT_EQ(option->text(), QString("COM%1").arg(i + 1));
            EXPECT_EQ(option->isChecked(), i == 6);
            // Options 0, 3 and 6 head a column and have nothing above them. The others must lie
            // below their predecessor, such as 4 below 3.
            if (i % 3) {
                EXPECT_GT(option->y(), selection.Option(i - 1)->y());
            }
            // The option three places back is the one in the column to the left, so 5 must lie to
            // the right of 2.
            if (i >= 3) {
                EXPECT_GT(option->x(), selection.Option(i - 3)->x());
            }
        }
    }

    // One way to leave the window: what the user does, and the port number Choose must then
    // return.
    struct Ending {
        const char* what;
        std::function<void(PortSelectionWindow&)> act;
        int port;
    };
    // Cancel returns 0, which is no port number. The close box returns the 7 the window was opened
    // with, whatever is checked by then.
    const Ending endings[] = {
        {"OK with COM2 chosen",
         [](PortSelectionWindow& w) {
             w.Option(1)->click();
             QTest::mouseClick(w.findChild<QPushButton*>("ComSel"), Qt::LeftButton);
         },
         2},
        {"Cancel", [](PortSelectionWindow& w) { w.findChild<QPushButton*>("Command2")->click(); }, 0},
        {"close box after a change",
         [](PortSelectionWindow& w) {
             // COM9 is checked here, yet 7 is expected: closing drops the choice.
             w.Option(8)->click();
             w.close();
         },
         7},
        {"Esc does nothing; the close box then ends it",
         [](PortSelectionWindow& w) {
             QTest::keyClick(&w, Qt::Key_Escape);
             // Checked inside the modal loop, while Choose is still running. The close after it is
             // needed to make Choose return.
             EXPECT_TRUE(w.isVisible());
             w.close();
         },
         7},
    };
    for (const Ending& e : endings) {
        PortSelectionWindow selection(7);
        // Must be queued before Choose, which does not return until the window ends. Capturing by
        // reference works because the window and the case both outlive that call.
        WhenModal([&](QWidget*) { e.act(selection); });
        EXPECT_EQ(selection.Choose(), e.port) << e.what;
    }
}

// Every caption fits its control in the substitute fonts: clipped Japanese
// text would otherwise go unnoticed.
TEST_F(ShellWindows, EveryCaptionFitsItsControl) {
    AppHarness app;
    MainWindow main(app.context, app.folder.Path());
    SplashWindow splash;
    PortSelectionWindow selection(1);
    ResetWindow busy(app.context);

    for (QWidget* window : std::initializer_list<QWidget*>{&main, &splash, &selection, &busy}) {
        // Applies the style to the window and its children without showing them, so that the fonts
        // and metrics measured below are the final ones.
        window->ensurePolished();
        for (QWidget* control : window->findChildren<QWidget*>()) {
            QString text;
            // Starts as the full width; each branch below takes off what the control draws beside
            // its text.
            int room = control->width();
            if (auto* label = qobject_cast<QLabel*>(control)) {
                text = label->text();
            } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
                text = radio->text();
                room -= radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                        radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                text = button->text();
                room -= 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
                text = frame->title();
                // A fixed allowance of 16 pixels for the title, not a style metric as in the
                // branches above.
                room -= 16;
            } else {
                // Other widgets are skipped, so a new kind of captioned control needs its own
                // branch to be measured.
                continue;
            }
            if (text.isEmpty()) continue;
            const int needed = QFontMetrics(control->font()).horizontalAdvance(text);
            EXPECT_LE(needed, room) << qPrintable(window->objectName()) << "." << qPrintable(control->objectName())
                                    << " \"" << qPrintable(text) << "\"";
            EXPECT_LE(QFontMetrics(control->font()).height(), control->height())
                << qPrintable(window->objectName()) << "." << qPrintable(control->objectName());
        }
    }
}

TEST_F(ShellWindows, QtMessageBoxesDrawLinesAndAnswerAsGiven) {
    QtMessages messages;
    struct Case {
        const char* what;
        MessageBox box;
        std::function<void(QMessageBox*)> act;
        MessageAnswer answer;
    };
    // The program separates lines with a bare \r, and the box is expected to show \n instead. The
    // spaces before the third line must survive.
    const MessageBox save{"保存", "一行目\r二行目\r  三行目", MessageIcon::Exclamation, MessageButtons::YesNoCancel,
                          MessageAnswer::Yes};
    const MessageBox reset{"初期値に戻す", "a\rb", MessageIcon::Exclamation, MessageButtons::OkCancel,
                           MessageAnswer::Ok};
    // Ends in a line break, which must be kept as a trailing \n, and asks for no icon.
    const MessageBox version{"ﾊﾞｰｼﾞｮﾝ情報", "v\r", MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok};
    // Each case gives a key or click and the answer it must produce. With a lone OK there is no
    // Cancel to return, so Esc counts as Ok.
    const Case cases[] = {
        {"Esc is Cancel", save, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, MessageAnswer::Cancel},
        {"Enter takes the default Yes", save, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
         MessageAnswer::Yes},
        {"No", save, [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, MessageAnswer::No},
        {"Enter takes the default OK", reset, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
         MessageAnswer::Ok},
        {"Esc on OK/Cancel", reset, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, MessageAnswer::Cancel},
        {"Esc on a lone OK", version, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        QString title, text;
        QMessageBox::Icon icon{};
        QStringList buttons;
        // Everything is copied into locals before the action runs, because the action closes the
        // box and Show returns only the answer.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            c.act(box);
        });
        EXPECT_EQ(messages.Show(c.box), c.answer) << c.what;
        EXPECT_EQ(title.toStdString(), c.box.title) << c.what;
        EXPECT_EQ(text.toStdString(), QString::fromStdString(c.box.text).replace('\r', '\n').toStdString()) << c.what;
        // The cases use just two icons, None and Exclamation, so whatever is not None must appear
        // as Qt's warning icon.
        EXPECT_EQ(icon, c.box.icon == MessageIcon::None ? QMessageBox::NoIcon : QMessageBox::Warning) << c.what;
        if (c.box.buttons == MessageButtons::YesNoCancel) {
            // Qt's own Japanese texts.
            EXPECT_TRUE(buttons.join(' ').contains("はい")) << qPrintable(buttons.join(' '));
            // Looked for as a part of the joined texts, since a button text may also carry an
            // accelerator such as (&Y).
            EXPECT_TRUE(buttons.join(' ').contains("いいえ")) << qPrintable(buttons.join(' '));
            EXPECT_TRUE(buttons.join(' ').contains("キャンセル")) << qPrintable(buttons.join(' '));
        }
    }
}

TEST_F(ShellWindows, HelpViewerShowsTheTopicOfEachContext) {
    QWidget window;
    // Contexts 1 and 2 expect the same caption but still have separate pages, as the source check
    // below shows.
    const struct {
        int context;
        const char* caption;  // a caption of the window the topic is for
    } topics[] = {
        {1, "ポート共通設定"},
        {2, "ポート共通設定"},
        {3, "ＴＥＬ"},
        {4, "短縮ﾀﾞｲﾔﾙ"},
        {5, "データポート"},
        {6, "各種データ表示"},
        {7, "直前の料金情報"},
        {8, "通信記録"},
        {9, "製品情報"},
        {10, "バージョンアップ"},
        {13, "ＴＥＬ１・２ポート共通設定"},
    };
    QTextBrowser* first = nullptr;
    for (const auto& t : topics) {
        ShowHelp(&window, t.context);
        QTextBrowser* viewer = OpenHelpViewer();
        ASSERT_NE(viewer, nullptr);
        // The first viewer is remembered so that later topics can be compared by pointer: a second
        // window would have another address.
        if (!first) first = viewer;
        EXPECT_EQ(viewer, first) << "one viewer for every topic";
        EXPECT_EQ(viewer->source().toString(), QString("qrc:/help/context%1.html").arg(t.context));
        // The source alone would match even for an empty page; the caption in the text proves that
        // the page was loaded.
        EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(t.caption)))
            << t.context << ": " << qPrintable(viewer->toPlainText().left(80));
    }
    CloseHelp();
    // No event loop is running here, so a deletion posted by deleteLater would stay pending.
    // Sending those events by hand carries it out before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenHelpViewer(), nullptr);
}

}  // namespace
}  // namespace torva::testing
