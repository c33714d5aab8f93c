/*
 * Translates between the window's fields and the payload bytes of the configuration parameters, in
 * both directions. Each parameter's kind selects a row of kKindControls, whose read function makes
 * a payload and whose show function displays one. Most kinds work directly on widgets found by
 * objectName, while the temperature kinds go through the codes held in TemperatureSettings.
 * WindowParameterValues takes a silent snapshot in which unusable fields stay empty.
 * PayloadsToSend makes the same pass but stops at the first refusal and tells the operator why.
 */
#include "ui/configuration/configuration_fields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <array>

#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/field_filter.h"
#include "text/cp1250.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/parameter_controls.h"
#include "ui/configuration/temperature_settings.h"

namespace kr4 {

namespace {

// findChild gives null when no check box has this name, and the callers use the result unchecked.
// The names in the parameter controls must therefore match the window's objectNames and widget
// types.
QCheckBox* ConfigurationBox(const QWidget& window, std::string_view control) {
  return window.findChild<QCheckBox*>(FromUtf8(control));
}

QLineEdit* FirstEdit(const QWidget& window, const Parameter& parameter) {
  return ConfigurationEdit(window, ControlsOf(parameter).control);
}

// How a kind's value sits in the window's controls: read into a write payload (nothing
// when the control holds no value of the kind) and shown from a payload of the kind's size.
struct KindControls {
  // Rows are matched by the address of the kind, not by its contents, so a parameter must point at
  // the same kind object as its row.
  const ParameterKind* kind;
  std::optional<Bytes> (*read)(const QWidget& window, const TemperatureSettings& temperature,
                               const Parameter& parameter);
  // The show functions index the payload without checking its length, so the caller must pass one
  // of the kind's size.
  void (*show)(const QWidget& window, TemperatureSettings& temperature, const Parameter& parameter,
               const Bytes& payload);
};

// A text or a number typed into an edit field: the kind parses it as it parses kr4ctl's.
std::optional<Bytes> ReadEdit(const QWidget& window, const TemperatureSettings&, const Parameter& parameter) {
  return parameter.kind->Parse(parameter, FirstEdit(window, parameter)->text().toStdString());
}

void ShowText(const QWidget& window, TemperatureSettings&, const Parameter& parameter, const Bytes& payload) {
  // The controller's text is in code page 1250, so it is converted to UTF-8 first and then to the
  // widget's QString.
  SetFieldText(FirstEdit(window, parameter), FromUtf8(Cp1250ToUtf8(payload)));
}

void ShowNumber(const QWidget& window, TemperatureSettings&, const Parameter& parameter, const Bytes& payload) {
  // The byte is shown as a decimal number, so a payload byte of 0x19 appears as "25".
  SetFieldText(FirstEdit(window, parameter), QString::number(payload[0]));
}

std::optional<Bytes> ReadSmsLimit(const QWidget& window, const TemperatureSettings&, const Parameter& parameter) {
  // Text that is no number, or a number outside the parameter's range, ends here without a
  // payload, whatever the filter box says.
  const std::optional<int> limit = ParseNumberField(FirstEdit(window, parameter)->text().toStdString(),
                                                    parameter.range.min, parameter.range.max);
  if (!limit) {
    return std::nullopt;
  }
  const bool filter = ConfigurationBox(window, ControlsOf(parameter).secondControl)->isChecked();
  // The limit and the filter flag travel in one payload. The cast keeps the limit intact only as
  // long as the parameter's range stays within 0 to 255.
  return EncodeSmsLimitPayload({static_cast<std::uint8_t>(*limit), filter});
}

void ShowSmsLimit(const QWidget& window, TemperatureSettings&, const Parameter& parameter, const Bytes& payload) {
  // One byte yields both values, so the check box and the edit are updated from the same reply and
  // cannot disagree.
  const SmsLimit value = DecodeSmsLimitByte(payload[0]);
  ConfigurationBox(window, ControlsOf(parameter).secondControl)->setChecked(value.filter);
  SetFieldText(FirstEdit(window, parameter), QString::number(value.limit));
}

// The codes come from TemperatureSettings, not from the text on screen, so this kind always gives
// a payload.
std::optional<Bytes> ReadThresholds(const QWidget&, const TemperatureSettings& temperature, const Parameter&) {
  return EncodeTempThresholdsPayload(temperature.TempMinCode, temperature.TempMaxCode);
}

void ShowThresholds(const QWidget&, TemperatureSettings& temperature, const Parameter&, const Bytes& payload) {
  // Byte 0 is the minimum and byte 1 the maximum, the order in which ReadThresholds passes them to
  // the encoder. Each code is stored before its Show call, which takes no argument and so depends
  // on the stored state.
  temperature.TempMinCode = payload[0];
  temperature.ShowTempMin();
  temperature.TempMaxCode = payload[1];
  temperature.ShowTempMax();
}

std::optional<Bytes> ReadCorrection(const QWidget&, const TemperatureSettings& temperature, const Parameter&) {
  return EncodeBytePayload(temperature.TempCorrectionCode);
}

void ShowCorrection(const QWidget&, TemperatureSettings& temperature, const Parameter&, const Bytes& payload) {
  temperature.TempCorrectionCode = payload[0];
  temperature.ShowTempCorrection();
}

std::optional<Bytes> ReadFlag(const QWidget& window, const TemperatureSettings&, const Parameter& parameter) {
  return EncodeFlagPayload(ConfigurationBox(window, ControlsOf(parameter).control)->isChecked());
}

void ShowFlag(const QWidget& window, TemperatureSettings&, const Parameter& parameter, const Bytes& payload) {
  // Any nonzero byte ticks the box. Only on or off survives, so a payload of 2 is encoded
  // afterwards like any other ticked box.
  ConfigurationBox(window, ControlsOf(parameter).control)->setChecked(payload[0] != 0);
}

// The thresholds and the correction live in TemperatureSettings, which their fields show.
constexpr std::array<KindControls, 6> kKindControls{{
    {&kind::kText, ReadEdit, ShowText},
    {&kind::kSmsLimit, ReadSmsLimit, ShowSmsLimit},
    {&kind::kTempThresholds, ReadThresholds, ShowThresholds},
    {&kind::kTempCorrection, ReadCorrection, ShowCorrection},
    {&kind::kNumberByte, ReadEdit, ShowNumber},
    {&kind::kFlag, ReadFlag, ShowFlag},
}};

const KindControls& ControlsOfKind(const ParameterKind& kind) {
  // The search result is dereferenced without a check for the end, so every kind used in the
  // parameter table needs a row in kKindControls. A new kind must be added there as well.
  return *std::ranges::find(kKindControls, &kind, &KindControls::kind);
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
  return ControlsOfKind(*parameter.kind).read(window, temperature, parameter);
}

// An unusable field leaves its entry empty and raises no box, which allows two snapshots to be
// compared, as is done around a file load.
ParameterValues WindowParameterValues(const QWidget& window, const TemperatureSettings& temperature) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    values[IndexOf(parameter)] = WritePayload(window, temperature, parameter);
  }
  return values;
}

