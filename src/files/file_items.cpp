/*
 * Lays out the configuration file as one constant table, kItems, in which each row knows how to
 * take its bytes from a ConfigurationRecord and how to put them back. The encoder and decoder walk
 * the table through FileItems, and the record_values.cpp conversions match its rows to parameters
 * by name. Small templates make the rows, and a compile-time check ties their names to the
 * parameter table.
 */
#include "files/file_items.h"

#include <algorithm>
#include <array>

#include "config/parameter_table.h"

namespace kr4 {

namespace {

using Form = FileItem::Form;

template <Bytes ConfigurationRecord::*kItem>
constexpr FileItem Text(std::string_view parameter) {
  // The member is a template argument, not a capture, so both lambdas convert to the plain
  // function pointers FileItem holds and the table can be constexpr.
  return {parameter, Form::kText, [](const ConfigurationRecord& record) { return record.*kItem; },
          [](ConfigurationRecord& record, const Bytes& content) { record.*kItem = content; }};
}

template <std::size_t kIndex>
constexpr FileItem Telephone(std::string_view parameter) {
  return {parameter, Form::kText, [](const ConfigurationRecord& record) { return record.telephones[kIndex]; },
          [](ConfigurationRecord& record, const Bytes& content) { record.telephones[kIndex] = content; }};
}

template <std::uint8_t ConfigurationRecord::*kItem>
constexpr FileItem Byte(std::string_view parameter) {
  // The setter reads content[0] unchecked, so callers must pass at least one byte; ItemReader and
  // RecordOfValues both pass exactly one.
  return {parameter, Form::kByte, [](const ConfigurationRecord& record) { return Bytes{record.*kItem}; },
          [](ConfigurationRecord& record, const Bytes& content) { record.*kItem = content[0]; }};
}

// A text of this many zero bytes.
template <std::size_t kLength>
constexpr FileItem ReservedText() {
  // The encoder still puts a length byte before the zeros: length 5 takes six bytes in the file,
  // length 0 takes one. The null setter tells the decoder to read past the item without storing
  // it.
  return {"", Form::kText, [](const ConfigurationRecord&) { return Bytes(kLength, 0); }, nullptr};
}

template <std::uint8_t kValue>
constexpr FileItem ReservedByte() {
  return {"", Form::kByte, [](const ConfigurationRecord&) { return Bytes{kValue}; }, nullptr};
}

// The order of the rows is the file format: moving, adding or dropping one changes where later
// items are read. It also sets the order of bytes in a shared parameter, so "tempCodes" is the
// minimum code, then the maximum.
constexpr std::array kItems{
    Text<&ConfigurationRecord::accessPassword>(""),  // no parameter: the login's code
    Text<&ConfigurationRecord::simPin>("simPin"),
    Text<&ConfigurationRecord::smsCentre>("smsCentre"),
    Telephone<0>("telephone1"),
    Telephone<1>("telephone2"),
    Telephone<2>("telephone3"),
    Telephone<3>("telephone4"),
    Text<&ConfigurationRecord::supplyLostText>("supplyLostText"),
    Text<&ConfigurationRecord::temperatureHighText>("temperatureHighText"),
    Text<&ConfigurationRecord::supplyBackText>("supplyBackText"),
    Text<&ConfigurationRecord::temperatureLowText>("temperatureLowText"),
    Text<&ConfigurationRecord::temperatureNormalText>("temperatureNormalText"),
    ReservedText<0>(),  // item 13
    Text<&ConfigurationRecord::statusQueryWord>("statusQueryWord"),
    ReservedText<0>(),  // items 15 to 18
    ReservedText<0>(),
    ReservedText<0>(),
    ReservedText<0>(),
    ReservedText<5>(),     // item 19
    ReservedByte<0x05>(),  // items 20 to 22
    ReservedByte<0x05>(),
    ReservedByte<0x05>(),
    FileItem{"smsLimit", Form::kByte,
             [](const ConfigurationRecord& record) { return Bytes{EncodeSmsLimitByte(record.smsLimit)}; },
             [](ConfigurationRecord& record, const Bytes& content) {
               record.smsLimit = DecodeSmsLimitByte(content[0]);
             }},
    Byte<&ConfigurationRecord::callLimit>("callLimit"),
    ReservedByte<0x0C>(),  // item 25
    ReservedText<0>(),     // item 26
    Byte<&ConfigurationRecord::tempMinCode>("tempCodes"),
    Byte<&ConfigurationRecord::tempMaxCode>("tempCodes"),
    Byte<&ConfigurationRecord::tempCorrectionCode>("tempCorrectionCode"),
    Byte<&ConfigurationRecord::logIntervalMinutes>("logIntervalMinutes"),
    Text<&ConfigurationRecord::batteryChargedText>("batteryChargedText"),
    Text<&ConfigurationRecord::batteryDischargedText>("batteryDischargedText"),
    FileItem{"callOnTemperatureAlarm", Form::kFlag,
             [](const ConfigurationRecord& record) {
               return Bytes{static_cast<std::uint8_t>(record.callOnTemperatureAlarm ? 1 : 0)};
             },
             [](ConfigurationRecord& record, const Bytes& content) {
               // From a file the byte arrives already reduced to 0 or 1 by ItemReader; from
               // RecordOfValues it arrives unchanged, and any nonzero value counts as ticked.
               record.callOnTemperatureAlarm = content[0] != 0;
             }},
};

// Every parameter has an item, and every item's parameter is a row of the table.
static_assert([] {
  // A parameter without an item would get an empty payload in ValuesOfRecord, so the build stops
  // instead.
  for (const Parameter& parameter : kParameters) {
    if (std::ranges::find(kItems, parameter.name, &FileItem::parameter) == kItems.end()) {
      return false;
    }
  }
  for (const FileItem& item : kItems) {
    // An empty name marks the access code or a reserved item and is exempt; a misspelt one would
    // match no parameter in either conversion.
    if (!item.parameter.empty() &&
        std::ranges::find(kParameters, item.parameter, &Parameter::name) == kParameters.end()) {
      return false;
    }
  }
  return true;
}());

}  // namespace

std::span<const FileItem> FileItems() { return kItems; }

}  // namespace kr4
