/*
 * Picks one tab stop for the buttons of each parent frame: UpdateGroup gives it StrongFocus and
 * the rest ClickFocus, which Tab passes over. A connection to toggled repeats this when the
 * selection changes.
 */
#include "shell/windows/OptionGroupTabStops.h"

#include <QRadioButton>

namespace torva {

namespace {

const char* const kWatched = "torvaTabStopWatched";

void UpdateGroup(QWidget* frame) {
    QList<QRadioButton*> buttons = frame->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    QRadioButton* stop = nullptr;
    for (QRadioButton* button : buttons)
        if (button->isChecked() && button->isEnabled()) stop = button;
    for (QRadioButton* button : buttons)
        if (!stop && button->isEnabled()) stop = button;
    for (QRadioButton* button : buttons) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void KeepOptionGroupTabStops(QWidget* window) {
    for (QRadioButton* button : window->findChildren<QRadioButton*>()) {
        QWidget* frame = button->parentWidget();
        UpdateGroup(frame);
        // The property keeps a repeated call from connecting the same button twice; the policies
        // have been refreshed by then.
        if (button->property(kWatched).toBool()) continue;
        button->setProperty(kWatched, true);
        QObject::connect(button, &QRadioButton::toggled, frame, [frame] { UpdateGroup(frame); });
    }
}

}  // namespace torva
