#include "ui/configuration/configuration_fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "platform/services/ui_services.h"
#include "text/cp1250.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/temperature_settings.h"

namespace kr4 {

QWidget* ConfigurationControl(const QWidget& window, std::string_view control) {
  return window.findChild<QWidget*>(FromUtf8(control));
}

QLineEdit* ConfigurationEdit(const QWidget& window, std::string_view control) {
  return window.findChild<QLineEdit*>(FromUtf8(control));
}

std::optional<int> NumberFieldValue(const QWidget& window, std::string_view control) {
  for (const NumberFieldRule& rule : kNumberFieldRules) {
    if (rule.control == control) {
      return ParseNumberField(ConfigurationEdit(window, control)->text().toStdString(), rule.min, rule.max);
    }
  }
  return std::nullopt;
}

std::optional<Bytes> WritePayload(const QWidget& window, const TemperatureSettings& temperature,
                                  const Parameter& parameter) {
  switch (parameter.kind) {
    case ParameterKind::kText:
      return EncodeTextPayload(ConfigurationEdit(window, parameter.control)->text().toStdString());
    case ParameterKind::kSmsLimit: {
      const std::optional<int> limit = NumberFieldValue(window, parameter.control);
      if (!limit) {
        return std::nullopt;
      }
      const bool filter = window.findChild<QCheckBox*>(FromUtf8(parameter.secondControl))->isChecked();
      return EncodeSmsLimitPayload({static_cast<std::uint8_t>(*limit), filter});
    }
    case ParameterKind::kTempThresholds:
      return EncodeTempThresholdsPayload(temperature.TempMinCode, temperature.TempMaxCode);
    case ParameterKind::kTempCorrection:
      return EncodeBytePayload(temperature.TempCorrectionCode);
    case ParameterKind::kNumberByte: {
      const std::optional<int> value = NumberFieldValue(window, parameter.control);
      if (!value) {
        return std::nullopt;
      }
      return EncodeBytePayload(static_cast<std::uint8_t>(*value));
    }
    case ParameterKind::kFlag:
      return EncodeFlagPayload(window.findChild<QCheckBox*>(FromUtf8(parameter.control))->isChecked());
  }
  return std::nullopt;
}

ParameterValues WindowParameterValues(const QWidget& window, const TemperatureSettings& temperature) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    values[IndexOf(parameter)] = WritePayload(window, temperature, parameter);
  }
  return values;
}

bool CheckFieldsToSend(QWidget& window, UiServices& services, bool withAccessCode) {
  for (const NumberFieldRule& rule : kNumberFieldRules) {
    if (!NumberFieldValue(window, rule.control)) {
      RefuseField(window, services, rule.label);
      return false;
    }
  }
  // The filters keep what the operator enters within Windows-1250, but a text that came
  // from the controller or a file may hold a character of an undefined byte.
  for (const Parameter& parameter : ParameterTable()) {
    if (parameter.kind == ParameterKind::kText &&
        !EncodeTextPayload(ConfigurationEdit(window, parameter.control)->text().toStdString())) {
      RefuseField(window, services, parameter.label);
      return false;
    }
  }
  if (withAccessCode && !Utf8ToCp1250(ConfigurationEdit(window, "Edit_haslo")->text().toStdString())) {
    RefuseField(window, services,
                window.findChild<QLabel*>(QStringLiteral("Label_haslo"))->text().toStdString());
    return false;
  }
  return true;
}

void RefuseField(QWidget& window, UiServices& services, std::string_view label) {
  services.Beep();
  services.ShowError(&window, FromUtf8(InvalidValueMessage(label)));
}

}  // namespace kr4
