#include "ui/main_window/main_window_keyboard.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>

#include "platform/widgets/spin_keys.h"

namespace kr4::main_window {

namespace {

// The controls Tab stops at, in the order the layouts place them: each layout's items in
// turn, and inside a widget that takes no focus itself (a group, a row of controls) its own
// layout's. So a control placed in a group takes its turn where it sits.
void CollectTabStops(const QLayout& layout, QList<QWidget*>& stops) {
  for (int index = 0; index < layout.count(); ++index) {
    QLayoutItem* item = layout.itemAt(index);
    if (const QLayout* inner = item->layout()) {
      CollectTabStops(*inner, stops);
    } else if (QWidget* widget = item->widget()) {
      if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        stops << widget;
      } else if (const QLayout* own = widget->layout()) {
        CollectTabStops(*own, stops);
      }
    }
  }
}

}  // namespace

void BindKeyboard(QMainWindow& window, const MainWindowControls& c) {
  // F10 opens the menu bar, as in most desktop programs.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  QMenuBar* menuBar = c.MainMenu;
  QObject::connect(menuKey, &QShortcut::activated, menuBar,
                   [menuBar] { menuBar->setActiveAction(menuBar->actions().constFirst()); });

  // The button's own click, so the login runs exactly as for the mouse, and not while the
  // button is disabled.
  QObject::connect(c.Edit_haslo, &QLineEdit::returnPressed, c.Button_polacz, &QAbstractButton::click);
  c.Button1->setShortcut(QKeySequence::Print);

  StepWithKeys(c.TempMin, c.SpinButton3);
  StepWithKeys(c.TempMax, c.SpinButton2);
  StepWithKeys(c.TempKorekta, c.SpinButton1);
  StepWithKeys(c.TempZapisz, c.SpinButton4);

  for (QLineEdit* status : {c.Edit_status, c.Edit_logon, c.Temp, c.AC230, c.Udc}) {
    status->setFocusPolicy(Qt::ClickFocus);
  }
  c.trm->setTabChangesFocus(true);
  // The window's content: the connection panel across the top, the groups below it.
  QList<QWidget*> order;
  CollectTabStops(*c.PanelKomunikacji->parentWidget()->layout(), order);
  for (qsizetype i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace kr4::main_window
