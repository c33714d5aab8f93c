#pragma once

#include <QString>

namespace kr4 {

// Where the backups of the controller's configuration go: "kopie" in the program's folder
// under the user's application data (on Linux ~/.local/share/kr4-configurator/kopie, or below
// $XDG_DATA_HOME).
QString BackupFolder();

// Makes the folder its owner's alone, creating it and every missing folder above it with the
// owner's permissions only, whatever the umask would give: the backups hold the access code
// and the SIM PIN. False when a folder cannot be made or its permissions cannot be set.
bool MakeOwnerOnlyFolder(const QString& folder);

}  // namespace kr4