void ShowPayload(const QWidget& window, TemperatureSettings& temperature, const Parameter& parameter,
                 const Bytes& payload) {
  ControlsOfKind(*parameter.kind).show(window, temperature, parameter, payload);
}

std::optional<ParameterValues> PayloadsToSend(QWidget& window, UiServices& services,
                                              const TemperatureSettings& temperature, Carrier carrier) {
  ParameterValues values;
  // Fields are checked in table order and the first refusal ends the pass, so the operator sees
  // one box at a time and the caller gets no partly filled set.
  for (const Parameter& parameter : ParameterTable()) {
    // A limit field holding "abc", for example, gives no payload, so the refusal is worked out
    // from its text. A payload that was produced is judged by its bytes instead.
    const std::optional<Bytes> payload = WritePayload(window, temperature, parameter);
    // Only a text or a number field gives no payload: its text says why.
    const std::optional<std::string> refusal =
        payload ? RefusalOfPayload(parameter, *payload)
                : RefusalOfUnusableText(parameter, FirstEdit(window, parameter)->text().toStdString());
    if (refusal) {
      Refuse(window, services, *refusal);
      return std::nullopt;
    }
    values[IndexOf(parameter)] = payload;
  }
  // The access code matters only when the values go into a file, so a write over the line is not
  // held up by it. It is checked last, once the parameter fields have passed.
  if (carrier == Carrier::kFile &&
      !CheckAccessCode(window, services, ConfigurationEdit(window, "Edit_haslo")->text().toStdString())) {
    return std::nullopt;
  }
  return values;
}

}  // namespace kr4
