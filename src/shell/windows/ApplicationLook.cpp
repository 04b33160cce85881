#include "shell/windows/ApplicationLook.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QProxyStyle>

#include "shell/windows/Fonts.h"

// The icon is compiled into the static window library; its resources must
// be registered by hand or the linker leaves them out. The Windows build,
// whose Qt reads no SVG, carries it as a PNG too.
static void RegisterIcon() {
    Q_INIT_RESOURCE(icon);
#ifdef TORVA_WINDOWS_RESOURCES
    Q_INIT_RESOURCE(windows_resources);
#endif
}

namespace torva {

namespace {

// Desktop themes put icons (coloured dots, a cross) on the OK, Cancel, Yes
// and No buttons of message boxes; the boxes of the layouts have none.
class PlainButtonsStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QStyle* NoButtonIconsStyle(QStyle* base) { return new PlainButtonsStyle(base); }

void InstallApplicationLook(QApplication& application) {
    InstallFontSubstitutes();
    // The style first: setting a style fills the per-class fonts (menus,
    // message boxes, lists) from the platform's theme again, which on
    // Windows names the desktop's own fonts. The application font, set
    // without a class name, then drops them, so nothing keeps a font of its
    // own but the controls that name theirs.
    QApplication::setStyle(NoButtonIconsStyle(nullptr));
    QApplication::setFont(ApplicationFont());
    RegisterIcon();
    const bool readsSvg = QImageReader::supportedImageFormats().contains("svg");
    application.setWindowIcon(
        QIcon(readsSvg ? QStringLiteral(":/icons/torva-utility.svg") : QStringLiteral(":/icons/torva-utility.png")));
    // Task bars match windows to their menu entry by this name (the entry's
    // file name without .desktop) and show the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.torva.SettingsUtility"));
}

}  // namespace torva
