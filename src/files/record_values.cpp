#include "files/record_values.h"

#include "config/parameter_encoding.h"

namespace kr4 {

namespace {

// The record's text item for each text row, in table order; the other rows are not texts.
std::array<Bytes ConfigurationRecord::*, kParameterCount> TextItems() {
  using R = ConfigurationRecord;
  return {&R::simPin,
          &R::smsCentre,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          &R::supplyLostText,
          &R::temperatureHighText,
          &R::supplyBackText,
          &R::temperatureLowText,
          &R::temperatureNormalText,
          &R::statusQueryWord,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          &R::batteryDischargedText,
          &R::batteryChargedText,
          nullptr,
          nullptr};
}

// Rows 3 to 6: the four telephone numbers.
constexpr std::size_t kFirstTelephoneIndex = 2;

// The record's text for the row at index, const or not as the record is; nothing for a row
// that is no text.
template <typename Record>
auto TextOf(Record& record, std::size_t index) -> decltype(&record.simPin) {
  if (index >= kFirstTelephoneIndex && index < kFirstTelephoneIndex + record.telephones.size()) {
    return &record.telephones[index - kFirstTelephoneIndex];
  }
  const auto item = TextItems()[index];
  return item == nullptr ? nullptr : &(record.*item);
}

}  // namespace

ParameterValues ValuesOfRecord(const ConfigurationRecord& record) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    std::optional<Bytes>& value = values[IndexOf(parameter)];
    switch (parameter.kind) {
      case ParameterKind::kText:
        value = *TextOf(record, IndexOf(parameter));
        break;
      case ParameterKind::kSmsLimit:
        value = EncodeSmsLimitPayload(record.smsLimit);
        break;
      case ParameterKind::kTempThresholds:
        value = EncodeTempThresholdsPayload(record.tempMinCode, record.tempMaxCode);
        break;
      case ParameterKind::kTempCorrection:
        value = EncodeBytePayload(record.tempCorrectionCode);
        break;
      case ParameterKind::kNumberByte:
        value = EncodeBytePayload(parameter.control == "TempZapisz" ? record.logIntervalMinutes
                                                                    : record.callLimit);
        break;
      case ParameterKind::kFlag:
        value = EncodeFlagPayload(record.callOnTemperatureAlarm);
        break;
    }
  }
  return values;
}

std::optional<ConfigurationRecord> RecordOfValues(const ParameterValues& values,
                                                  const Bytes& accessPassword) {
  ConfigurationRecord record;
  record.accessPassword = accessPassword;
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& value = values[IndexOf(parameter)];
    if (!value) {
      return std::nullopt;
    }
    if (parameter.kind == ParameterKind::kText) {
      *TextOf(record, IndexOf(parameter)) = *value;
      continue;
    }
    const std::size_t size = parameter.kind == ParameterKind::kTempThresholds ? 2 : 1;
    if (value->size() != size) {
      return std::nullopt;
    }
    const std::uint8_t byte = value->front();
    switch (parameter.kind) {
      case ParameterKind::kSmsLimit:
        record.smsLimit = DecodeSmsLimitByte(byte);
        break;
      case ParameterKind::kTempThresholds:
        record.tempMinCode = byte;
        record.tempMaxCode = (*value)[1];
        break;
      case ParameterKind::kTempCorrection:
        record.tempCorrectionCode = byte;
        break;
      case ParameterKind::kNumberByte:
        (parameter.control == "TempZapisz" ? record.logIntervalMinutes : record.callLimit) = byte;
        break;
      case ParameterKind::kFlag:
        record.callOnTemperatureAlarm = byte != 0;
        break;
      case ParameterKind::kText:
        break;
    }
  }
  return record;
}

}  // namespace kr4
