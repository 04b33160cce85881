#pragma once

#include <string>

#include "shell/AppContext.h"
#include "shell/windows/BusyWindow.h"
#include "update/UpdateFile.h"

class QLabel;

namespace torva {

// DL_EXE: the progress window of the firmware download. Shown modal; once
// shown it runs the whole download and closes itself. The user cannot
// close or interrupt it.
class DownloadWindow final : public BusyWindow {
    Q_OBJECT
public:
    DownloadWindow(AppContext& context, std::string firmwarePath, QWidget* parent = nullptr);

    // Shows the window modal and runs the download; UpdateResult holds the
    // outcome afterwards.
    void Run();

private:
    void Work() override;

    AppContext& context_;
    std::string firmwarePath_;
    std::unique_ptr<UpdateFile> file_ = MakePlatformUpdateFile();
    QLabel* phase_;
    QLabel* percentage_;
    QLabel* unit_;
};

}  // namespace torva
