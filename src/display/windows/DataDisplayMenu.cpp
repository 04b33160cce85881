/*
 * Builds a menu of four buttons, three of which open a display screen while the last closes the
 * menu. The three go through OpenDisplayScreen, which creates the screen, lets it load its data
 * and then shows it. The loading_ flag spans the load: it turns further clicks away and, through
 * RefusesClose, holds the menu open.
 */
#include "display/windows/DataDisplayMenu.h"

#include <QPointer>
#include <QPushButton>

#include "display/windows/CallRecordsScreen.h"
#include "display/windows/ChargesScreen.h"
#include "display/windows/ProductInfoScreen.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {
constexpr int kButtonWidth = 3255;
constexpr int kButtonHeight = 495;
}  // namespace

DataDisplayMenu::DataDisplayMenu(AppContext& context, QWidget* parentWindow)
    : DisplayWindow(context, parentWindow,
                    {WindowId::Dsp_Main, QStringLiteral("各種データ表示"), "HELP_DSP_MAIN", 6, false}) {
    const QFont titleFont = LayoutFont(kPGothic, 20.25);
    AddLabel(Content(), "Label1", QStringLiteral("各種データ表示"), TwipsRect(2640, 480, 2775, 495), titleFont);
    AddLabel(Content(), "Label2", QStringLiteral("選択メニュー"), TwipsRect(2640, 1200, 2415, 495), titleFont);

    // Created in the tab order: the three screens top to bottom, then back.
    const QFont buttonFont = LayoutFont(kPGothic, 14.25);
    struct Entry {
        const char* name;
        const char* caption;
        int left;
        int top;
    };
    // The position in this table decides what a button does, because the connections below use the
    // index; the object names follow another order. A moved entry needs its connection moved too.
    const Entry entries[] = {
        {"Command2", "通信料金", 600, 2040},
        {"Command3", "通信記録", 600, 2760},
        {"Command1", "製品情報", 600, 3480},
        {"Command4", "戻る", 4440, 2040},
    };
    QPushButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(entries[i].caption), Content());
        button->setObjectName(entries[i].name);
        button->setFont(buttonFont);
        button->setAutoDefault(true);
        button->setGeometry(TwipsRect(entries[i].left, entries[i].top, kButtonWidth, kButtonHeight));
        buttons[i] = button;
    }
    connect(buttons[0], &QPushButton::clicked, this,
            [this] { OpenDisplayScreen([this] { return new ChargesScreen(Context(), this); }); });
    connect(buttons[1], &QPushButton::clicked, this,
            [this] { OpenDisplayScreen([this] { return new CallRecordsScreen(Context(), this); }); });
    connect(buttons[2], &QPushButton::clicked, this,
            [this] { OpenDisplayScreen([this] { return new ProductInfoScreen(Context(), this); }); });
    // A close request: refused while a screen loads (RefusesClose).
    connect(buttons[3], &QPushButton::clicked, this, &QWidget::close);
}

// Takes a factory instead of a finished screen, so that a click ignored during a load creates
// nothing.
void DataDisplayMenu::OpenDisplayScreen(const std::function<DisplayWindow*()>& create) {
    if (loading_) return;
    loading_ = true;
    // QPointer turns null if the screen is destroyed while Load runs, and the check below then
    // skips opening it.
    QPointer<DisplayWindow> screen = create();
    screen->Load();
    loading_ = false;
    // Load returns no result, so a screen whose queries failed is opened as well, after it has
    // reported the error itself.
    if (screen) screen->OpenOverParent();
}

}  // namespace torva
