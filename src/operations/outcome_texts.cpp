/*
 * Builds the Polish sentences that tell an operator how an operation ended, from the counts, times
 * and labels handed in; nothing here shows a text or talks to the controller. Rows are counted
 * from 1, as the operator reads them, and their labels come from the parameter table. The report
 * on a cut-short write joins the acknowledged rows, the row left in doubt and what was not sent
 * after it.
 */
#include "operations/outcome_texts.h"

#include "config/parameter_table.h"
#include "files/backup_names.h"
#include "operations/history_download.h"

namespace kr4 {

namespace {

// `row` must lie between 1 and the table's size, as it is not checked here: row 3 reads element 2.
std::string Quoted(int row) {
  return "„" + std::string(ParameterTable()[static_cast<std::size_t>(row - 1)].label) + "”";
}

// None and one get their own sentences, because the range form needs two different ends: 5 gives
// "wiersze 1–5" with the labels of rows 1 and 5.
std::string AcknowledgedRowsText(int rows) {
  if (rows == 0) {
    return "KR-4 nie potwierdził żadnego parametru.";
  }
  if (rows == 1) {
    return "KR-4 potwierdził wiersz 1 (" + Quoted(1) + ").";
  }
  return "KR-4 potwierdził wiersze 1–" + std::to_string(rows) + " (od " + Quoted(1) + " do " + Quoted(rows) +
         ").";
}

}  // namespace

std::string ClockSentNote(const ClockTime& time) {
  // Pads to two digits: 7 becomes "07" and 12 stays "12".
  const auto two = [](int number) { return std::string(number < 10 ? "0" : "") + std::to_string(number); };
  return "Wysłano do KR-4 czas komputera: " + std::to_string(time.year) + "-" + two(time.month) + "-" + two(time.day) +
         " " + two(time.hour) + ":" + two(time.minute) + ":" + two(time.second) + ".";
}

std::string ClockSetText(const ClockTime& time) { return "Zegar KR-4 ustawiony na " + BackupTimeText(time); }

std::string HistoryKeptText(int entries, const std::string& path) {
  return "Historia (" + std::to_string(entries) + " zdarzeń) zapisana w pliku " + path;
}

std::string NoBackupText(const std::string& failure) { return failure + " Nic nie zmieniono w KR-4."; }

std::string ReadBackConfirmedText() {
  return "Zapis sprawdzony: " + std::to_string(ParameterTable().size()) + " parametrów zgodnych";
}

std::string ReadBackMismatchText(const std::vector<ValueDifference>& mismatches) {
  std::string text = "Zapis niepotwierdzony: KR-4 przechowuje inne wartości niż wysłane.";
  // `before` must hold the value sent and `after` the one read back; compared the other way round,
  // the message would swap them.
  for (const ValueDifference& mismatch : mismatches) {
    text += "\n" + mismatch.label + ": wysłano „" + mismatch.before + "”, w KR-4 jest „" + mismatch.after + "”";
  }
  return text;
}

std::string ReadCutShortText(int percent) {
  return "Przerwano odczyt konfiguracji przy " + std::to_string(percent) + " %.";
}

std::string WriteCutShortText(int percent, const WriteProgress& progress) {
  if (!progress.anythingSent) {
    return {};
  }
  std::string text = "Przerwano zapis konfiguracji przy " + std::to_string(percent) +
                     " %: KR-4 może mieć tylko część nowych wartości.\n" +
                     AcknowledgedRowsText(progress.rowsAcknowledged);
  // The first row without an acknowledgement: after 4 acknowledged rows, row 5.
  const int next = progress.rowsAcknowledged + 1;
  const int rows = static_cast<int>(ParameterTable().size());
  // With every row acknowledged there is no next row, and its label would lie past the table.
  if (next > rows) {
    return text;
  }
  if (!progress.nextRowSent) {
    return text + " Dalszych wierszy nie wysłano.";
  }
  text += " Wiersz " + std::to_string(next) + " (" + Quoted(next) + ") mógł zostać zapisany lub nie";
  // In a table of 20 rows, a doubtful row 20 has none after it, so the sentence just ends.
  return text + (next < rows ? "; dalszych nie wysłano." : ".");
}

std::string PartialHistoryText(const HistoryDownload& download) {
  return "Przerwano: " + std::to_string(download.Received()) + " z " + std::to_string(download.Announced());
}

std::string CutShortHistoryText(const HistoryDownload& download) {
  return "Przerwano pobieranie historii: odebrano " + std::to_string(download.Received()) + " z " +
         std::to_string(download.Announced()) + " zdarzeń.";
}

std::string HistoryStoppedText(const HistoryDownload& download) {
  return "KR-4 przerwał wysyłanie historii. " + PartialHistoryText(download) + ". ";
}

}  // namespace kr4
