#pragma once

#include <QString>

namespace kr4 {

// Where the backups of the controller's configuration go: "kopie" in the program's folder
// under the user's application data (on Linux ~/.local/share/kr4-configurator/kopie, or below
// $XDG_DATA_HOME).
QString BackupFolder();

}  // namespace kr4
