#pragma once

#include <QDialog>

#include "ui/main_window/about_window_layout.h"

namespace kr4 {

class ExceptionHook;
class UiServices;

// "O programie": created afresh for every opening, shown modally, destroyed on close.
class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(QWidget& parent, UiServices& services, ExceptionHook& hook);

  const AboutWindowControls& controls() const { return c_; }

 private:
  void OpenMakerWebsite();
  void CloseWindow();

  UiServices& services_;
  AboutWindowControls c_;
};

}  // namespace kr4
