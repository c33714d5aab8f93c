/*
 * Turns a configuration record into the parameters' payloads and back by walking ParameterTable()
 * and letting each row's item choose the record member. Text items go through TextOf in both
 * directions, while the other items have one case for writing in PayloadOfItem and one for reading
 * in SetItem, and these two must agree on the byte order. RecordOfValues checks each payload
 * against its row before SetItem indexes into it.
 */
#include "files/record_values.h"

#include "config/parameter_encoding.h"

namespace kr4 {

namespace {

using enum RecordItem;

// The record's text of a text item, const or not as the record is; nothing for the items
// that are numbers, codes or flags. Both directions go through it, so a text item is mapped
// once.
template <typename Record>
auto TextOf(Record& record, RecordItem item) -> decltype(&record.simPin) {
  switch (item) {
    case kSimPin:
      return &record.simPin;
    case kSmsCentre:
      return &record.smsCentre;
    case kTelephone1:
      return &record.telephones[0];
    case kTelephone2:
      return &record.telephones[1];
    case kTelephone3:
      return &record.telephones[2];
    case kTelephone4:
      return &record.telephones[3];
    case kSupplyLostText:
      return &record.supplyLostText;
    case kTemperatureHighText:
      return &record.temperatureHighText;
    case kSupplyBackText:
      return &record.supplyBackText;
    case kTemperatureLowText:
      return &record.temperatureLowText;
    case kTemperatureNormalText:
      return &record.temperatureNormalText;
    case kStatusQueryWord:
      return &record.statusQueryWord;
    case kBatteryDischargedText:
      return &record.batteryDischargedText;
    case kBatteryChargedText:
      return &record.batteryChargedText;
    default:
      // Null tells both callers that the item is no text and sends them on to their own switch, so
      // a new text item left out here would end in their default cases.
      return nullptr;
  }
}

// The item's value as its row's write payload.
Bytes PayloadOfItem(const ConfigurationRecord& record, RecordItem item) {
  if (const Bytes* text = TextOf(record, item)) {
    return *text;
  }
  switch (item) {
    case kSmsLimit:
      return EncodeSmsLimitPayload(record.smsLimit);
    case kTempCodes:
      return EncodeTempThresholdsPayload(record.tempMinCode, record.tempMaxCode);
    case kTempCorrectionCode:
      return EncodeBytePayload(record.tempCorrectionCode);
    case kLogIntervalMinutes:
      return EncodeBytePayload(record.logIntervalMinutes);
    case kCallOnTemperatureAlarm:
      return EncodeFlagPayload(record.callOnTemperatureAlarm);
    case kCallLimit:
      return EncodeBytePayload(record.callLimit);
    default:
      return {};
  }
}

// Sets the item from a payload of its row's size.
void SetItem(ConfigurationRecord& record, RecordItem item, const Bytes& payload) {
  if (Bytes* text = TextOf(record, item)) {
    *text = payload;
    return;
  }
  switch (item) {
    case kSmsLimit:
      record.smsLimit = DecodeSmsLimitByte(payload[0]);
      break;
    case kTempCodes:
      // The minimum's code is the first byte and the maximum's the second, so a payload of 5, 30
      // gives tempMinCode 5 and tempMaxCode 30.
      record.tempMinCode = payload[0];
      record.tempMaxCode = payload[1];
      break;
    case kTempCorrectionCode:
      record.tempCorrectionCode = payload[0];
      break;
    case kLogIntervalMinutes:
      record.logIntervalMinutes = payload[0];
      break;
    case kCallOnTemperatureAlarm:
      // Any nonzero byte counts as set, so 1 and 2 both give true and the byte itself can't be got
      // back from the record.
      record.callOnTemperatureAlarm = payload[0] != 0;
      break;
    case kCallLimit:
      record.callLimit = payload[0];
      break;
    default:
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
    // The test for a missing value must precede the dereference, and the size test must precede
    // SetItem, which reads payload[0] and payload[1] unchecked. One bad row discards the whole
    // record, including the items already set.
    if (!value || !HasSizeOfItsRow(parameter, *value)) {
      return std::nullopt;
    }
    SetItem(record, parameter.item, *value);
  }
  return record;
}

}  // namespace kr4
