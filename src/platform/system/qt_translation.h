#pragma once

class QTranslator;

namespace kr4 {

// Qt's own texts (the file, print and message box dialogs, their buttons and questions) in
// Polish, from the translation Qt ships (Debian: qt6-translations-l10n), whatever the
// system's language. The translator must outlive its use; false when the translation is not
// found, and Qt's texts stay English.
bool InstallQtPolishTranslation(QTranslator& translator);

}  // namespace kr4
