#include "shell/windows/HelpViewer.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

// The topics are compiled into the static window library; its resources
// must be registered by hand or the linker leaves them out.
static void RegisterHelpTopics() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)registered;
}

namespace torva {

namespace {
QPointer<QTextBrowser> viewer;
}

void ShowHelp(QWidget* window, int context) {
    RegisterHelpTopics();
    if (!viewer) {
        viewer = new QTextBrowser();
        viewer->setObjectName("HelpViewer");
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle("ＴＯＲＶＡ設定ユーティリティ ヘルプ");
        viewer->resize(520, 440);
    }
    viewer->setSource(QUrl(QString("qrc:/help/context%1.html").arg(context)));
    if (window) viewer->move(window->pos() + QPoint(40, 40));
    viewer->show();
    viewer->raise();
}

void CloseHelp() {
    if (viewer) viewer->close();
}

QTextBrowser* OpenHelpViewer() { return viewer; }

}  // namespace torva
