#include "history/history_csv_file.h"

#include <array>

#include "text/zero_padded.h"

namespace kr4 {

namespace {

constexpr std::array<std::uint8_t, 3> kUtf8ByteOrderMark{0xEF, 0xBB, 0xBF};
constexpr std::string_view kHeader = "Czas,Kod zdarzenia,Zdarzenie,Temperatura [°C]";
constexpr std::string_view kRowEnd = "\r\n";

std::string IsoTime(const HistoryTime& time) {
  return ZeroPadded(time.year, 4) + "-" + ZeroPadded(time.month, 2) + "-" + ZeroPadded(time.day, 2) + "T" +
         ZeroPadded(time.hour, 2) + ":" + ZeroPadded(time.minute, 2) + ":" + ZeroPadded(time.second, 2);
}

std::string Degrees(std::int32_t tenths) {
  const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

Bytes HistoryCsvFileBytes(const std::vector<HistoryEntry>& entries) {
  Bytes bytes(kUtf8ByteOrderMark.begin(), kUtf8ByteOrderMark.end());
  Append(bytes, kHeader);
  Append(bytes, kRowEnd);
  for (const HistoryEntry& entry : entries) {
    Append(bytes, IsoTime(entry.time) + "," + std::to_string(entry.eventCode) + "," +
                      CsvField(entry.eventName) + "," +
                      (entry.temperatureTenths ? Degrees(*entry.temperatureTenths) : std::string()));
    Append(bytes, kRowEnd);
  }
  return bytes;
}

}  // namespace kr4
