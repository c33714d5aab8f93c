#pragma once

#include <QDialog>

#include "ui/about_window_layout.h"

namespace kr4 {

class ExceptionHook;
class UiServices;

// "O programie": created afresh for every opening, shown modally, destroyed on close.
class TFInfo : public QDialog {
  Q_OBJECT

 public:
  TFInfo(QWidget& parent, UiServices& services, ExceptionHook& hook);

  const AboutWindowControls& controls() const { return c_; }

 private:
  void Label1Click();
  void Button1Click();

  UiServices& services_;
  AboutWindowControls c_;
};

}  // namespace kr4
