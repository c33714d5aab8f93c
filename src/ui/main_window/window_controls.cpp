#include "ui/main_window/window_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>
#include <string_view>

#include "config/parameter_table.h"
#include "platform/widgets/spin_button.h"
#include "ui/configuration/parameter_controls.h"
#include "ui/main_window/main_window_layout.h"

namespace kr4 {

namespace {

bool In(WindowState state, std::initializer_list<WindowState> states) {
  for (WindowState listed : states) {
    if (listed == state) {
      return true;
    }
  }
  return false;
}

// Every control that holds a configuration value, and every action that puts values into
// them: a transfer's payloads are built before its first frame and its replies land in them,
// so nothing may change them while it runs.
void EnableConfigurationInput(const MainWindowControls& c, bool enabled) {
  // Each parameter's controls, found by the names its row's controls give, and the controls
  // typing goes through beside them: the operator list and the temperatures' spin buttons.
  QWidget& window = *c.Edit_pin->window();
  for (const Parameter& parameter : ParameterTable()) {
    const ParameterControls& controls = ControlsOf(parameter);
    for (const std::string_view name : {controls.control, controls.secondControl}) {
      if (!name.empty()) {
        window.findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
            ->setEnabled(enabled);
      }
    }
  }
  for (QWidget* control : std::initializer_list<QWidget*>{c.Combo_operator, c.SpinButton1, c.SpinButton2,
                                                          c.SpinButton3, c.SpinButton4}) {
    control->setEnabled(enabled);
  }
  for (QAction* action : {c.Odczyt1, c.Porownaj1, c.Kopie1}) {
    action->setEnabled(enabled);
  }
  // The last files at the foot of "Plik" load as "Odczyt" does.
  for (QAction* action : c.MenuPlik->actions()) {
    if (action->objectName().startsWith(QLatin1String("OstatniPlik"))) {
      action->setEnabled(enabled);
    }
  }
}

}  // namespace

void ApplyWindowState(const MainWindowControls& c, WindowState state, bool portChosen) {
  using enum WindowState;
  // The port and the code belong to the session: they change only while there is none, so
  // the poll and the writes never move to a controller that did not accept the login.
  const bool choosingLine = In(state, {kDisconnected, kConnected});
  for (QWidget* control : {static_cast<QWidget*>(c.Edit_haslo), static_cast<QWidget*>(c.ComCombo),
                           static_cast<QWidget*>(c.ButtonCOM)}) {
    control->setEnabled(choosingLine);
  }
  c.Button_polacz->setEnabled(choosingLine && portChosen);
  c.Button_rozlacz->setEnabled(In(state, {kConnected, kLoggedIn, kDownloading, kStoppingDownload}));

  const bool idleSession = state == kLoggedIn;
  for (QWidget* control :
       {static_cast<QWidget*>(c.Button_zmiana_hasla), static_cast<QWidget*>(c.ButtonRestart),
        static_cast<QWidget*>(c.ButtonResetlimit), static_cast<QWidget*>(c.ButtonCzas),
        static_cast<QWidget*>(c.ButtonPobierz), static_cast<QWidget*>(c.ButtonKasuj)}) {
    control->setEnabled(idleSession);
  }
  c.Pobierz1->setEnabled(idleSession);
  c.Zapisz1->setEnabled(idleSession);
  // The arrows wait their turn behind the last entries of a stopped download.
  for (QWidget* control : {static_cast<QWidget*>(c.Icon_get), static_cast<QWidget*>(c.Icon_put)}) {
    control->setEnabled(In(state, {kLoggedIn, kStoppingDownload}));
  }
  c.ButtonSTOP->setEnabled(In(state, {kDownloading, kStoppingDownload}));
  EnableConfigurationInput(c, !In(state, {kReading, kWriting}));
}

}  // namespace kr4
