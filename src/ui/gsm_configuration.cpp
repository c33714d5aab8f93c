#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "config/parameter_table.h"
#include "platform/background_colour.h"
#include "ui/GSM.h"
#include "ui/field_colours.h"

namespace kr4 {

namespace {

QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

}  // namespace

void TMain::GiveFieldsStartColours() {
  // Every text and number field starts in its confirmed colour; the check boxes keep their
  // default colour and the temperature fields are coloured once their codes are shown.
  for (const Parameter& parameter : ParameterTable()) {
    auto* field = findChild<QLineEdit*>(QString::fromUtf8(parameter.control.data(),
                                                          static_cast<qsizetype>(parameter.control.size())));
    if (field != nullptr && !field->isReadOnly()) {
      SetBackground(field, ToQColor(parameter.confirmedColour));
    }
  }
  SetBackground(c_.Combo_operator, field_colour::kPaleYellow);
}

}  // namespace kr4
