/*
 * Words the report on a configuration read or write that was cut short. For a write, the count of
 * acknowledged rows decides nearly everything: it gives the range that is certain, and the row
 * after it is the only one that can be in doubt.
 */
#include "operations/transfer_outcome_texts.h"

#include "config/parameter_table.h"

namespace kr4 {

namespace {

std::string Quoted(int row) {
  return "„" + std::string(ParameterTable()[static_cast<std::size_t>(row - 1)].label) + "”";
}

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

std::string ReadCutShortText(int percent) {
  return "Przerwano odczyt konfiguracji przy " + std::to_string(percent) + " %.";
}

// With 4 rows acknowledged and row 5 sent, the text confirms rows 1–4, says row 5 may or may not
// be stored, and adds that the later ones were not sent.
std::string WriteCutShortText(int percent, const WriteProgress& progress) {
  if (!progress.anythingSent) {
    return {};
  }
  std::string text = "Przerwano zapis konfiguracji przy " + std::to_string(percent) +
                     " %: KR-4 może mieć tylko część nowych wartości.\n" +
                     AcknowledgedRowsText(progress.rowsAcknowledged);
  const int next = progress.rowsAcknowledged + 1;
  const int rows = static_cast<int>(kParameterCount);
  // Must come before the label of `next` is read, which the table lacks once all rows are
  // acknowledged.
  if (next > rows) {
    return text;
  }
  if (!progress.nextRowSent) {
    return text + " Dalszych wierszy nie wysłano.";
  }
  text += " Wiersz " + std::to_string(next) + " (" + Quoted(next) + ") mógł zostać zapisany lub nie";
  return text + (next < rows ? "; dalszych nie wysłano." : ".");
}

}  // namespace kr4
