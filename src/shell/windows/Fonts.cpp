#include "shell/windows/Fonts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cmath>

#ifdef TORVA_WINDOWS_RESOURCES
// The Windows build carries Qt's Japanese texts inside the program.
static bool LoadJapaneseStandardTexts(QTranslator& translator) {
    Q_INIT_RESOURCE(windows_resources);
    return translator.load(QStringLiteral(":/translations/qtbase_ja.qm"));
}
#else
// Elsewhere they are installed with Qt.
static bool LoadJapaneseStandardTexts(QTranslator& translator) {
    return translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
#endif

namespace torva {

// Where the two fonts are missing (Linux, wine, a Windows without Japanese
// fonts) a Japanese font that is there stands in: the metric-compatible IPA
// fonts first, then the Japanese fonts of later Windows versions.
void InstallFontSubstitutes() {
    QFont::insertSubstitutions(kPGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("MS PGothic"),
                                          QStringLiteral("Meiryo UI"), QStringLiteral("Yu Gothic UI")});
    QFont::insertSubstitutions(kGothic, {QStringLiteral("IPAGothic"), QStringLiteral("MS Gothic"),
                                         QStringLiteral("Meiryo"), QStringLiteral("Yu Gothic")});
}

QFont ApplicationFont() { return LayoutFont(kPGothic, 9); }

bool InstallJapaneseTranslation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!LoadJapaneseStandardTexts(*translator)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QFont LayoutFont(const QString& family, double points, bool italic) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setItalic(italic);
    return font;
}

}  // namespace torva
