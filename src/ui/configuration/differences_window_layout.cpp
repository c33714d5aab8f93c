/*
 * Creates the heading, the list and both buttons of the differences dialog, has the shared
 * list-dialog helper arrange them, and returns the pointers.
 */
#include "ui/configuration/differences_window_layout.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/common/layout_helpers.h"
#include "ui/common/list_dialog.h"

namespace kr4 {

DifferencesWindowControls BuildDifferencesWindowLayout(QDialog& dialog) {
  DifferencesWindowControls c{};
  c.Heading = layout::NewListNote("Heading");
  c.List = layout::NewList(QStringLiteral("Różnice"));
  // Rows can be neither selected nor focused, so the keyboard never lands in the list.
  c.List->setSelectionMode(QAbstractItemView::NoSelection);
  c.List->setFocusPolicy(Qt::NoFocus);
  c.Confirm = layout::NewButton("Confirm", QString());
  c.Cancel = layout::NewButton("Cancel", QString());
  layout::LayOutListDialog(dialog, c.Heading, c.List, c.Confirm, c.Cancel);
  return c;
}

}  // namespace kr4
