/*
 * Installs Qt's Japanese base translation from Qt's own translations directory.
 */
#include "app/desktop/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tabulo {

bool InstallJapaneseTranslations(QCoreApplication& application)
{
    // The application owns it; one that fails to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace tabulo
