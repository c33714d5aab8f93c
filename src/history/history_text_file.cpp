/*
 * Turns UTF-8 lines into file bytes by decoding each to code points and mapping these one by one,
 * so every code point yields exactly one byte.
 */
#include "history/history_text_file.h"

#include "text/cp1250.h"
#include "text/utf8.h"

namespace kr4 {

namespace {

constexpr std::uint8_t kUnencodable = '?';

}  // namespace

Bytes HistoryTextFileBytes(const std::vector<std::string>& linesUtf8) {
  Bytes bytes;
  for (const std::string& line : linesUtf8) {
    for (const char32_t codePoint : DecodeUtf8(line)) {
      bytes.push_back(Cp1250Byte(codePoint).value_or(kUnencodable));
    }
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

}  // namespace kr4
