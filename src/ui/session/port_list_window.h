#pragma once

#include <QDialog>

#include "link/port_list.h"
#include "ui/session/port_list_window_layout.h"

class QPlainTextEdit;

namespace kr4 {

class ExceptionHook;
class PortChooser;

// "Porty COM": every listed port beside the system's device name for it, the chosen port's
// line marked. A click on a line (or the arrow keys) chooses its port, as the port list
// would. Lives from start to end; "COM ?" shows it and its close box hides it again.
class PortListWindow : public QDialog {
  Q_OBJECT

 public:
  PortListWindow(QWidget& parent, PortChooser& ports, ExceptionHook& hook);

  const PortListWindowControls& controls() const { return c_; }
  // Shows the window with the port list taken again: "COM ?" and the window's own button.
  void ShowFreshList();

 private:
  // Fills the two views, one port per line, side by side, when the list changed, and marks
  // the chosen port's line.
  void ShowPorts();
  // The operator put the cursor on a line of `view`: its port is chosen.
  void ChooseLineOf(const QPlainTextEdit& view);
  void MarkChosenLine();

  PortChooser& ports_;
  PortListWindowControls c_;
  // What the views show, so that a change of the choice alone leaves the operator's cursor.
  PortLists shown_;
};

}  // namespace kr4
