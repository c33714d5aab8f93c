#pragma once

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QTreeWidget;

// The dialogs that show a note above a list, such as the differences and the backups windows.
namespace kr4::layout {

// A note named `name` that wraps.
QLabel* NewListNote(const char* name);
// A flat list of rows named "List", spoken as `spokenName`.
QTreeWidget* NewList(const QString& spokenName);
// The note above the list, the two buttons at the bottom right.
void LayOutListDialog(QDialog& dialog, QLabel* note, QTreeWidget* list, QPushButton* first,
                      QPushButton* second);

// Sizes a dialog made of a note above a list: wide enough for every column of the list and
// tall enough for up to rowsShown rows without scrolling, as far as nine tenths of the screen
// allow (beyond that the list scrolls). A hidden list leaves the note a readable width.
void FitDialogToList(QDialog& dialog, QLabel& note, QTreeWidget& list, int rowsShown);

}  // namespace kr4::layout
