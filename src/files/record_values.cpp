#include "files/record_values.h"

#include <array>

#include "config/parameter_encoding.h"

namespace kr4 {

namespace {

// Where a configuration file keeps one parameter: the items of the record that hold its
// value, read as its write payload and set from one of its kind's size.
struct FileSlot {
  std::string_view parameter;  // the name of its row in the parameter table
  Bytes (*payload)(const ConfigurationRecord& record);
  void (*set)(ConfigurationRecord& record, const Bytes& payload);
};

template <Bytes ConfigurationRecord::*kItem>
constexpr FileSlot TextSlot(std::string_view parameter) {
  return {parameter, [](const ConfigurationRecord& record) { return record.*kItem; },
          [](ConfigurationRecord& record, const Bytes& payload) { record.*kItem = payload; }};
}

template <std::size_t kIndex>
constexpr FileSlot TelephoneSlot(std::string_view parameter) {
  return {parameter, [](const ConfigurationRecord& record) { return record.telephones[kIndex]; },
          [](ConfigurationRecord& record, const Bytes& payload) { record.telephones[kIndex] = payload; }};
}

template <std::uint8_t ConfigurationRecord::*kItem>
constexpr FileSlot ByteSlot(std::string_view parameter) {
  return {parameter, [](const ConfigurationRecord& record) { return EncodeBytePayload(record.*kItem); },
          [](ConfigurationRecord& record, const Bytes& payload) { record.*kItem = payload[0]; }};
}

// In table order; the record's items are laid out in the file by EncodeConfigurationFile.
constexpr std::array<FileSlot, kParameterCount> kFileSlots{{
    TextSlot<&ConfigurationRecord::simPin>("simPin"),
    TextSlot<&ConfigurationRecord::smsCentre>("smsCentre"),
    TelephoneSlot<0>("telephone1"),
    TelephoneSlot<1>("telephone2"),
    TelephoneSlot<2>("telephone3"),
    TelephoneSlot<3>("telephone4"),
    TextSlot<&ConfigurationRecord::supplyLostText>("supplyLostText"),
    TextSlot<&ConfigurationRecord::temperatureHighText>("temperatureHighText"),
    TextSlot<&ConfigurationRecord::supplyBackText>("supplyBackText"),
    TextSlot<&ConfigurationRecord::temperatureLowText>("temperatureLowText"),
    TextSlot<&ConfigurationRecord::temperatureNormalText>("temperatureNormalText"),
    TextSlot<&ConfigurationRecord::statusQueryWord>("statusQueryWord"),
    {"smsLimit", [](const ConfigurationRecord& record) { return EncodeSmsLimitPayload(record.smsLimit); },
     [](ConfigurationRecord& record, const Bytes& payload) { record.smsLimit = DecodeSmsLimitByte(payload[0]); }},
    {"tempCodes",
     [](const ConfigurationRecord& record) {
       return EncodeTempThresholdsPayload(record.tempMinCode, record.tempMaxCode);
     },
     [](ConfigurationRecord& record, const Bytes& payload) {
       record.tempMinCode = payload[0];
       record.tempMaxCode = payload[1];
     }},
    ByteSlot<&ConfigurationRecord::tempCorrectionCode>("tempCorrectionCode"),
    ByteSlot<&ConfigurationRecord::logIntervalMinutes>("logIntervalMinutes"),
    TextSlot<&ConfigurationRecord::batteryDischargedText>("batteryDischargedText"),
    TextSlot<&ConfigurationRecord::batteryChargedText>("batteryChargedText"),
    {"callOnTemperatureAlarm",
     [](const ConfigurationRecord& record) { return EncodeFlagPayload(record.callOnTemperatureAlarm); },
     [](ConfigurationRecord& record, const Bytes& payload) { record.callOnTemperatureAlarm = payload[0] != 0; }},
    ByteSlot<&ConfigurationRecord::callLimit>("callLimit"),
}};

// Every parameter has its slot, in its row's place.
static_assert([] {
  for (std::size_t index = 0; index < kParameterCount; ++index) {
    if (kFileSlots[index].parameter != kParameters[index].name) {
      return false;
    }
  }
  return true;
}());

}  // namespace

ParameterValues ValuesOfRecord(const ConfigurationRecord& record) {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    values[IndexOf(parameter)] = kFileSlots[IndexOf(parameter)].payload(record);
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
    kFileSlots[IndexOf(parameter)].set(record, *value);
  }
  return record;
}

}  // namespace kr4
