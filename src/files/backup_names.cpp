/*
 * Builds the file names of backups and history logs, reads backup names back, and picks the
 * backups to list or remove. A backup's name holds a fixed-width time stamp, an operation word
 * from kOperations and a version, parted by underscores. BackupFileName and ParseBackupFileName
 * share that table and IsVersionCharacter, so a change to either has to suit both writing and
 * reading. BackupsBeyond starts from BackupsNewestFirst, which drops the names the parser refuses.
 */
#include "files/backup_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <functional>
#include <utility>

namespace kr4 {

namespace {

constexpr std::string_view kExtension = ".kcf";
constexpr std::string_view kUnknownVersion = "nieznana";
constexpr std::string_view kShownVersionPrefix = "KR-4 v ";

struct OperationWord {
  BackupOperation operation;
  std::string_view word;  // in the file name
  std::string_view text;  // in the list
};

constexpr std::array<OperationWord, 3> kOperations{{
    {BackupOperation::kConfigurationWrite, "zapis", "zapis konfiguracji"},
    {BackupOperation::kFirmwareUpdate, "aktualizacja", "aktualizacja firmware"},
    {BackupOperation::kHistoryErase, "kasowanie", "kasowanie historii"},
}};

// The result of the search is dereferenced untested, so each BackupOperation value must have its
// row in kOperations.
const OperationWord& WordOf(BackupOperation operation) {
  return *std::find_if(kOperations.begin(), kOperations.end(),
                       [operation](const OperationWord& word) { return word.operation == operation; });
}

bool IsVersionCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
}

// Zero padding puts each field at a fixed place, where ParseBackupFileName looks for it: hour 7 is
// written "07".
std::string Stamp(const ClockTime& time, char dateTimeSeparator, char timeSeparator) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d%c%02d%c%02d", time.year, time.month, time.day,
                dateTimeSeparator, time.hour, timeSeparator, time.minute, timeSeparator, time.second);
  return text;
}

// A fixed-width number of the name, within its range: digits only, as BackupFileName writes it
// ("-0" would read as an hour but name no backup).
std::optional<int> Field(std::string_view name, std::size_t at, std::size_t width, int min, int max) {
  // The caller passes the whole 20-character stamp, so no field is cut short. At 5 with width 2,
  // "2024-03-05_07-08-09_" gives 3.
  const std::string_view digits = name.substr(at, width);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string BackupFileName(const BackupName& backup) {
  std::string version =
      backup.firmwareVersion.empty() ? std::string(kUnknownVersion) : backup.firmwareVersion;
  // "2.0 beta_1" becomes "2.0-beta-1"; an underscore left in the version would make
  // ParseBackupFileName refuse the name.
  std::replace_if(
      version.begin(), version.end(), [](char c) { return !IsVersionCharacter(c); }, '-');
  return Stamp(backup.time, '_', '-') + "_" + std::string(WordOf(backup.operation).word) + "_" + version +
         std::string(kExtension);
}

std::string HistoryLogFileName(const ClockTime& time, std::string_view portName) {
  std::string port(portName);
  std::replace_if(
      port.begin(), port.end(), [](char c) { return !IsVersionCharacter(c); }, '-');
  // The ending ".csv" is enough for ParseBackupFileName to refuse the name, which keeps logs out
  // of the removal list.
  return Stamp(time, '_', '-') + "_historia_" + port + ".csv";
}

std::string BackupVersion(std::string_view shownVersion) {
  // Text without the prefix is kept whole; the prefix with nothing after it gives "nieznana", as
  // an empty text does.
  if (shownVersion.starts_with(kShownVersionPrefix)) {
    shownVersion.remove_prefix(kShownVersionPrefix.size());
  }
  return shownVersion.empty() ? std::string(kUnknownVersion) : std::string(shownVersion);
}

std::optional<BackupName> ParseBackupFileName(std::string_view fileName) {
  // "YYYY-MM-DD_hh-mm-ss_" is 20 characters.
  constexpr std::size_t kStampSize = 20;
  // At least 25 characters are needed, so something stands between stamp and extension, and the
  // fixed positions and the subtraction below stay in range.
  if (fileName.size() <= kStampSize + kExtension.size() || !fileName.ends_with(kExtension)) {
    return std::nullopt;
  }
  const std::string_view stamp = fileName.substr(0, kStampSize);
  for (const auto& [at, separator] : std::array<std::pair<std::size_t, char>, 6>{
           {{4, '-'}, {7, '-'}, {10, '_'}, {13, '-'}, {16, '-'}, {19, '_'}}}) {
    if (stamp[at] != separator) {
      return std::nullopt;
    }
  }
  const auto year = Field(stamp, 0, 4, 0, 9999);
  const auto month = Field(stamp, 5, 2, 1, 12);
  const auto day = Field(stamp, 8, 2, 1, 31);
  const auto hour = Field(stamp, 11, 2, 0, 23);
  const auto minute = Field(stamp, 14, 2, 0, 59);
  const auto second = Field(stamp, 17, 2, 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) {
    return std::nullopt;
  }
  std::string_view rest = fileName.substr(kStampSize, fileName.size() - kStampSize - kExtension.size());
  // The first underscore ends the operation word: "zapis_2.0" splits into "zapis" and "2.0". A
  // second one would fall into the version, where IsVersionCharacter refuses it.
  const std::size_t separator = rest.find('_');
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view word = rest.substr(0, separator);
  const std::string_view version = rest.substr(separator + 1);
  const auto operation = std::find_if(kOperations.begin(), kOperations.end(),
                                      [word](const OperationWord& known) { return known.word == word; });
  if (operation == kOperations.end() || version.empty() ||
      !std::all_of(version.begin(), version.end(), IsVersionCharacter)) {
    return std::nullopt;
  }
  return BackupName{ClockTime{*year, *month, *day, *hour, *minute, *second}, operation->operation,
                    std::string(version)};
}

std::string BackupOperationText(BackupOperation operation) { return std::string(WordOf(operation).text); }

std::string BackupTimeText(const ClockTime& time) { return Stamp(time, ' ', ':'); }

std::vector<std::string> BackupsNewestFirst(const std::vector<std::string>& fileNames) {
  std::vector<std::pair<ClockTime, std::string>> backups;
  for (const std::string& name : fileNames) {
    if (const std::optional<BackupName> backup = ParseBackupFileName(name)) {
      backups.emplace_back(backup->time, name);
    }
  }
  // By the time the name says; backups of the same second by name, so the order is always the same.
  std::sort(backups.begin(), backups.end(), std::greater<>());
  std::vector<std::string> names;
  for (auto& [time, name] : backups) {
    names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> BackupsBeyond(const std::vector<std::string>& fileNames,
                                       const std::string& justTaken, std::size_t kept) {
  std::vector<std::string> others = BackupsNewestFirst(fileNames);
  // If the new backup was listed, it takes one of the kept places. With `kept` 3 and five backups
  // including the new one, four others remain, keptOthers is 2 and the two oldest are returned.
  // The test of `kept` stops 0 - 1 from wrapping round to a huge unsigned number.
  const std::size_t keptOthers = std::erase(others, justTaken) > 0 && kept > 0 ? kept - 1 : kept;
  if (others.size() <= keptOthers) {
    return {};
  }
  return std::vector<std::string>(others.begin() + static_cast<std::ptrdiff_t>(keptOthers), others.end());
}

}  // namespace kr4
