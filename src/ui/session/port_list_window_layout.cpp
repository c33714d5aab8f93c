/*
 * Builds the port list dialog's controls, sets its frame and title, and hands back pointers to the
 * controls for the window to connect and fill. The controls are created without a parent; adding
 * them to the dialog's grid makes the dialog their owner, so the returned pointers must not be
 * deleted or used after it is gone.
 */
#include "ui/session/port_list_window_layout.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kr4 {

namespace {

constexpr QSize kClientSize{281, 202};

QPlainTextEdit* NewListView(const char* name, const QString& spokenName) {
  auto* view = new QPlainTextEdit;
  view->setObjectName(QString::fromLatin1(name));
  view->setReadOnly(true);
  // A line is chosen with the mouse or the arrow keys.
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setAccessibleName(spokenName);
  return view;
}

}  // namespace

PortListWindowControls BuildPortListWindowLayout(QDialog& dialog) {
  PortListWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Porty COM"));
  // CustomizeWindowHint drops the default title bar set, so only the hints named here apply: a
  // title, a system menu and a close button.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  c.Label1 = new QLabel(QStringLiteral("Dostępne porty COM w systemie"));
  c.Label1->setObjectName(QStringLiteral("Label1"));
  c.PortyCom = NewListView("PortyCom", QStringLiteral("Porty COM"));
  c.DevCom = NewListView("DevCom", QStringLiteral("Nazwy urządzeń"));
  c.Label1->setBuddy(c.PortyCom);
  c.Button1 = new QPushButton(QStringLiteral("Odświerz"));
  c.Button1->setObjectName(QStringLiteral("Button1"));

  auto* grid = new QGridLayout(&dialog);
  grid->addWidget(c.Label1, 0, 0, 1, 2);
  grid->addWidget(c.PortyCom, 1, 0);
  grid->addWidget(c.DevCom, 1, 1);
  grid->addWidget(c.Button1, 2, 0, 1, 2, Qt::AlignHCenter);
  // Only the views' row stretches, so extra height goes to the lists and not to the label or
  // button.
  grid->setRowStretch(1, 1);
  // The device names are the longer texts.
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 3);
  // The larger of each dimension wins: a minimum hint of 300 x 180 would give 300 x 202.
  dialog.resize(kClientSize.expandedTo(dialog.minimumSizeHint()));
  return c;
}

}  // namespace kr4
