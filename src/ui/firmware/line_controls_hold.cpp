/*
 * Keeps the main window's connection controls disabled for the lifetime of one object, and on
 * destruction sets them by the session's state at that moment.
 */
#include "ui/firmware/line_controls_hold.h"

#include <QComboBox>
#include <QPushButton>

#include "platform/serial/serial_port.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/session/session_controller.h"

namespace kr4 {

// The button's state is read in the initializer list, before Disable() turns it off; read any
// later, it would be false every time.
LineControlsHold::LineControlsHold(SessionController& session)
    : session_(session), disconnectWasEnabled_(session.controls().Button_rozlacz->isEnabled()) {
  Disable();
}

LineControlsHold::~LineControlsHold() {
  session_.ShowControlsOfTheSession();
  // The session's look leaves "ROZŁĄCZ" alone: it stays for a port still open.
  session_.controls().Button_rozlacz->setEnabled(disconnectWasEnabled_ && session_.port().IsOpen());
}

void LineControlsHold::Disable() {
  const MainWindowControls& c = session_.controls();
  for (QWidget* control : {static_cast<QWidget*>(c.Button_polacz), static_cast<QWidget*>(c.Button_rozlacz),
                           static_cast<QWidget*>(c.ComCombo), static_cast<QWidget*>(c.ButtonCOM)}) {
    control->setEnabled(false);
  }
}

}  // namespace kr4
