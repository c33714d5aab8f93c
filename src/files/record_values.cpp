#include "files/record_values.h"

#include "config/parameter_encoding.h"

namespace kr4 {

namespace {

using enum RecordItem;

// The item's value as its row's write payload.
Bytes PayloadOfItem(const ConfigurationRecord& record, RecordItem item) {
  switch (item) {
    case kSimPin:
      return record.simPin;
    case kSmsCentre:
      return record.smsCentre;
    case kTelephone1:
      return record.telephones[0];
    case kTelephone2:
      return record.telephones[1];
    case kTelephone3:
      return record.telephones[2];
    case kTelephone4:
      return record.telephones[3];
    case kSupplyLostText:
      return record.supplyLostText;
    case kTemperatureHighText:
      return record.temperatureHighText;
    case kSupplyBackText:
      return record.supplyBackText;
    case kTemperatureLowText:
      return record.temperatureLowText;
    case kTemperatureNormalText:
      return record.temperatureNormalText;
    case kStatusQueryWord:
      return record.statusQueryWord;
    case kSmsLimit:
      return EncodeSmsLimitPayload(record.smsLimit);
    case kTempCodes:
      return EncodeTempThresholdsPayload(record.tempMinCode, record.tempMaxCode);
    case kTempCorrectionCode:
      return EncodeBytePayload(record.tempCorrectionCode);
    case kLogIntervalMinutes:
      return EncodeBytePayload(record.logIntervalMinutes);
    case kBatteryDischargedText:
      return record.batteryDischargedText;
    case kBatteryChargedText:
      return record.batteryChargedText;
    case kCallOnTemperatureAlarm:
      return EncodeFlagPayload(record.callOnTemperatureAlarm);
    case kCallLimit:
      return EncodeBytePayload(record.callLimit);
  }
  return {};
}

// Sets the item from a payload of its row's size.
void SetItem(ConfigurationRecord& record, RecordItem item, const Bytes& payload) {
  switch (item) {
    case kSimPin:
      record.simPin = payload;
      break;
    case kSmsCentre:
      record.smsCentre = payload;
      break;
    case kTelephone1:
      record.telephones[0] = payload;
      break;
    case kTelephone2:
      record.telephones[1] = payload;
      break;
    case kTelephone3:
      record.telephones[2] = payload;
      break;
    case kTelephone4:
      record.telephones[3] = payload;
      break;
    case kSupplyLostText:
      record.supplyLostText = payload;
      break;
    case kTemperatureHighText:
      record.temperatureHighText = payload;
      break;
    case kSupplyBackText:
      record.supplyBackText = payload;
      break;
    case kTemperatureLowText:
      record.temperatureLowText = payload;
      break;
    case kTemperatureNormalText:
      record.temperatureNormalText = payload;
      break;
    case kStatusQueryWord:
      record.statusQueryWord = payload;
      break;
    case kSmsLimit:
      record.smsLimit = DecodeSmsLimitByte(payload[0]);
      break;
    case kTempCodes:
      record.tempMinCode = payload[0];
      record.tempMaxCode = payload[1];
      break;
    case kTempCorrectionCode:
      record.tempCorrectionCode = payload[0];
      break;
    case kLogIntervalMinutes:
      record.logIntervalMinutes = payload[0];
      break;
    case kBatteryDischargedText:
      record.batteryDischargedText = payload;
      break;
    case kBatteryChargedText:
      record.batteryChargedText = payload;
      break;
    case kCallOnTemperatureAlarm:
      record.callOnTemperatureAlarm = payload[0] != 0;
      break;
    case kCallLimit:
      record.callLimit = payload[0];
      break;
  }
}

}  // namespace

ParameterValues ValuesOfRecord(const ConfigurationRecord& record) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    values[IndexOf(parameter)] = PayloadOfItem(record, parameter.item);
  }
  return values;
}

std::optional<ConfigurationRecord> RecordOfValues(const ParameterValues& values,
                                                  const Bytes& accessPassword) {
  ConfigurationRecord record;
  record.accessPassword = accessPassword;
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& value = values[IndexOf(parameter)];
    if (!value || !HasSizeOfItsRow(parameter, *value)) {
      return std::nullopt;
    }
    SetItem(record, parameter.item, *value);
  }
  return record;
}

}  // namespace kr4
