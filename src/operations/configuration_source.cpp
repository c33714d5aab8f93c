/*
 * Decides whether a configuration may be used, either as a file image or as a set of parameter
 * values. A file passes through checks from the coarsest to the finest, each relying on the one
 * before, and the first failure gives the kind and message of the refusal. RefusalToSend is the
 * last but one of them and also serves the configuration write, so both hold values to the same
 * rules.
 */
#include "operations/configuration_source.h"

#include <utility>

#include "config/field_checks.h"
#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "text/cp1250.h"

namespace kr4 {

namespace {

FileConfigurationResult Refused(FileRefusal kind, std::string message) {
  return {std::nullopt, kind, std::move(message)};
}

}  // namespace

FileConfigurationResult ConfigurationOfFileImage(const Bytes& image) {
  if (!FileSizeAcceptable(image.size())) {
    return Refused(FileRefusal::kWrongFormat, std::string(kWrongFormatMessage));
  }
  const FileCheck check = CheckFileImage(image, kConfigurationMagic);
  // A file of another format has no checksum of this one to be wrong.
  if (!check.formatOk) {
    return Refused(FileRefusal::kWrongFormat, std::string(kWrongFormatMessage));
  }
  if (!check.checksumOk) {
    return Refused(FileRefusal::kWrongChecksum, std::string(kChecksumErrorMessage));
  }
  const std::optional<ConfigurationRecord> record = DecodeConfigurationFile(image);
  if (!record) {
    // The operator reads the same message as for a wrong format; only the kind tells the two
    // apart.
    return Refused(FileRefusal::kCutShort, std::string(kWrongFormatMessage));
  }
  const ParameterValues values = ValuesOfRecord(*record);
  if (std::optional<std::string> refusal = RefusalToSend(values)) {
    return Refused(FileRefusal::kValue, std::move(*refusal));
  }
  // The check takes UTF-8, so the stored code is converted for it, while the result below carries
  // the record's own bytes.
  if (std::optional<std::string> refusal = RefusalOfAccessCode(Cp1250ToUtf8(record->accessPassword))) {
    return Refused(FileRefusal::kAccessCode, std::move(*refusal));
  }
  return {FileConfiguration{values, record->accessPassword}, {}, {}};
}

std::optional<std::string> RefusalToSend(const ParameterValues& values) {
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& value = values[IndexOf(parameter)];
    // A missing value is refused too, so no refusal means that every parameter in the table has a
    // value. The first one refused, in table order, is reported.
    if (!value) {
      return InvalidValueMessage(parameter.label, ParameterValueText(parameter, value), "");
    }
    if (std::optional<std::string> refusal = RefusalOfPayload(parameter, *value)) {
      return refusal;
    }
  }
  return std::nullopt;
}

}  // namespace kr4
