#pragma once

#include <QListWidget>

namespace torva {

// The update screen's file list. It keeps a plain list's behaviour with one
// difference: while nothing is selected, a key that moves through the list
// selects the item it lands on, even the one that was already current. The
// list makes its first item current by itself when it gets the focus, so
// without this Home, Up, or Down on a single file would select nothing.
class FileList final : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr) : QListWidget(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace torva
