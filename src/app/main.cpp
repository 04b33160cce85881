#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "app/ScreenRegistry.h"
#include "session/Session.h"
#include "settings/DeviceSettings.h"
#include "shell/AppContext.h"
#include "shell/windows/ApplicationLook.h"
#include "shell/windows/Fonts.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/QtMessages.h"

namespace {

// For the demo only: TORVA_SCREENSHOT=file.png saves the main window once it
// is shown and ends the program without the save question.
void ScheduleDemoScreenshot(QWidget& window) {
    const QString path = qEnvironmentVariable("TORVA_SCREENSHOT");
    if (path.isEmpty()) return;
    QTimer::singleShot(800, &window, [&window, path] {
        const bool saved = window.grab().save(path, "PNG");
        if (!saved) std::fprintf(stderr, "torva-utility: could not save %s\n", qPrintable(path));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    torva::InstallApplicationLook(application);
    torva::InstallJapaneseTranslation(application);

    torva::Session session;
    session.Serial().SetYieldHook([] { QCoreApplication::processEvents(); });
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
