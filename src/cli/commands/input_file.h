#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/bytes.h"

namespace kr4 {

// A file a command reads whole: only a regular file, at most `maxSize` bytes; nothing with
// the refusal set otherwise.
std::optional<Bytes> ReadInputFile(const std::string& path, std::size_t maxSize, std::string& refusal);

}  // namespace kr4
