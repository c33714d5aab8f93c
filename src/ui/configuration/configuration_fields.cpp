#include "ui/configuration/configuration_fields.h"

#include <QCheckBox>
#include <QLineEdit>

#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "operations/configuration_source.h"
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

void Refuse(QWidget& window, UiServices& services, const std::string& message) {
  services.Beep();
  services.ShowError(&window, FromUtf8(message));
}

bool CheckAccessCode(QWidget& window, UiServices& services, std::string_view code) {
  if (const std::optional<std::string> refusal = RefusalOfAccessCode(code)) {
    Refuse(window, services, *refusal);
    return false;
  }
  return true;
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

std::optional<ParameterValues> PayloadsToSend(QWidget& window, UiServices& services,
                                              const TemperatureSettings& temperature, Carrier carrier) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes> payload = WritePayload(window, temperature, parameter);
    // Only a text or a number field gives no payload: its text says why.
    const std::optional<std::string> refusal =
        payload ? RefusalOfPayload(parameter, *payload)
                : RefusalOfUnusableText(parameter,
                                        ConfigurationEdit(window, parameter.control)->text().toStdString());
    if (refusal) {
      Refuse(window, services, *refusal);
      return std::nullopt;
    }
    values[IndexOf(parameter)] = payload;
  }
  if (carrier == Carrier::kFile &&
      !CheckAccessCode(window, services, ConfigurationEdit(window, "Edit_haslo")->text().toStdString())) {
    return std::nullopt;
  }
  return values;
}

bool CheckValuesToLoad(QWidget& window, UiServices& services, const ParameterValues& values,
                       const Bytes& accessCode) {
  if (const std::optional<std::string> refusal = RefusalToLoad(values, accessCode)) {
    Refuse(window, services, *refusal);
    return false;
  }
  return true;
}

}  // namespace kr4
