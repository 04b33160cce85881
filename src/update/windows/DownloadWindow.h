#pragma once

#include <QDialog>

#include <string>

#include "shell/AppContext.h"
#include "update/UpdateFile.h"

class QLabel;

namespace torva {

// DL_EXE: the progress window of the firmware download. Shown modal; once
// shown it runs the whole download and closes itself. The user cannot
// close or interrupt it.
class DownloadWindow final : public QDialog {
    Q_OBJECT
public:
    DownloadWindow(AppContext& context, std::string firmwarePath, QWidget* parent = nullptr);

    // Shows the window modal and runs the download; UpdateResult holds the
    // outcome afterwards.
    void Run();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunDownload();

    AppContext& context_;
    std::string firmwarePath_;
    std::unique_ptr<UpdateFile> file_ = MakePlatformUpdateFile();
    QLabel* phase_;
    QLabel* percentage_;
    QLabel* unit_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace torva
