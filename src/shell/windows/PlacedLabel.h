#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace torva {

// A named label at a place within its parent (the content or a frame), in
// the parent's font.
inline QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// The same in a font of its own.
inline QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                        const QFont& font) {
    QLabel* label = AddLabel(parent, name, caption, place);
    label->setFont(font);
    return label;
}

}  // namespace torva
