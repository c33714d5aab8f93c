/*
 * Ties the rows of the parameter table to the window's widgets, which are found by object name.
 * WritePayload gathers a row's current value from texts, check boxes or the window's temperature
 * codes and encodes it according to the row's kind. ShowConfirmed paints the row's controls once
 * their value is confirmed.
 */
#include "ui/configuration_fields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "platform/background_colour.h"
#include "ui/GSM.h"
#include "ui/field_colours.h"
#include "ui/utf8_text.h"

namespace kr4 {

QWidget* ConfigurationControl(const TMain& window, std::string_view control) {
  return window.findChild<QWidget*>(FromUtf8(control));
}

QLineEdit* ConfigurationEdit(const TMain& window, std::string_view control) {
  // The name must belong to a QLineEdit: findChild() returns null otherwise, and the callers here
  // dereference the result.
  return window.findChild<QLineEdit*>(FromUtf8(control));
}

std::optional<int> NumberFieldValue(const TMain& window, std::string_view control) {
  // The range comes from the rule with the control's name; a control without a rule gives nothing,
  // even when its text is a number.
  for (const NumberFieldRule& rule : kNumberFieldRules) {
    if (rule.control == control) {
      return ParseNumberField(ConfigurationEdit(window, control)->text().toStdString(), rule.min, rule.max);
    }
  }
  return std::nullopt;
}

std::optional<Bytes> WritePayload(const TMain& window, const Parameter& parameter) {
  switch (parameter.kind) {
    case ParameterKind::kText:
      return EncodeTextPayload(ConfigurationEdit(window, parameter.control)->text().toStdString());
    case ParameterKind::kSmsLimit: {
      const std::optional<int> limit = NumberFieldValue(window, parameter.control);
      // Limit and filter travel in one payload, so an unusable limit holds back the filter too.
      if (!limit) {
        return std::nullopt;
      }
      const bool filter = window.findChild<QCheckBox*>(FromUtf8(parameter.secondControl))->isChecked();
      return EncodeSmsLimitPayload({static_cast<std::uint8_t>(*limit), filter});
    }
    case ParameterKind::kTempThresholds:
      // Taken from the window's codes, not from the text shown in the fields.
      return EncodeTempThresholdsPayload(window.TempMinCode, window.TempMaxCode);
    case ParameterKind::kTempCorrection:
      return EncodeBytePayload(window.TempCorrectionCode);
    case ParameterKind::kNumberByte: {
      const std::optional<int> value = NumberFieldValue(window, parameter.control);
      if (!value) {
        return std::nullopt;
      }
      // The cast keeps the value intact only while the field's rule stays within 0 to 255.
      return EncodeBytePayload(static_cast<std::uint8_t>(*value));
    }
    case ParameterKind::kFlag:
      return EncodeFlagPayload(window.findChild<QCheckBox*>(FromUtf8(parameter.control))->isChecked());
  }
  // Reached only by a kind outside the cases above, each of which returns.
  return std::nullopt;
}

void ShowConfirmed(const TMain& window, const Parameter& parameter, Confirmation confirmation) {
  for (std::string_view control : {parameter.control, parameter.secondControl}) {
    if (control.empty()) {
      continue;
    }
    // Both conditions must hold: after a write, even a control that takes the window colour gets
    // the parameter's own.
    const bool windowColour = confirmation == Confirmation::kAfterRead && TakesWindowColourAfterRead(control);
    SetBackground(ConfigurationControl(window, control),
                  windowColour ? WindowColour() : ToQColor(parameter.confirmedColour));
  }
}

// Looked up on each call, so a changed application palette is followed.
QColor WindowColour() { return QPalette().color(QPalette::Base); }

}  // namespace kr4
