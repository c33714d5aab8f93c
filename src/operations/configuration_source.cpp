/*
 * Turns the bytes of a configuration file into checked parameter values and an access code, or
 * into one message that says why not. The checks run from coarse to fine: size, format, checksum,
 * decoding, then the single values; the first that fails ends the work. FirstRefusal serves both a
 * file's values and values about to be sent, and the Carrier argument tells RefusalOfPayload which
 * of the two it is judging.
 */
#include "operations/configuration_source.h"

#include "config/access_code.h"
#include "config/field_checks.h"
#include "config/key_filters.h"
#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "text/cp1250.h"

namespace kr4 {

namespace {

// The access code's field is labelled so in the window.
constexpr std::string_view kAccessCodeLabel = "Hasło dostępu";

// Goes in table order, so of several bad values the first in the table is named. An unknown value
// is refused before it could be dereferenced.
std::optional<std::string> FirstRefusal(const ParameterValues& values, Carrier carrier) {
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& value = values[IndexOf(parameter)];
    if (!value) {
      return InvalidValueMessage(parameter.label);
    }
    if (std::optional<std::string> refusal = RefusalOfPayload(parameter, *value, carrier)) {
      return refusal;
    }
  }
  return std::nullopt;
}

}  // namespace

FileConfigurationResult ConfigurationOfFileImage(const Bytes& image) {
  if (!FileSizeAcceptable(image.size())) {
    return {std::nullopt, std::string(kWrongFormatMessage)};
  }
  const FileCheck check = CheckFileImage(image, kConfigurationMagic);
  // A file of another format has no checksum of this one to be wrong.
  if (!check.formatOk) {
    return {std::nullopt, std::string(kWrongFormatMessage)};
  }
  if (!check.checksumOk) {
    return {std::nullopt, std::string(kChecksumErrorMessage)};
  }
  const std::optional<ConfigurationRecord> record = DecodeConfigurationFile(image);
  if (!record) {
    return {std::nullopt, std::string(kWrongFormatMessage)};
  }
  const ParameterValues values = ValuesOfRecord(*record);
  if (std::optional<std::string> refusal = FirstRefusal(values, Carrier::kFile)) {
    return {std::nullopt, *refusal};
  }
  // The access code is held outside the values, so FirstRefusal has not seen it. Only the check
  // uses UTF-8; the result keeps the record's bytes.
  if (!FilterKeepsWhole(kAccessCodeTyping.filter, Cp1250ToUtf8(record->accessPassword))) {
    return {std::nullopt, InvalidValueMessage(kAccessCodeLabel)};
  }
  return {FileConfiguration{values, record->accessPassword}, {}};
}

std::optional<std::string> RefusalToSend(const ParameterValues& values) {
  return FirstRefusal(values, Carrier::kFrame);
}

}  // namespace kr4
