#include "update/windows/FileList.h"

#include <QKeyEvent>

namespace torva {

namespace {

bool MovesThroughTheList(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
    }
}

}  // namespace

void FileList::keyPressEvent(QKeyEvent* event) {
    QListWidget::keyPressEvent(event);
    // The list moves only when the item it lands on is not current already;
    // an unselected current item is then selected here.
    if (MovesThroughTheList(event->key()) && currentIndex().isValid() && !selectionModel()->hasSelection())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

}  // namespace torva
