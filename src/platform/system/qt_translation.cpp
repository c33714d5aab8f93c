/*
 * Loads Qt's Polish catalogue into the caller's translator and installs that in the application.
 */
#include "platform/system/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kr4 {

bool InstallQtPolishTranslation(QTranslator& translator) {
  // Tries qtbase_pl_PL and then shorter names such as qtbase_pl.
  if (!translator.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace kr4
