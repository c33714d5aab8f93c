#include "ui/session/window_state.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>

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
}

}  // namespace kr4
