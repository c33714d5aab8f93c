#pragma once

#include <QDialog>

#include "link/port_list.h"
#include "ui/session/port_list_window_layout.h"

namespace kr4 {

class SessionController;

// "Porty COM": every listed port beside the system's device name for it. Lives from start to
// end; "COM ?" shows it and its close box hides it again.
class PortListWindow : public QDialog {
  Q_OBJECT

 public:
  PortListWindow(QWidget& parent, SessionController& session);

  const PortListWindowControls& controls() const { return c_; }
  // Shows the window with the port list taken again: "COM ?" and the window's own button.
  void ShowFreshList();

 private:
  // Fills the two views, one port per line, side by side.
  void ShowPorts(const PortLists& lists);

  SessionController& session_;
  PortListWindowControls c_;
};

}  // namespace kr4
