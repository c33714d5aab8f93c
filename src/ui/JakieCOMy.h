#pragma once

#include <QDialog>

#include "link/port_list.h"
#include "ui/port_list_window_layout.h"

namespace kr4 {

class TMain;

// "Porty COM": every listed port beside the system's device name for it. Lives from start to
// end; "COM ?" shows it and its close box hides it again.
class TFormJakieCOM : public QDialog {
  Q_OBJECT

 public:
  explicit TFormJakieCOM(TMain& main);

  const PortListWindowControls& controls() const { return c_; }
  // Fills the two views, one port per line, side by side.
  void ShowPorts(const PortLists& lists);

 private:
  void Button1Click();

  TMain& main_;
  PortListWindowControls c_;
};

}  // namespace kr4
