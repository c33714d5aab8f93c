#include <gtest/gtest.h>

#include "operations/outcome_texts.h"

namespace kr4 {
namespace {

// What a write cut short says the controller may hold, at the edges of how far it got: before
// anything went out, before the first acknowledgement, after one, with only the last row
// unanswered, and stopped between two rows.
TEST(TransferOutcomeTexts, AWriteCutShortNamesTheRowsAcknowledgedAndTheOneInDoubt) {
  const std::string part = "KR-4 może mieć tylko część nowych wartości.\n";
  struct Case {
    int percent;
    WriteProgress progress;
    std::string text;
  };
  const Case cases[] = {
      {0, {false, 0, false}, ""},
      {0, {true, 0, true},
       "Przerwano zapis konfiguracji przy 0 %: " + part +
           "KR-4 nie potwierdził żadnego parametru. Wiersz 1 („PIN karty SIM”) mógł zostać zapisany lub nie; "
           "dalszych nie wysłano."},
      {4, {true, 1, true},
       "Przerwano zapis konfiguracji przy 4 %: " + part +
           "KR-4 potwierdził wiersz 1 („PIN karty SIM”). Wiersz 2 („Centrum SMS”) mógł zostać zapisany lub nie; "
           "dalszych nie wysłano."},
      {100, {true, 19, true},
       "Przerwano zapis konfiguracji przy 100 %: " + part +
           "KR-4 potwierdził wiersze 1–19 (od „PIN karty SIM” do „Dzwoń na alarm temepratury”). Wiersz 20 („Limit "
           "połączeń”) mógł zostać zapisany lub nie."},
      {30, {true, 8, false},
       "Przerwano zapis konfiguracji przy 30 %: " + part +
           "KR-4 potwierdził wiersze 1–8 (od „PIN karty SIM” do „Wysoka”). Dalszych wierszy nie wysłano."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress.rowsAcknowledged);
    EXPECT_EQ(WriteCutShortText(c.percent, c.progress), c.text);
  }
  EXPECT_EQ(ReadCutShortText(23), "Przerwano odczyt konfiguracji przy 23 %.");
}

}  // namespace
}  // namespace kr4
