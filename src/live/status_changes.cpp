/*
 * Compares two status replies field by field and turns each difference that matters into a kind
 * and a Polish sentence. Supply, battery and signal are first reduced to a yes or no, so a reading
 * that moves without crossing its limit names nothing. Counters are compared by how far they rose,
 * and the modem stage by its text. The checks run one after another and append to a single list,
 * so several changes in one reply come out in the order of the checks. Nothing is kept between
 * calls: the caller holds the earlier reply.
 */
#include "live/status_changes.h"

#include "live/status_words.h"
#include "session/status_text.h"
#include "text/polish_count.h"

namespace kr4 {

namespace {

bool SupplyGood(const StatusReply& status) { return status.supplyWord >= kSupplyLimeMinimumWord; }
bool BatteryGood(const StatusReply& status) { return status.batteryWord >= kBatteryLimeMinimumWord; }
bool SignalRead(const StatusReply& status) { return status.signal != kNoSignalReading; }

std::string TemperatureStateChangeText(TemperatureState before, TemperatureState after) {
  switch (after) {
    case TemperatureState::kHigh:
      return "Alarm!, Wysoka temperatura";
    case TemperatureState::kLow:
      return "Alarm!, Niska temperatura";
    case TemperatureState::kNormal:
      // Only a move from high or low counts as a return to normal; coming from no state, the
      // temperature is simply normal.
      return before == TemperatureState::kNone ? "Temperatura w normie" : "Powrót do normy temperatury";
    case TemperatureState::kNone:
      break;
  }
  return "Temperatura bez stanu";
}

// "Wysłano SMS: 3 z 10", "Wykonano 2 połączenia: 4" (the limit unknown): the counter after it.
std::string CounterRoseText(const std::string& done, const std::string& one, const std::string& counted,
                            int used, const std::optional<int>& limit) {
  // An empty `counted` selects the singular wording in `one`. With done "Wysłano", one "SMS", used
  // 4 and limit 10 the text is "Wysłano SMS: 4 z 10".
  return done + " " + (counted.empty() ? one : counted) + ": " + std::to_string(used) +
         (limit ? " z " + std::to_string(*limit) : std::string());
}

// What a counter counted since the last reply; a fall is a reset to zero.
int Rise(std::uint8_t before, std::uint8_t after) { return after >= before ? after - before : after; }

}  // namespace

std::vector<StatusChange> StatusChanges(const StatusReply& before, const StatusReply& after,
                                        const DailyLimits& limits) {
  std::vector<StatusChange> changes;
  const auto name = [&changes](StatusChangeKind kind, std::string text) {
    changes.push_back({kind, std::move(text)});
  };
  if (SupplyGood(before) != SupplyGood(after)) {
    const std::string volts = " (" + FormatVoltage(after.supplyWord) + ")";
    SupplyGood(after) ? name(StatusChangeKind::kSupplyBack, "Powrót 230V" + volts)
                      : name(StatusChangeKind::kSupplyLost, "Brak 230V" + volts);
  }
  if (BatteryGood(before) != BatteryGood(after)) {
    const std::string volts = " (" + FormatVoltage(after.batteryWord) + ")";
    BatteryGood(after) ? name(StatusChangeKind::kBatteryBack, "Bateria naładowana" + volts)
                       : name(StatusChangeKind::kBatteryLow, "Bateria rozładowana" + volts);
  }
  if (before.temperatureState != after.temperatureState) {
    name(StatusChangeKind::kTemperatureState,
         TemperatureStateChangeText(before.temperatureState, after.temperatureState) + " (" +
             FormatLiveTemperature(after.temperatureWord) + " °C)");
  }
  // From 2 to 5 three were sent: "Wysłano 3 SMS: 5". From 9 to 1 the counter was reset, so one was
  // sent. A fall to 0 gives 0 and names nothing.
  if (const int sent = Rise(before.smsUsed, after.smsUsed); sent > 0) {
    name(StatusChangeKind::kSmsSent,
         CounterRoseText("Wysłano", "SMS", sent == 1 ? "" : std::to_string(sent) + " SMS", after.smsUsed,
                         limits.sms));
  }
  if (const int made = Rise(before.callsUsed, after.callsUsed); made > 0) {
    name(StatusChangeKind::kCallMade,
         CounterRoseText("Wykonano", "połączenie",
                         made == 1 ? "" : CountWithNoun(made, "połączenie", "połączenia", "połączeń"),
                         after.callsUsed, limits.calls));
  }
  if (after.eventsWaiting != before.eventsWaiting) {
    const bool rose = after.eventsWaiting > before.eventsWaiting;
    name(rose ? StatusChangeKind::kEventsRose : StatusChangeKind::kEventsFell,
         std::string(rose ? "Przybyło zdarzeń do obsługi: " : "Ubyło zdarzeń do obsługi: ") +
             EventsWaitingText(after.eventsWaiting));
  }
  // Two stages that share a text, or that both have none, count as equal here, even though
  // ModemText would show different numbers for the latter.
  if (ModemStageText(after.modemStage) != ModemStageText(before.modemStage)) {
    name(StatusChangeKind::kModemStage, "Modem: " + ModemText(after.modemStage));
  }
  // A level going from 12 to 20 names nothing; only gaining or losing the reading does.
  if (SignalRead(before) != SignalRead(after)) {
    SignalRead(after)
        ? name(StatusChangeKind::kSignalBack, "Sygnał GSM powrócił: " + SignalText(after.signal))
        : name(StatusChangeKind::kSignalLost, "Sygnał GSM: brak odczytu");
  }
  return changes;
}

}  // namespace kr4
