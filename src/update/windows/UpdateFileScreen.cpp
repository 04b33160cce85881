#include "update/windows/UpdateFileScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <system_error>

#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"
#include "update/DriveRoots.h"
#include "update/FilePath.h"
#include "update/FilePattern.h"
#include "update/FolderListing.h"
#include "update/PathText.h"
#include "update/UpdateStart.h"
#include "update/windows/DownloadWindow.h"
#include "update/windows/FileList.h"

namespace torva {

namespace {

constexpr int kHelpContext = 10;
const char* const kInitialPattern = "*.BIN";

// Names and paths are the file system's bytes; shown as UTF-8.
QString Shown(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size())); }
std::string Bytes(const QVariant& data) { return data.toByteArray().toStdString(); }
QVariant Data(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<int>(bytes.size())); }

// Empty when the process has no current folder any more.
std::string CurrentFolder() {
    std::error_code error;
    const auto here = std::filesystem::current_path(error);
    return error ? std::string() : TextOfPath(here);
}

}  // namespace

UpdateFileScreen::UpdateFileScreen(AppContext& context, QWidget* parentWindow)
    : ChildScreen(context, parentWindow, WindowId::DLOAD, false) {
    DecorateScreen(QStringLiteral("バージョンアップ"), "HELP_DLOAD", kHelpContext);
    BuildControls();
    const std::string here = CurrentFolder();
    roots_ = SystemDriveRoots();
    FillDrives();
    // Without a readable current folder, the first drive that is ready.
    if (!OpenFolder(here)) {
        for (const std::string& root : roots_) {
            if (OpenFolder(root)) break;
        }
    }
    ShowDriveOfFolder();
}

void UpdateFileScreen::BuildControls() {
    QWidget* content = Content();

    const auto label = [content](const char* name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, content);
        l->setObjectName(name);
        l->setGeometry(TwipsRect(left, top, 3255, 240));
    };
    // Created in the layout's order, which is the tab order.
    label("Label2", QStringLiteral("ディレクトリ"), 240, 120);
    folders_ = new QListWidget(content);
    folders_->setObjectName("Dir1");
    folders_->setGeometry(TwipsRect(240, 360, 3255, 2550));
    drives_ = new QComboBox(content);
    drives_->setObjectName("Drive1");
    drives_->setGeometry(TwipsRect(240, 3120, 3255, 300));

    label("Label1", QStringLiteral("ファイル"), 3840, 120);
    files_ = new FileList(content);
    files_->setObjectName("File1");
    files_->setGeometry(TwipsRect(3840, 360, 3255, 2580));
    pattern_ = new QComboBox(content);
    pattern_->setObjectName("Combo1");
    pattern_->setEditable(true);
    pattern_->setInsertPolicy(QComboBox::NoInsert);
    pattern_->addItem(QString::fromLatin1(kInitialPattern));
    pattern_->setEditText(QString::fromLatin1(kInitialPattern));
    pattern_->setGeometry(TwipsRect(3840, 3120, 3255, 300));

    label("Label3", QStringLiteral("バージョンアップファイル"), 3840, 3720);
    chosen_ = new QLineEdit(content);
    chosen_->setObjectName("Text1");
    chosen_->setReadOnly(true);
    chosen_->setGeometry(TwipsRect(3840, 3960, 3255, 270));

    auto* start = new QPushButton(QStringLiteral("バージョンアップ開始"), content);
    start->setObjectName("Command2");
    start->setFont(LayoutFont(kPGothic, 14.25));
    start->setGeometry(TwipsRect(3840, 4560, 3255, 495));
    start->setAutoDefault(true);
    QPushButton* cancel = AddRightEdgeButton("Command1", QStringLiteral("ｷｬﾝｾﾙ"), 4680);

    connect(drives_, &QComboBox::activated, this, &UpdateFileScreen::DriveChanged);
    // A folder opens as it does in a directory list: by double click or Enter.
    connect(folders_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenFolder(Bytes(item->data(Qt::UserRole))); });
    // The file list's Click is any choice the user makes in it: a click, the
    // arrow keys, Home/End or a first letter all select, the first key even
    // on the item the list made current by itself on getting the focus.
    // Re-listing and the focus alone select nothing, so neither reaches Text1.
    connect(files_, &QListWidget::itemSelectionChanged, this, &UpdateFileScreen::FileChosen);
    connect(pattern_, &QComboBox::editTextChanged, this, &UpdateFileScreen::PatternEdited);
    connect(pattern_, &QComboBox::activated, this, [this] { FillFiles(); });
    connect(start, &QPushButton::clicked, this, &UpdateFileScreen::Start);
    connect(cancel, &QPushButton::clicked, this, &UpdateFileScreen::Cancel);
    folders_->setFocus();
}

