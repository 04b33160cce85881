#pragma once

#include <QFont>
#include <QString>

class QCoreApplication;

namespace torva {

inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// The windows ask for their fonts by the names in their layouts; these map
// them to the metric-compatible IPA fonts. Call once before any window.
void InstallFontSubstitutes();

// The font of everything that does not name its own: message boxes, menus,
// the help viewer. The layouts' own family at the size of a dialog's text,
// so Latin letters and kana come from one font everywhere.
QFont ApplicationFont();

// Qt's own Japanese texts for the standard buttons (はい, いいえ, キャンセル).
// False when the translation is not installed; the boxes then read English.
bool InstallJapaneseTranslation(QCoreApplication& application);

// A font of the layouts: family by name, size in points as the layouts give
// it, drawn at the pixel size those points have at 96 dots per inch, since
// the layouts count 15 twips to the pixel whatever the display.
QFont LayoutFont(const QString& family, double points, bool italic = false);

}  // namespace torva
