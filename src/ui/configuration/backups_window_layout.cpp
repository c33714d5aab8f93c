/*
 * Creates the controls of the backups window and arranges them, leaving the note's text and the
 * rows to the window itself.
 */
#include "ui/configuration/backups_window_layout.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/common/layout_helpers.h"
#include "ui/common/list_dialog.h"

namespace kr4 {

BackupsWindowControls BuildBackupsWindowLayout(QDialog& dialog) {
  BackupsWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Kopie zapasowe"));
  c.Folder = layout::NewListNote("Folder");
  c.Folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  c.List = layout::NewList(QStringLiteral("Kopie zapasowe"));
  // LoadChosen takes the first selected row, so no more than one may be selected.
  c.List->setSelectionMode(QAbstractItemView::SingleSelection);
  // The order must match the three strings ShowBackups puts into each row.
  c.List->setHeaderLabels(
      {QStringLiteral("Data"), QStringLiteral("Operacja"), QStringLiteral("Wersja KR-4")});
  c.Folder->setBuddy(c.List);
  c.Load = layout::NewButton("Load", QStringLiteral("Wczytaj"));
  // Enter loads the selected backup.
  c.Load->setDefault(true);
  c.Close = layout::NewButton("Close", QStringLiteral("Zamknij"));
  layout::LayOutListDialog(dialog, c.Folder, c.List, c.Load, c.Close);
  return c;
}

}  // namespace kr4