void UpdateFileScreen::UseDriveRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    FillDrives();
    ShowDriveOfFolder();
}

void UpdateFileScreen::FillDrives() {
    drives_->clear();
    for (const std::string& root : roots_) drives_->addItem(Shown(DriveCaption(root)), Data(root));
}

void UpdateFileScreen::ShowDriveOfFolder() {
    const QSignalBlocker quiet(drives_);
    drives_->setCurrentIndex(drives_->findData(Data(DriveOfPath(folder_, roots_))));
}

void UpdateFileScreen::DriveChanged(int index) {
    // A drive that is not ready: the list goes back to the directory's own.
    if (!OpenFolder(Bytes(drives_->itemData(index)))) ShowDriveOfFolder();
}

bool UpdateFileScreen::OpenFolder(const std::string& folder) {
    if (!SetFolder(folder)) return false;
    fileFolder_ = folder_;
    FillFiles();
    return true;
}

bool UpdateFileScreen::SetFolder(const std::string& folder) {
    if (!IsReadableFolder(folder)) return false;
    folder_ = folder;
    folders_->clear();
    const std::vector<std::string> chain = FolderChain(folder);
    int depth = 0;
    for (const std::string& step : chain) {
        auto* item = new QListWidgetItem(QStringLiteral("▼ ") + Shown(FolderName(step)), folders_);
        item->setData(Qt::UserRole, Data(step));
        item->setToolTip(Shown(step));
        item->setText(QString(depth * 2, QLatin1Char(' ')) + item->text());
        ++depth;
    }
    folders_->setCurrentRow(static_cast<int>(chain.size()) - 1);
    for (const std::string& name : ListSubfolders(folder)) {
        const std::string path = JoinFilePath(folder, name);
        auto* item =
            new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("▶ ") + Shown(name), folders_);
        item->setData(Qt::UserRole, Data(path));
        item->setToolTip(Shown(path));
    }
    return true;
}

void UpdateFileScreen::FillFiles() {
    files_->clear();
    for (const std::string& name : ListMatchingFiles(fileFolder_, pattern_->currentText().toStdString())) {
        auto* item = new QListWidgetItem(Shown(name), files_);
        item->setData(Qt::UserRole, Data(name));
    }
}

void UpdateFileScreen::FileChosen() {
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    if (selected.isEmpty()) return;
    chosenFile_ = JoinFilePath(fileFolder_, Bytes(selected.front()->data(Qt::UserRole)));
    chosen_->setText(Shown(chosenFile_));
}

void UpdateFileScreen::PatternEdited(const QString& text) {
    QLineEdit* edit = pattern_->lineEdit();
    const FilteredPattern filtered = FilterPattern(text.toStdString(), edit->cursorPosition());
    if (filtered.changed) {
        const QSignalBlocker quiet(pattern_);
        pattern_->setEditText(Shown(filtered.text));
        edit->setCursorPosition(filtered.caret);
    }
    FillFiles();
}

void UpdateFileScreen::Start() {
    AppContext& context = Context();
    const bool ran = StartUpdate(chosenFile_, context.link, context.messages, [this, &context] {
        DownloadWindow progress(context, chosenFile_, this);
        progress.Run();
    });
    if (!ran) return;
    // The program ends through the main window's close, which asks nothing
    // now that the adapter's update is taken as incomplete.
    QPointer<QWidget> mainWindow = ParentWindow();
    close();
    if (mainWindow) mainWindow->close();
}

void UpdateFileScreen::Cancel() {
    AppContext& context = Context();
    close();
    AfterUpdateCancelled(context.link, context.messages);
}

}  // namespace torva
