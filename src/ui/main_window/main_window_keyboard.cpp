/*
 * Connects the finished main window to the keyboard: shortcuts, stepping keys and the Tab chain.
 * It needs every control already created and placed in the window, since QWidget::setTabOrder
 * links only widgets of the same window, and the menu bar must hold at least one menu.
 */
#include "ui/main_window/main_window_keyboard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>

#include "platform/widgets/spin_keys.h"

namespace kr4::main_window {

namespace {

// Lists the controls in visiting order. A new control has to be added here by hand; the spin
// buttons are left out because their fields take the stepping keys.
QList<QWidget*> TabOrder(const MainWindowControls& c) {
  return {
      // Connection panel.
      c.ButtonCOM,
      c.ComCombo,
      c.Edit_haslo,
      c.Button_polacz,
      c.Button_rozlacz,
      c.Icon_get,
      c.Icon_put,
      // "Opcje KR-4".
      c.Button_zmiana_hasla,
      c.ButtonRestart,
      c.ButtonResetlimit,
      c.ButtonCzas,
      c.ButtonFirmware,
      c.ButtonKasuj,
      c.Combo_operator,
      c.Edit_operator,
      c.Edit_pin,
      c.Edit_Tel1,
      c.Edit_Tel2,
      c.Edit_Tel3,
      c.Edit_Tel4,
      // "Ustawienia SMS".
      c.Edit_IN1N,
      c.Edit_IN1A,
      c.Edit_IN2N,
      c.Edit_IN2A,
      c.Edit_IN3A,
      c.Edit_IN4N,
      c.Edit_IN4A,
      c.Edit_Out2zal,
      c.Edit_LimitSMS,
      c.Edit_LimitVoice,
      c.BoxFiltrSMS,
      c.VoiceBox,
      // "Ustawienia temperatury".
      c.TempMin,
      c.TempMax,
      c.TempKorekta,
      c.TempZapisz,
      // "Historia temperatury".
      c.trm,
      c.ButtonPobierz,
      c.ButtonSTOP,
      c.ButtonZapisz,
      c.ButtonWykres,
      c.Button1,
      c.ButtonPodglad,
  };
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

  // The pairs must match those made in BuildTemperatureGroup, or a key would step a neighbouring
  // setting.
  StepWithKeys(c.TempMin, c.SpinButton3);
  StepWithKeys(c.TempMax, c.SpinButton2);
  StepWithKeys(c.TempKorekta, c.SpinButton1);
  StepWithKeys(c.TempZapisz, c.SpinButton4);

  for (QLineEdit* status : {c.Edit_status, c.Edit_logon, c.Temp, c.AC230, c.Udc}) {
    // Click focus takes these fields out of the Tab chain. The temperature settings are read-only
    // too, but stay in it to receive their stepping keys.
    status->setFocusPolicy(Qt::ClickFocus);
  }
  c.trm->setTabChangesFocus(true);
  const QList<QWidget*> order = TabOrder(c);
  // Links neighbours from first to last, as Qt expects for a chain; starting at 1 gives each
  // control a predecessor.
  for (qsizetype i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace kr4::main_window
