#pragma once

#include <optional>
#include <string>

#include "common/bytes.h"
#include "config/parameter_values.h"

namespace kr4 {

// A configuration file's content, checked as typing would have checked it.
struct FileConfiguration {
  ParameterValues values;  // all 20 known
  Bytes accessCode;        // Windows-1250, four digits
};

// The configuration a file image holds, or the message that refuses it: the wrong format,
// a wrong checksum, a file cut short or running on, or the first value typing could not have
// given, as RefusalToLoad names it. UTF-8.
struct FileConfigurationResult {
  std::optional<FileConfiguration> configuration;
  std::string refusal;
};
FileConfigurationResult ConfigurationOfFileImage(const Bytes& image);

// The first of the 20 values that typing could not have given (config/field_checks.h), as
// the message naming its field and its value; nothing when all can be sent.
std::optional<std::string> RefusalToSend(const ParameterValues& values);

// As RefusalToSend, and then the access code a file or a backup holds beside the values: the
// window and kr4ctl load both by this.
std::optional<std::string> RefusalToLoad(const ParameterValues& values, const Bytes& accessCode);

}  // namespace kr4
