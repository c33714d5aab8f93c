#pragma once

#include <optional>

#include "config/parameter_values.h"
#include "files/configuration_file.h"

namespace kr4 {

// A configuration file's items as the parameters' write payloads, and back: what a file
// holds can be compared with the window or the controller, and what the controller holds
// can be kept as a file. The access code is no parameter and travels beside them.

ParameterValues ValuesOfRecord(const ConfigurationRecord& record);

// Nothing when a value is not known or not of the size its row has.
std::optional<ConfigurationRecord> RecordOfValues(const ParameterValues& values, const Bytes& accessPassword);

}  // namespace kr4
