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
// given, named by its field ("Nieprawidłowa wartość: PIN karty SIM"). UTF-8.
struct FileConfigurationResult {
  std::optional<FileConfiguration> configuration;
  std::string refusal;
};
FileConfigurationResult ConfigurationOfFileImage(const Bytes& image);

// The first of the 20 values that a write request could not carry or typing could not have
// given, as the message naming its field; nothing when all can be sent.
std::optional<std::string> RefusalToSend(const ParameterValues& values);

}  // namespace kr4
