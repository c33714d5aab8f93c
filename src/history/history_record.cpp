/*
 * Decodes a log record of raw bytes into a HistoryEntry and writes such an entry as a line of the
 * view. Both steps go through kEventRows: DecodeHistoryEntry takes the name, colour, mark and
 * presence of a temperature from the row, and HistoryViewLine goes back to it for the label with
 * its blanks. Date and time pass through as they come, so the formatting has to cope with values
 * no calendar has.
 */
#include "history/history_record.h"

#include <array>

namespace kr4 {

namespace {

constexpr Rgb kHistoryGreen{0, 128, 0};

// The code is not a field: a row's place in kEventRows gives it, so the order of the rows must not
// change.
struct EventRow {
  const char* label;
  Rgb colour;
  bool withTemperature;
  HistoryMark mark;
};

constexpr std::uint8_t kFirstEventWithLine = 4;

using enum HistoryMark;

// EventCodes 4 to 13; the others give no line. The blanks of the labels are part of them.
constexpr std::array<EventRow, 10> kEventRows{{
    {"       Zapis cykliczny temperatury  ", colour::kBlack, true, kNone},
    {"  Start urządzenia ", colour::kBlack, false, kNone},
    {"  Zestawienie łącza GSM ", colour::kBlack, false, kNone},
    {"  Brak 230V ", colour::kRed, false, kAlarm},
    {"  Powrót 230V ", kHistoryGreen, false, kReturn},
    {"  Bateria rozładowana ", colour::kRed, false, kAlarm},
    {"  Bateria naładowana ", kHistoryGreen, false, kReturn},
    {"  Alarm!, Wysoka temperatura ", colour::kRed, true, kAlarm},
    {"  Powrót do normy temperatury ", kHistoryGreen, true, kReturn},
    {"  Alarm!, Niska temperatura ", colour::kBlue, true, kLowTemperature},
}};

const EventRow* FindEventRow(std::uint8_t eventCode) {
  if (eventCode < kFirstEventWithLine) {
    return nullptr;
  }
  // Code 13 gives index 9, the last row; 14 and 15 fall past the end and get no row.
  const std::size_t index = eventCode - kFirstEventWithLine;
  if (index >= kEventRows.size()) {
    return nullptr;
  }
  return &kEventRows[index];
}

// The label needs at least one character that is no blank, since substr throws when first is npos.
std::string WithoutBlanks(const std::string& label) {
  const std::size_t first = label.find_first_not_of(' ');
  const std::size_t last = label.find_last_not_of(' ');
  return label.substr(first, last - first + 1);
}

// At least two digits; larger values in full, as the controller's bytes are not checked.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string Timestamp(const HistoryTime& time) {
  return std::to_string(time.year) + "/" + TwoDigits(time.month) + "/" + TwoDigits(time.day) + " " +
         TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

std::string FormatTemperatureTenths(std::int32_t tenths) {
  const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
  const std::int32_t whole = magnitude / 10;
  const std::string fraction = "," + std::to_string(magnitude % 10);
  // Readings from RecordTemperatureTenths start at -500, so a whole part of 127 is never a
  // negative one among them.
  if (whole == 127) {
    return "127" + fraction;
  }
  return std::string(tenths < 0 ? " -" : " +") + std::to_string(whole) + fraction;
}

}  // namespace

bool IsHistoryRecordComplete(const Bytes& payload) { return payload.size() >= kHistoryRecordSize; }

std::optional<HistoryEntry> DecodeHistoryEntry(const Bytes& payload) {
  if (!IsHistoryRecordComplete(payload)) {
    return std::nullopt;
  }
  // 0xB3 is code 11 in month 3.
  const std::uint8_t eventCode = payload[1] >> 4;
  const EventRow* row = FindEventRow(eventCode);
  if (row == nullptr) {
    return std::nullopt;
  }
  HistoryEntry entry;
  entry.time = {payload[0] + 2000, payload[1] & 0x0F, payload[2], payload[3], payload[4], payload[5]};
  entry.eventCode = eventCode;
  entry.eventName = WithoutBlanks(row->label);
  if (row->withTemperature) {
    entry.temperatureTenths =
        RecordTemperatureTenths(static_cast<std::uint16_t>(payload[6] | (payload[7] << 8)));
  }
  entry.colour = row->colour;
  entry.mark = row->mark;
  return entry;
}

HistoryLine HistoryViewLine(const HistoryEntry& entry) {
  // The row must exist, so the entry's code has to lie between 4 and 13.
  std::string text = Timestamp(entry.time) + FindEventRow(entry.eventCode)->label;
  if (entry.temperatureTenths) {
    text += FormatTemperatureTenths(*entry.temperatureTenths);
  }
  return HistoryLine{text, entry.colour};
}

std::int32_t RecordTemperatureTenths(std::uint16_t reading) {
  // The product needs 32 bits.
  return static_cast<std::int32_t>(std::uint32_t{reading} * 2500 / 1024) - 500;
}

HistoryLine HistoryEndLine() { return {"Koniec historii", colour::kBlack}; }

}  // namespace kr4
