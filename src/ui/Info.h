#pragma once

#include <QDialog>

#include "ui/about_window_layout.h"

namespace kr4 {

class TMain;

// "O programie": created afresh for every opening, shown modally, destroyed on close.
class TFInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TFInfo(TMain& main);

  const AboutWindowControls& controls() const { return c_; }

 private:
  void Label1Click();
  void Button1Click();

  TMain& main_;
  AboutWindowControls c_;
};

}  // namespace kr4
