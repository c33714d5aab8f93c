#include "history/history_record.h"

#include <array>

namespace kr4 {

namespace {

constexpr Rgb kHistoryGreen{0, 128, 0};

struct EventRow {
  const char* label;
  Rgb colour;
  bool withTemperature;
};

constexpr std::uint8_t kFirstEventWithLine = 4;

// EventCodes 4 to 13; the others give no line. The blanks of the labels are part of them.
constexpr std::array<EventRow, 10> kEventRows{{
    {"       Zapis cykliczny temperatury  ", colour::kBlack, true},
    {"  Start urządzenia ", colour::kBlack, false},
    {"  Zestawienie łącza GSM ", colour::kBlack, false},
    {"  Brak 230V ", colour::kRed, false},
    {"  Powrót 230V ", kHistoryGreen, false},
    {"  Bateria rozładowana ", colour::kRed, false},
    {"  Bateria naładowana ", kHistoryGreen, false},
    {"  Alarm!, Wysoka temperatura ", colour::kRed, true},
    {"  Powrót do normy temperatury ", kHistoryGreen, true},
    {"  Alarm!, Niska temperatura ", colour::kBlue, true},
}};

std::optional<EventRow> FindEventRow(std::uint8_t eventCode) {
  if (eventCode < kFirstEventWithLine) {
    return std::nullopt;
  }
  const std::size_t index = eventCode - kFirstEventWithLine;
  if (index >= kEventRows.size()) {
    return std::nullopt;
  }
  return kEventRows[index];
}

// At least two digits; larger values in full, as the controller's bytes are not checked.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string Timestamp(const Bytes& record) {
  return std::to_string(record[0] + 2000) + "/" + TwoDigits(record[1] & 0x0F) + "/" + TwoDigits(record[2]) +
         " " + TwoDigits(record[3]) + ":" + TwoDigits(record[4]) + ":" + TwoDigits(record[5]);
}

}  // namespace

bool IsHistoryRecordComplete(const Bytes& payload) { return payload.size() >= kHistoryRecordSize; }

std::optional<HistoryLine> DecodeHistoryRecord(const Bytes& payload) {
  if (!IsHistoryRecordComplete(payload)) {
    return std::nullopt;
  }
  const std::optional<EventRow> row = FindEventRow(payload[1] >> 4);
  if (!row) {
    return std::nullopt;
  }
  std::string text = Timestamp(payload) + row->label;
  if (row->withTemperature) {
    text += FormatRecordTemperature(static_cast<std::uint16_t>(payload[6] | (payload[7] << 8)));
  }
  return HistoryLine{text, row->colour};
}

std::string FormatRecordTemperature(std::uint16_t reading) {
  // Tenths of a degree; the product needs 32 bits.
  const std::int32_t tenths = static_cast<std::int32_t>(std::uint32_t{reading} * 2500 / 1024) - 500;
  const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
  const std::int32_t whole = magnitude / 10;
  const std::string fraction = "," + std::to_string(magnitude % 10);
  if (whole == 127) {
    return "127" + fraction;
  }
  return std::string(tenths < 0 ? " -" : " +") + std::to_string(whole) + fraction;
}

HistoryLine HistoryEndLine() { return {"Koniec historii", colour::kBlack}; }

}  // namespace kr4
