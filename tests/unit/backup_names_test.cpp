/*
 * Checks how backup files are named and which of them are deleted when there are too many.
 * BackupFileName() and ParseBackupFileName() must undo each other, and a name that does not parse
 * is not a backup. The pruning rests on that: BackupsNewestFirst() and BackupsBeyond() take a
 * mixed folder listing, pass over foreign names and order the rest by the time in the name.
 */
#include "files/backup_names.h"

#include <gtest/gtest.h>

namespace kr4 {
namespace {

TEST(BackupNames, NameSaysWhenBeforeWhatAndWhichFirmwareAndReadsBack) {
  struct Case {
    BackupName backup;
    std::string fileName;
  };
  const Case cases[] = {
      {{{2024, 3, 5, 7, 8, 9}, BackupOperation::kConfigurationWrite, "2.0"},
       "2024-03-05_07-08-09_zapis_2.0.kcf"},
      {{{2026, 12, 31, 23, 59, 59}, BackupOperation::kFirmwareUpdate, "10.9"},
       "2026-12-31_23-59-59_aktualizacja_10.9.kcf"},
      {{{2025, 1, 1, 0, 0, 0}, BackupOperation::kHistoryErase, "nieznana"},
       "2025-01-01_00-00-00_kasowanie_nieznana.kcf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupFileName(c.backup), c.fileName);
    // Parsing gives an optional, and an empty one never equals a backup, so a refused name fails
    // here too.
    EXPECT_EQ(ParseBackupFileName(c.fileName), c.backup) << c.fileName;
  }
  // A version with characters a file name should not hold keeps a readable name.
  EXPECT_EQ(BackupFileName({{2024, 3, 5, 7, 8, 9}, BackupOperation::kConfigurationWrite, "2.0 / beta_1"}),
            "2024-03-05_07-08-09_zapis_2.0---beta-1.kcf");
  // An empty version gets a word of its own, because a name with nothing after the last underscore
  // is refused by the parser, as the next test shows.
  EXPECT_EQ(BackupFileName({{2024, 3, 5, 7, 8, 9}, BackupOperation::kConfigurationWrite, ""}),
            "2024-03-05_07-08-09_zapis_nieznana.kcf");
  EXPECT_EQ(BackupVersion("KR-4 v 2.0"), "2.0");
  EXPECT_EQ(BackupVersion(""), "nieznana");
  EXPECT_EQ(BackupOperationText(BackupOperation::kHistoryErase), "kasowanie historii");
  EXPECT_EQ(BackupTimeText({2024, 3, 5, 7, 8, 9}), "2024-03-05 07:08:09");
}

TEST(BackupNames, OtherFilesAreNoBackups) {
  // Nearly every name breaks a single rule: the extension, the operation word, a missing version,
  // month 13, hour 24, a wrong separator, a letter among the digits, a space in the version. "-0"
  // as the hour would pass a number parser that accepts a sign.
  for (const char* name :
       {"KR-4 konfiguracja.kcf", "2024-03-05_07-08-09_zapis_2.0.txt", "2024-03-05_07-08-09_odczyt_2.0.kcf",
        "2024-03-05_07-08-09_zapis_.kcf", "2024-03-05_07-08-09_zapis.kcf",
        "2024-13-05_07-08-09_zapis_2.0.kcf", "2024-03-05_24-08-09_zapis_2.0.kcf",
        "2024-03-05-07-08-09_zapis_2.0.kcf", "2024-03-05_07-08-9x_zapis_2.0.kcf",
        "2024-03-05_07-08-09_zapis_2 0.kcf", "2024-03-05_-0-08-09_zapis_2.0.kcf", ""}) {
    EXPECT_FALSE(ParseBackupFileName(name).has_value()) << name;
  }
}

TEST(BackupNames, TheOldestBackupsBeyondTheKeptOnesGoAndOtherFilesStay) {
  const std::vector<std::string> names = {
      "2024-03-05_07-08-09_zapis_2.0.kcf",     "notatki.kcf",
      "2023-12-31_23-59-59_kasowanie_2.0.kcf", "2024-03-05_07-08-10_aktualizacja_2.0.kcf",
      "2024-01-01_00-00-00_zapis_2.0.kcf",
  };
  EXPECT_EQ(BackupsNewestFirst(names),
            (std::vector<std::string>{
                "2024-03-05_07-08-10_aktualizacja_2.0.kcf", "2024-03-05_07-08-09_zapis_2.0.kcf",
                "2024-01-01_00-00-00_zapis_2.0.kcf", "2023-12-31_23-59-59_kasowanie_2.0.kcf"}));
  const std::string newest = "2024-03-05_07-08-10_aktualizacja_2.0.kcf";
  // The newest backup counts among the two kept, so 07:08:10 and 07:08:09 stay and the two older
  // ones go.
  EXPECT_EQ(BackupsBeyond(names, newest, 2),
            (std::vector<std::string>{"2024-01-01_00-00-00_zapis_2.0.kcf",
                                      "2023-12-31_23-59-59_kasowanie_2.0.kcf"}));
  // Exactly four of the five names are backups. If "notatki.kcf" were counted, one would have to
  // go.
  EXPECT_TRUE(BackupsBeyond(names, newest, 4).empty());
  EXPECT_TRUE(BackupsBeyond(names, newest, kBackupsKept).empty());
}

// The log kept before an erase lies beside the backups: the pruning of backups must never
// take it for one.
TEST(BackupNames, AKeptHistoryLogIsNamedForItsPortAndIsNoBackup) {
  const std::string log = HistoryLogFileName(ClockTime{2024, 3, 5, 7, 8, 9}, "tty:USB 0");
  // Characters such as the colon and the space in the port name become dashes.
  EXPECT_EQ(log, "2024-03-05_07-08-09_historia_tty-USB-0.csv");
  EXPECT_FALSE(ParseBackupFileName(log).has_value());
  const std::vector<std::string> names = {log, "2024-03-05_07-08-10_kasowanie_2.0.kcf",
                                          "2024-01-01_00-00-00_zapis_2.0.kcf"};
  // The log is neither counted nor removed, although only one backup may stay.
  EXPECT_EQ(BackupsBeyond(names, "2024-03-05_07-08-10_kasowanie_2.0.kcf", 1),
            (std::vector<std::string>{"2024-01-01_00-00-00_zapis_2.0.kcf"}));
}

// A PC clock that was once ahead left backups dated after the one just taken: that one still
// stays, and the others make room for it from the oldest.
TEST(BackupNames, TheBackupJustTakenStaysWhateverTheOthersDates) {
  const std::vector<std::string> names = {
      "2031-01-01_00-00-00_zapis_2.0.kcf",        "notatki.kcf",
      "2030-06-01_12-00-00_kasowanie_2.0.kcf",    "2024-03-05_07-08-09_zapis_2.0.kcf",
      "2030-01-01_00-00-00_aktualizacja_2.0.kcf",
  };
  const std::string justTaken = "2024-03-05_07-08-09_zapis_2.0.kcf";
  struct Case {
    std::size_t kept;
    std::vector<std::string> removed;
  };
  // The backup just taken uses up one place whatever its date, and the newest of the others fill
  // the rest. With 2 kept, it stays beside the one from 2031 and both from 2030 go.
  const Case cases[] = {
      {1,
       {"2031-01-01_00-00-00_zapis_2.0.kcf", "2030-06-01_12-00-00_kasowanie_2.0.kcf",
        "2030-01-01_00-00-00_aktualizacja_2.0.kcf"}},
      {2, {"2030-06-01_12-00-00_kasowanie_2.0.kcf", "2030-01-01_00-00-00_aktualizacja_2.0.kcf"}},
      {3, {"2030-01-01_00-00-00_aktualizacja_2.0.kcf"}},
      {4, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupsBeyond(names, justTaken, c.kept), c.removed) << c.kept << " kept";
  }
}

}  // namespace
}  // namespace kr4
