/*
 * Lists the configuration backups and hands the chosen one's path over for loading. The
 * constructor connects the controls, fills the list once and only then fits the window, because
 * the size depends on the rows. The Load button and a double click take the same route through the
 * exception hook to LoadChosen.
 */
#include "ui/configuration/backups_window.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "files/backup_names.h"
#include "platform/services/exception_hook.h"
#include "ui/common/list_dialog.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_backups.h"

namespace kr4 {

namespace {

// Rows shown before the list scrolls.
constexpr int kRowsShown = 15;
// Where each row keeps its file.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

BackupsWindow::BackupsWindow(QWidget& parent, ConfigurationBackups& backups)
    : QDialog(&parent), backups_(backups), c_(BuildBackupsWindowLayout(*this)) {
  setObjectName(QStringLiteral("BackupsWindow"));
  ExceptionHook& hook = backups_.hook();
  connect(c_.Load, &QPushButton::clicked, this,
          [this, &hook] { hook.Run(c_.Load, [this] { LoadChosen(); }); });
  connect(c_.List, &QTreeWidget::itemDoubleClicked, this,
          [this, &hook] { hook.Run(c_.List, [this] { LoadChosen(); }); });
  connect(c_.List, &QTreeWidget::itemSelectionChanged, this,
          [this] { c_.Load->setEnabled(!c_.List->selectedItems().isEmpty()); });
  connect(c_.Close, &QPushButton::clicked, this, &QDialog::reject);
  ShowBackups();
  layout::FitDialogToList(*this, *c_.Folder, *c_.List, kRowsShown);
}

void BackupsWindow::ShowBackups() {
  const QString folder = QDir::toNativeSeparators(backups_.Folder());
  const std::vector<ConfigurationBackups::Backup> backups = backups_.List();
  c_.Folder->setText(backups.empty() ? QStringLiteral("Brak kopii zapasowych w folderze %1").arg(folder)
                                     : QStringLiteral("Kopie zapasowe konfiguracji KR-4 w folderze %1,\n"
                                                      "najnowsze na górze:")
                                           .arg(folder));
  for (const ConfigurationBackups::Backup& backup : backups) {
    auto* item = new QTreeWidgetItem(QStringList{FromUtf8(BackupTimeText(backup.name.time)),
                                                 FromUtf8(BackupOperationText(backup.name.operation)),
                                                 FromUtf8(backup.name.firmwareVersion)});
    // The path travels with the row in column 0, so loading does not depend on the texts shown;
    // LoadChosen must read the same column and role.
    item->setData(0, kPathRole, backup.path);
    c_.List->addTopLevelItem(item);
  }
  // Hiding the empty list also makes FitDialogToList size the window by the note alone.
  c_.List->setVisible(!backups.empty());
  if (!backups.empty()) {
    // The newest backup starts out selected, so the default button can load it straight away.
    c_.List->setCurrentItem(c_.List->topLevelItem(0));
  }
  // An empty list sends no selection change, so the button has to be set here as well.
  c_.Load->setEnabled(!backups.empty());
}

void BackupsWindow::LoadChosen() {
  const QList<QTreeWidgetItem*> chosen = c_.List->selectedItems();
  if (chosen.isEmpty()) {
    return;
  }
  const QString path = chosen.front()->data(0, kPathRole).toString();
  // Accepting first takes this window off the screen before the load can show its own questions or
  // errors. It only hides the dialog and ends its loop; the object lives on in OpenBackupsWindow,
  // so backups_ can still be used.
  accept();
  backups_.Load(path);
}

}  // namespace kr4
