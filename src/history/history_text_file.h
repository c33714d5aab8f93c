#pragma once

#include <string>
#include <vector>

#include "common/bytes.h"

namespace kr4 {

// The history text file: every line in Windows-1250 followed by CR LF, nothing else.
// A character without a Windows-1250 byte (possible only in text the operator typed into
// the view) is written as "?", so the rest of the file is still saved.
Bytes HistoryTextFileBytes(const std::vector<std::string>& linesUtf8);

}  // namespace kr4
