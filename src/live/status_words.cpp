/*
 * Puts the values of a status reply, and clock times, into the Polish words and fixed formats
 * shared by the one-line summary, the change list and the CSV file. StatusReplyText is assembled
 * from the smaller functions here and the session's formatters, so a wording changed in one of
 * them changes there too.
 */
#include "live/status_words.h"

#include "session/status_text.h"
#include "text/polish_count.h"
#include "text/zero_padded.h"

namespace kr4 {

std::string TemperatureStateText(TemperatureState state) {
  switch (state) {
    case TemperatureState::kLow:
      return "alarm: niska";
    case TemperatureState::kHigh:
      return "alarm: wysoka";
    case TemperatureState::kNormal:
      return "w normie";
    case TemperatureState::kNone:
      break;
  }
  return "bez stanu";
}

std::string SignalText(std::uint8_t signal) {
  // The reserved value is tested first, as it would otherwise be printed as a level. Other values
  // are printed unchanged, without a unit.
  return signal == kNoSignalReading ? "brak odczytu" : std::to_string(signal);
}

std::string ModemText(std::uint8_t stage) {
  const std::string text = ModemStageText(stage);
  // A stage without a text falls back to its number, so the result is never empty. The CSV file
  // uses ModemStageText directly and leaves that field blank.
  return text.empty() ? "etap " + std::to_string(stage) : text;
}

std::string StatusReplyText(const StatusReply& status) {
  return "Zasilanie 230V " + FormatVoltage(status.supplyWord) + "; akumulator " +
         FormatVoltage(status.batteryWord) + "; temperatura " +
         FormatLiveTemperature(status.temperatureWord) + " °C " +
         TemperatureStateText(status.temperatureState) + "; " + EventsWaitingText(status.eventsWaiting) +
         "; modem " + ModemText(status.modemStage) + "; sygnał GSM " + SignalText(status.signal) + "; SMS " +
         std::to_string(status.smsUsed) + "; połączenia " + std::to_string(status.callsUsed);
}

std::string TimeOfDayText(const ClockTime& time) {
  return ZeroPadded(time.hour, 2) + ":" + ZeroPadded(time.minute, 2) + ":" + ZeroPadded(time.second, 2);
}

std::string IsoTimeText(const ClockTime& time) {
  return ZeroPadded(time.year, 4) + "-" + ZeroPadded(time.month, 2) + "-" + ZeroPadded(time.day, 2) + "T" +
         TimeOfDayText(time);
}

// The 24 hours are fixed words that go with the default capacity, 57600 replies at 1.5 s; only the
// two counts follow the arguments.
std::string DroppedRepliesText(std::uint64_t dropped, std::size_t kept) {
  // An int holds over a century of polls.
  return "Sesja trwa dłużej niż 24 godziny: pominięto " +
         CountWithNoun(static_cast<int>(dropped), "najstarszy odczyt", "najstarsze odczyty", "najstarszych odczytów") +
         " i ich zmiany; zostaje " +
         CountWithNoun(static_cast<int>(kept), "ostatni odczyt", "ostatnie odczyty", "ostatnich odczytów") + ".";
}

}  // namespace kr4
