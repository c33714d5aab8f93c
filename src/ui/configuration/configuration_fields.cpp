#include "ui/configuration/configuration_fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/field_filter.h"
#include "text/cp1250.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/temperature_settings.h"

namespace kr4 {

namespace {

QCheckBox* ConfigurationBox(const QWidget& window, std::string_view control) {
  return window.findChild<QCheckBox*>(FromUtf8(control));
}

// The number in the row's field when it is one of the row's range.
std::optional<int> NumberFieldValue(const QWidget& window, const Parameter& parameter) {
  return ParseNumberField(ConfigurationEdit(window, parameter.control)->text().toStdString(),
                          parameter.range.min, parameter.range.max);
}

}  // namespace

QWidget* ConfigurationControl(const QWidget& window, std::string_view control) {
  return window.findChild<QWidget*>(FromUtf8(control));
}

QLineEdit* ConfigurationEdit(const QWidget& window, std::string_view control) {
  return window.findChild<QLineEdit*>(FromUtf8(control));
}

std::optional<Bytes> WritePayload(const QWidget& window, const TemperatureSettings& temperature,
                                  const Parameter& parameter) {
  switch (parameter.kind) {
    case ParameterKind::kText:
      return EncodeTextPayload(ConfigurationEdit(window, parameter.control)->text().toStdString());
    case ParameterKind::kSmsLimit: {
      const std::optional<int> limit = NumberFieldValue(window, parameter);
      if (!limit) {
        return std::nullopt;
      }
      const bool filter = ConfigurationBox(window, parameter.secondControl)->isChecked();
      return EncodeSmsLimitPayload({static_cast<std::uint8_t>(*limit), filter});
    }
    case ParameterKind::kTempThresholds:
      return EncodeTempThresholdsPayload(temperature.TempMinCode, temperature.TempMaxCode);
    case ParameterKind::kTempCorrection:
      return EncodeBytePayload(temperature.TempCorrectionCode);
    case ParameterKind::kNumberByte: {
      const std::optional<int> value = NumberFieldValue(window, parameter);
      if (!value) {
        return std::nullopt;
      }
      return EncodeBytePayload(static_cast<std::uint8_t>(*value));
    }
    case ParameterKind::kFlag:
      return EncodeFlagPayload(ConfigurationBox(window, parameter.control)->isChecked());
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

void ShowPayload(const QWidget& window, TemperatureSettings& temperature, const Parameter& parameter,
                 const Bytes& payload) {
  switch (parameter.kind) {
    case ParameterKind::kText:
      SetFieldText(ConfigurationEdit(window, parameter.control), FromUtf8(Cp1250ToUtf8(payload)));
      break;
    case ParameterKind::kSmsLimit: {
      const SmsLimit value = DecodeSmsLimitByte(payload[0]);
      ConfigurationBox(window, parameter.secondControl)->setChecked(value.filter);
      SetFieldText(ConfigurationEdit(window, parameter.control), QString::number(value.limit));
      break;
    }
    case ParameterKind::kTempThresholds:
      temperature.TempMinCode = payload[0];
      temperature.ShowTempMin();
      temperature.TempMaxCode = payload[1];
      temperature.ShowTempMax();
      break;
    case ParameterKind::kTempCorrection:
      temperature.TempCorrectionCode = payload[0];
      temperature.ShowTempCorrection();
      break;
    case ParameterKind::kNumberByte:
      SetFieldText(ConfigurationEdit(window, parameter.control), QString::number(payload[0]));
      break;
    case ParameterKind::kFlag:
      ConfigurationBox(window, parameter.control)->setChecked(payload[0] != 0);
      break;
  }
}

bool CheckFieldsToSend(QWidget& window, UiServices& services, bool withAccessCode) {
  for (const Parameter& parameter : ParameterTable()) {
    const bool isNumber =
        parameter.kind == ParameterKind::kSmsLimit || parameter.kind == ParameterKind::kNumberByte;
    if (isNumber && !NumberFieldValue(window, parameter)) {
      RefuseField(window, services, parameter.label);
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
