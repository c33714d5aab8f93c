#pragma once

#include <string>

#include "operations/operator.h"

class QWidget;

namespace kr4 {

class UiServices;

// An operator whose outcomes are the window's boxes over `parent`: what went well as it is,
// a failure with a beep first. The window's operators add their questions and progress.
class BoxOperator : public Operator {
 public:
  BoxOperator(QWidget& parent, UiServices& services) : parent_(parent), services_(services) {}

  void Tell(const std::string& text) override;
  void Warn(const std::string& text) override;

 protected:
  QWidget& parent_;
  UiServices& services_;
};

}  // namespace kr4
