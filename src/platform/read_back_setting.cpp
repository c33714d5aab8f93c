#include "platform/read_back_setting.h"

#include <QSettings>

namespace kr4 {

namespace {

const char* const kReadBackKey = "readBack";

// Named here rather than by the application's names, so that the configurator, its tests
// and the benchmark all keep it in the same file under the settings folder.
QSettings ProgramSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kr4-configurator"),
                   QStringLiteral("kr4-configurator"));
}

}  // namespace

bool ReadBackEnabled() { return ProgramSettings().value(kReadBackKey, true).toBool(); }

void SetReadBackEnabled(bool enabled) { ProgramSettings().setValue(kReadBackKey, enabled); }

}  // namespace kr4
