/*
 * Builds the parts of a dialog with a note above a list, arranges them and fits the window to its
 * contents. The fitting has to come after the list is filled and shown or hidden, since it
 * measures the columns, the rows and the hidden state as they are at that moment.
 */
#include "ui/common/list_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kr4::layout {

namespace {

// A note alone wraps at about this many characters.
constexpr int kNoteCharacters = 60;

}  // namespace

// The note has no parent yet; the dialog becomes its owner when LayOutListDialog puts it into the
// layout.
QLabel* NewListNote(const char* name) {
  auto* note = new QLabel;
  note->setObjectName(QString::fromLatin1(name));
  note->setWordWrap(true);
  return note;
}

QTreeWidget* NewList(const QString& spokenName) {
  auto* list = new QTreeWidget;
  list->setObjectName(QStringLiteral("List"));
  list->setRootIsDecorated(false);
  // Qt then takes one row's height for all, which agrees with FitDialogToList multiplying the
  // height of row 0.
  list->setUniformRowHeights(true);
  list->setAlternatingRowColors(true);
  list->header()->setSectionsMovable(false);
  list->setAccessibleName(spokenName);
  return list;
}

void LayOutListDialog(QDialog& dialog, QLabel* note, QTreeWidget* list, QPushButton* first,
                      QPushButton* second) {
  // CustomizeWindowHint switches off the default title bar buttons, so just the ones named here
  // appear.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(note);
  column->addWidget(list, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(first);
  buttons->addWidget(second);
  column->addLayout(buttons);
}

void FitDialogToList(QDialog& dialog, QLabel& note, QTreeWidget& list, int rowsShown) {
  // isHidden() gives the right answer before the dialog is shown, when isVisible() is still false
  // for its children.
  if (list.isHidden()) {
    note.setMinimumWidth(note.fontMetrics().averageCharWidth() * kNoteCharacters);
    dialog.adjustSize();
    return;
  }
  // A little room after each column's widest text, so that the columns do not run together.
  const int gap = 2 * list.fontMetrics().averageCharWidth();
  for (int column = 0; column < list.columnCount(); ++column) {
    list.resizeColumnToContents(column);
    list.setColumnWidth(column, list.columnWidth(column) + gap);
  }
  const int frame = 2 * list.frameWidth();
  // Room for the vertical scroll bar is kept even when the rows fit, so its appearance does not
  // cover the last column.
  const int width = list.header()->length() + frame + list.verticalScrollBar()->sizeHint().width();
  // With rowsShown 15, 3 items give 3 rows and 40 items give 15. With no items the product below
  // is 0, whatever the hint for the absent row.
  const int rows = std::min(list.topLevelItemCount(), rowsShown);
  const int height = list.header()->sizeHint().height() + rows * list.sizeHintForRow(0) + frame;
  list.setMinimumSize(width, height);
  // As tall as the rows need rather than as tall as a list likes to be.
  dialog.adjustSize();
  dialog.resize(dialog.width(), dialog.minimumSizeHint().height());
  if (const QScreen* desktop = dialog.screen()) {
    // An available area of 1920 by 1040 leaves room for 1728 by 936.
    const QSize room = desktop->availableGeometry().size() * 9 / 10;
    if (dialog.width() > room.width() || dialog.height() > room.height()) {
      // The minimum set above would keep the layout from shrinking the dialog, so it is lifted
      // first.
      list.setMinimumSize(0, 0);
      dialog.resize(dialog.size().boundedTo(room));
    }
  }
}

}  // namespace kr4::layout
