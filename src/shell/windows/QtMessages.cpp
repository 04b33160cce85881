/*
 * Turns a MessageBox description into a modal QMessageBox and maps the button that ended it back
 * to a MessageAnswer.
 */
#include "shell/windows/QtMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace torva {

namespace {
QMessageBox::StandardButton ButtonFor(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return QMessageBox::Ok;
        case MessageAnswer::Cancel: return QMessageBox::Cancel;
        case MessageAnswer::Yes: return QMessageBox::Yes;
        case MessageAnswer::No: return QMessageBox::No;
    }
    // Reached only with a value outside the enumerators above.
    return QMessageBox::Ok;
}
}  // namespace

MessageAnswer QtMessages::Show(const MessageBox& box) {
    // The active window becomes the parent, so the box opens over it; with none active the pointer
    // is null and the box has no parent.
    QMessageBox dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromStdString(box.title));
    // Lines are kept CR-separated everywhere else; only drawing needs breaks.
    dialog.setText(QString::fromStdString(box.text).replace(QChar('\r'), QChar('\n')));
    // Without this Qt guesses the format, and text that looks like markup would be drawn as rich
    // text.
    dialog.setTextFormat(Qt::PlainText);
    dialog.setIcon(box.icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);

    switch (box.buttons) {
        case MessageButtons::Ok: dialog.setStandardButtons(QMessageBox::Ok); break;
        case MessageButtons::OkCancel: dialog.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MessageButtons::YesNoCancel:
            dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    dialog.setDefaultButton(ButtonFor(box.defaultAnswer));
    // Named explicitly so that Esc has a button in each set: a lone OK has no Cancel to fall back
    // on.
    dialog.setEscapeButton(box.buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);

    switch (dialog.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Ok: return MessageAnswer::Ok;
        // Cancel arrives here too, as does any result that is none of the buttons above.
        default: return box.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

}  // namespace torva
