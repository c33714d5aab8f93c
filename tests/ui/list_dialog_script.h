#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

// Reading and answering the program's list dialogs (the differences and the backups windows)
// from ScriptedServices::RunDialog.
namespace kr4::testing {

// What a list dialog showed: its title, the note above the list, and the list when shown.
struct ShownList {
  QString title;
  QString note;
  QStringList columns;
  std::vector<QStringList> rows;
};

inline ShownList ReadListDialog(QDialog& dialog, const char* noteName) {
  ShownList shown;
  shown.title = dialog.windowTitle();
  shown.note = dialog.findChild<QLabel*>(noteName)->text();
  auto* list = dialog.findChild<QTreeWidget*>("List");
  if (list->isHidden()) {
    return shown;
  }
  for (int column = 0; column < list->columnCount(); ++column) {
    shown.columns << list->headerItem()->text(column);
  }
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < list->columnCount(); ++column) {
      cells << list->topLevelItem(row)->text(column);
    }
    shown.rows.push_back(cells);
  }
  return shown;
}

// A script that keeps what the dialog showed and presses its button of that name.
inline std::function<void(QDialog&)> Press(const char* button, ShownList* shown,
                                           const char* noteName = "Heading") {
  return [button, shown, noteName](QDialog& dialog) {
    if (shown != nullptr) {
      *shown = ReadListDialog(dialog, noteName);
    }
    auto* pressed = dialog.findChild<QPushButton*>(button);
    ASSERT_NE(pressed, nullptr) << button;
    ASSERT_FALSE(pressed->isHidden()) << button;
    pressed->click();
  };
}

}  // namespace kr4::testing
