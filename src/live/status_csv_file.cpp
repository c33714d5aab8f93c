/*
 * Builds the whole CSV file in memory: the byte order mark, the header row, then one row per
 * sample in the order given. Row turns one sample into text fields, and the style passed in
 * decides both the separator and the form of the decimals, so the two always agree. Nothing is
 * written to disk here; the caller receives the bytes.
 */
#include "live/status_csv_file.h"

#include <array>
#include <string>
#include <string_view>

#include "live/status_words.h"
#include "session/status_text.h"

namespace kr4 {

namespace {

// Matched to the fields in Row by position alone. A column added, removed or moved here needs the
// same change there, and both array sizes with it.
constexpr std::array<std::string_view, 12> kColumns{"Czas",
                                                    "Czas łącza [s]",
                                                    "Zasilanie 230V [V]",
                                                    "Akumulator [V]",
                                                    "Temperatura [°C]",
                                                    "Stan temperatury",
                                                    "Zdarzenia czekające",
                                                    "Etap modemu",
                                                    "Modem",
                                                    "Sygnał GSM",
                                                    "SMS",
                                                    "Połączenia"};

void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

std::string Row(const StatusSample& sample, CsvStyle style) {
  const StatusReply& status = sample.reply;
  const std::string separator(1, CsvSeparator(style));
  // Whole tenths of a second, cut and not rounded: 1570 ms gives 15, that is 1.5 s. The 32 bits
  // last for more than six years of line time.
  const auto tenthsOfSeconds = static_cast<std::int32_t>(sample.lineTime.count() / 100);
  const std::array<std::string, 12> fields{IsoTimeText(sample.time),
                                           CsvTenths(tenthsOfSeconds, style),
                                           CsvTenths(VoltageTenths(status.supplyWord), style),
                                           CsvTenths(VoltageTenths(status.batteryWord), style),
                                           CsvTenths(LiveTemperatureTenths(status.temperatureWord), style),
                                           TemperatureStateText(status.temperatureState),
                                           std::to_string(status.eventsWaiting),
                                           std::to_string(status.modemStage),
                                           ModemStageText(status.modemStage),
                                           SignalText(status.signal),
                                           std::to_string(status.smsUsed),
                                           std::to_string(status.callsUsed)};
  std::string row;
  for (const std::string& field : fields) {
    // An empty row marks the first field, which works because the time text is never empty. An
    // empty modem text further on still gets its separator, so the columns after it stay in place.
    row += (row.empty() ? "" : separator) + CsvField(field, CsvSeparator(style));
  }
  return row;
}

}  // namespace

Bytes StatusCsvFileBytes(const std::deque<StatusSample>& samples, CsvStyle style) {
  Bytes bytes(kCsvByteOrderMark.begin(), kCsvByteOrderMark.end());
  std::string header;
  for (const std::string_view column : kColumns) {
    // The names go in without CsvField, so a new one must contain neither separator nor a
    // quotation mark.
    header += (header.empty() ? "" : std::string(1, CsvSeparator(style))) + std::string(column);
  }
  Append(bytes, header);
  Append(bytes, kCsvRowEnd);
  for (const StatusSample& sample : samples) {
    Append(bytes, Row(sample, style));
    // The last row is ended like the others, so the file closes with a row end.
    Append(bytes, kCsvRowEnd);
  }
  return bytes;
}

}  // namespace kr4
