/*
 * Converts each UTF-8 message to Qt text and shows it through the UI services over the parent
 * widget.
 */
#include "ui/session/box_operator.h"

#include "platform/services/ui_services.h"
#include "ui/common/utf8_text.h"

namespace kr4 {

void BoxOperator::Tell(const std::string& text) { services_.ShowInformation(&parent_, FromUtf8(text)); }

void BoxOperator::Warn(const std::string& text) {
  services_.Beep();
  services_.ShowError(&parent_, FromUtf8(text));
}

}  // namespace kr4
