/*
 * Builds the report in one pass from top to bottom: a title, the labelled facts, the errors and
 * the whole traffic log, with a blank line between the blocks. The facts arrive as finished text
 * and are written as they are, while TrafficLogText supplies the last block with its own line
 * ends.
 */
#include "traffic/diagnostic_report.h"

namespace kr4 {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Line(const std::string& label, const std::string& value) {
  return label + ": " + value + kLineEnd;
}

}  // namespace

std::string DiagnosticReportText(const DiagnosticFacts& facts, const std::deque<TrafficRecord>& traffic) {
  std::string text = std::string("Raport diagnostyczny konfiguratora KR-4") + kLineEnd + kLineEnd;
  text += Line("Utworzony", facts.created);
  text += Line("Program", facts.programVersion);
  text += Line("Qt", facts.qtVersion);
  text += Line("System", facts.system);
  text += Line("Port", facts.port);
  text += Line("Ustawienia portu", facts.portSettings);
  text += Line("Stan łącza", facts.linkState);
  text += kLineEnd;
  text += "Ostatnie błędy (" + std::to_string(facts.errors.size()) + "):" + kLineEnd;
  for (const std::string& error : facts.errors) {
    // A message of several lines stays one entry, its further lines indented.
    std::string indented = "  ";
    for (const char c : error) {
      // An error "A\nB" becomes two spaces and A, then CR LF, four spaces and B, so the deeper
      // indent tells a continued line from a new entry.
      indented += c == '\n' ? std::string(kLineEnd) + "    " : std::string(1, c);
    }
    text += indented + kLineEnd;
  }
  text += kLineEnd;
  text += "Dziennik transmisji (" + std::to_string(traffic.size()) + " ramek):" + kLineEnd;
  text += TrafficLogText(traffic);
  return text;
}

}  // namespace kr4
