#include "operations/configuration_source.h"

#include "config/field_checks.h"
#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "text/cp1250.h"

namespace kr4 {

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
  if (std::optional<std::string> refusal = RefusalToLoad(values, record->accessPassword)) {
    return {std::nullopt, *refusal};
  }
  return {FileConfiguration{values, record->accessPassword}, {}};
}

std::optional<std::string> RefusalToLoad(const ParameterValues& values, const Bytes& accessCode) {
  if (std::optional<std::string> refusal = RefusalToSend(values)) {
    return refusal;
  }
  return RefusalOfAccessCode(Cp1250ToUtf8(accessCode));
}

std::optional<std::string> RefusalToSend(const ParameterValues& values) {
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& value = values[IndexOf(parameter)];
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
