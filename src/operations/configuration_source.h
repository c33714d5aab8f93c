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

// Why a file image was refused; each face shows each kind its own way.
enum class FileRefusal {
  kWrongFormat,    // another format, or a size no file of the tool has
  kWrongChecksum,  // the last byte is not the XOR of those before it
  kCutShort,       // the items stop before the last one, or run on past it
  kValue,          // a value typing could not have given
  kAccessCode,     // an access code typing could not have given
};

// The configuration a file image holds, or the kind of refusal and the message that says
// it: "Zly format pliku", "Bląd CRC pliku konfiguracji" or the first value typing could not
// have given, as RefusalToSend and then RefusalOfAccessCode name it. UTF-8.
struct FileConfigurationResult {
  std::optional<FileConfiguration> configuration;
  FileRefusal refusalKind = FileRefusal::kWrongFormat;  // when there is no configuration
  std::string refusal;
};
FileConfigurationResult ConfigurationOfFileImage(const Bytes& image);

// The first of the 20 values that typing could not have given (config/field_checks.h), as
// the message naming its field and its value; nothing when all can be sent.
std::optional<std::string> RefusalToSend(const ParameterValues& values);

}  // namespace kr4
