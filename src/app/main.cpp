#include <QApplication>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>

#include "app/ExchangeYielding.h"
#include "app/ScreenRegistry.h"
#include "session/Session.h"
#include "settings/DeviceSettings.h"
#include "shell/AppContext.h"
#include "shell/windows/ApplicationLook.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/HelpViewer.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/QtMessages.h"

namespace {

// For the demo and the package test only: TORVA_SCREENSHOT=file.png saves
// the main window once it is shown and ends the program without the save
// question. With TORVA_HELP_SCREENSHOT=file.png as well, the main window's
// help topic is opened first and the viewer saved too; an empty topic fails.
bool SaveHelpScreenshot(QWidget& window, const QString& path) {
    torva::ShowHelp(&window, 1);
    QTextBrowser* viewer = torva::OpenHelpViewer();
    if (!viewer || viewer->toPlainText().trimmed().isEmpty()) {
        std::fprintf(stderr, "torva-utility: the help topic is empty\n");
        return false;
    }
    return viewer->grab().save(path, "PNG");
}

void ScheduleDemoScreenshot(QWidget& window) {
    const QString path = qEnvironmentVariable("TORVA_SCREENSHOT");
    if (path.isEmpty()) return;
    QTimer::singleShot(800, &window, [&window, path] {
        bool saved = window.grab().save(path, "PNG");
        const QString helpPath = qEnvironmentVariable("TORVA_HELP_SCREENSHOT");
        if (saved && !helpPath.isEmpty()) saved = SaveHelpScreenshot(window, helpPath);
        if (!saved) std::fprintf(stderr, "torva-utility: could not save the screenshots\n");
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    torva::InstallApplicationLook(application);
    torva::InstallJapaneseTranslation(application);

    torva::Session session;
    torva::InstallExchangeYielding(session.Serial());
    torva::DeviceSettings settings;
    torva::DisplayData display;
    torva::QtMessages messages;
    torva::AppContext context(session, settings, display, messages);

    torva::MainWindow window(context);
    window.SetScreenFactory(torva::CreateScreen);
    if (!window.Start()) return 0;
    ScheduleDemoScreenshot(window);
    const int status = application.exec();
    session.Serial().ClosePort();
    return status;
}
