#pragma once

#include <string>
#include <vector>

#include "shell/windows/ChildScreen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace torva {

// DLOAD: the choice of the firmware file with a drive list, a directory list
// and a file list filtered by a pattern, and the start of the update. Opens
// in every device mode. After an update it closes itself and the main
// window, which ends the program.
class UpdateFileScreen final : public ChildScreen {
    Q_OBJECT
public:
    UpdateFileScreen(AppContext& context, QWidget* parentWindow);

    // The drive list's entries: the system's roots unless set here.
    void UseDriveRoots(std::vector<std::string> roots);

    // The full path of the file chosen last; empty until then.
    const std::string& ChosenFile() const { return chosenFile_; }
    const std::string& FolderPath() const { return folder_; }

private:
    void BuildControls();
    void FillDrives();
    // The drive list on the drive of the directory list's path.
    void ShowDriveOfFolder();
    void DriveChanged(int index);
    // The directory list's path; false when that folder cannot be listed.
    bool SetFolder(const std::string& folder);
    // The directory list's path and then the file list's; false, and
    // nothing changed, when that folder cannot be listed.
    bool OpenFolder(const std::string& folder);
    void FillFiles();
    // The Click of File1: Text1 names the file the user selected.
    void FileChosen();
    void PatternEdited(const QString& text);
    void Start();
    void Cancel();

    QComboBox* drives_ = nullptr;
    QListWidget* folders_ = nullptr;
    QListWidget* files_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QLineEdit* chosen_ = nullptr;
    std::vector<std::string> roots_;
    std::string folder_;      // the directory list's path
    std::string fileFolder_;  // the file list's path
    std::string chosenFile_;
};

}  // namespace torva
