#include "live/status_record.h"
#include "live/status_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "live/status_csv_file.h"

namespace kr4 {
namespace {

using std::chrono::milliseconds;

// Mains and battery good, +24,9 in its norm, the modem connected, a signal, nothing used.
StatusReply Steady() {
  StatusReply status;
  status.temperatureState = TemperatureState::kNormal;
  status.modemStage = 19;
  status.signal = 15;
  status.temperatureWord = 307;
  status.supplyWord = 265;
  status.batteryWord = 220;
  return status;
}

StatusReply With(void (*change)(StatusReply&)) {
  StatusReply status = Steady();
  change(status);
  return status;
}

ClockTime At(int second) { return {2027, 1, 3, 12, 0, second}; }

// Each change as (the reply that first showed it, its words).
using Named = std::vector<std::pair<std::uint64_t, std::string>>;

Named NamedOver(const std::vector<StatusReply>& replies, const DailyLimits& limits = {}) {
  StatusRecord record;
  record.SetDailyLimits(limits);
  Named told;
  for (std::size_t i = 0; i < replies.size(); ++i) {
    for (const NamedChange& change :
         record.Add(At(static_cast<int>(i)), milliseconds(1500 * i), replies[i])) {
      told.emplace_back(change.replyNumber, change.change.text);
    }
  }
  Named kept;
  for (const NamedChange& change : record.Changes()) {
    kept.emplace_back(change.replyNumber, change.change.text);
  }
  EXPECT_EQ(told, kept) << "what Add returns is what the record keeps";
  return kept;
}

TEST(StatusChanges, EachIsNamedOnceAtTheReplyThatFirstShowedItAndNothingElse) {
  const auto supply = [](std::uint16_t word) {
    StatusReply status = Steady();
    status.supplyWord = word;
    return status;
  };
  const auto battery = [](std::uint16_t word) {
    StatusReply status = Steady();
    status.batteryWord = word;
    return status;
  };
  const auto temperature = [](TemperatureState state, std::uint16_t word) {
    StatusReply status = Steady();
    status.temperatureState = state;
    status.temperatureWord = word;
    return status;
  };
  const auto counters = [](std::uint8_t sms, std::uint8_t calls) {
    StatusReply status = Steady();
    status.smsUsed = sms;
    status.callsUsed = calls;
    return status;
  };
  const auto events = [](std::uint8_t waiting) {
    StatusReply status = Steady();
    status.eventsWaiting = waiting;
    return status;
  };
  const auto modem = [](std::uint8_t stage) {
    StatusReply status = Steady();
    status.modemStage = stage;
    return status;
  };
  const auto signal = [](std::uint8_t level) {
    StatusReply status = Steady();
    status.signal = level;
    return status;
  };
  const struct {
    const char* name;
    std::vector<StatusReply> replies;
    DailyLimits limits;
    Named named;
  } cases[] = {
      {"unchanged replies", {Steady(), Steady(), Steady()}, {}, {}},
      {"the first reply is the starting point, however it looks",
       {With([](StatusReply& s) {
         s.supplyWord = 0;
         s.signal = 99;
         s.smsUsed = 4;
         s.eventsWaiting = 3;
       })},
       {},
       {}},
      {"supply lost for two polls and back, at the window's limit",
       {supply(211), supply(210), supply(205), supply(211)},
       {},
       {{1, "Brak 230V (+3,9V)"}, {3, "Powrót 230V (+3,9V)"}}},
      {"supply moving within its good range", {supply(265), supply(240), supply(211), supply(300)}, {}, {}},
      {"battery low and back",
       {battery(184), battery(183), battery(190)},
       {},
       {{1, "Bateria rozładowana (+3,4V)"}, {2, "Bateria naładowana (+3,5V)"}}},
      {"temperature states",
       {temperature(TemperatureState::kNone, 300), temperature(TemperatureState::kNormal, 307),
        temperature(TemperatureState::kNormal, 320), temperature(TemperatureState::kHigh, 340),
        temperature(TemperatureState::kNormal, 310), temperature(TemperatureState::kLow, 204),
        temperature(TemperatureState::kNone, 204)},
       {},
       {{1, "Temperatura w normie (+24,9 °C)"},
        {3, "Alarm!, Wysoka temperatura (+33,0 °C)"},
        {4, "Powrót do normy temperatury (+25,6 °C)"},
        {5, "Alarm!, Niska temperatura (-0,2 °C)"},
        {6, "Temperatura bez stanu (-0,2 °C)"}}},
      {"SMS and calls with the limits known; midnight's zeroing is no SMS",
       {counters(0, 0), counters(1, 0), counters(3, 1), counters(3, 3), counters(0, 0), counters(0, 0)},
       {.sms = 10, .calls = 5},
       {{1, "Wysłano SMS: 1 z 10"},
        {2, "Wysłano 2 SMS: 3 z 10"},
        {2, "Wykonano połączenie: 1 z 5"},
        {3, "Wykonano 2 połączenia: 3 z 5"}}},
      {"counters without the limits; what is counted past a zeroing is new",
       {counters(6, 0), counters(1, 5)},
       {},
       {{1, "Wysłano SMS: 1"}, {1, "Wykonano 5 połączeń: 5"}}},
      {"events waiting rising and falling",
       {events(0), events(2), events(2), events(1), events(0)},
       {},
       {{1, "Przybyło zdarzeń do obsługi: Zd: 2"},
        {3, "Ubyło zdarzeń do obsługi: Zd: 1"},
        {4, "Ubyło zdarzeń do obsługi: Zd: 0"}}},
      {"the modem stage moving, by its text",
       {modem(19), modem(20), modem(100), modem(0), modem(11), modem(18), modem(21), modem(19)},
       {},
       {{2, "Modem: RESET modemu GSM"},
        {3, "Modem: Załączenie modemu GSM"},
        {4, "Modem: Logowanie do sieci GSM"},
        {5, "Modem: etap 18"},
        {7, "Modem: Połączony z siecią GSM"}}},
      {"the signal lost and back; its level moving is no change",
       {signal(15), signal(20), signal(99), signal(99), signal(0)},
       {},
       {{2, "Sygnał GSM: brak odczytu"}, {4, "Sygnał GSM powrócił: 0"}}},
      {"several at once, in a fixed order",
       {Steady(), With([](StatusReply& s) {
          s.supplyWord = 200;
          s.batteryWord = 150;
          s.smsUsed = 1;
          s.signal = 99;
        })},
       {},
       {{1, "Brak 230V (+3,7V)"},
        {1, "Bateria rozładowana (+2,8V)"},
        {1, "Wysłano SMS: 1"},
        {1, "Sygnał GSM: brak odczytu"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamedOver(c.replies, c.limits), c.named);
  }
}

TEST(StatusRecord, KeepsEachReplyWithItsTimesAndTheChangeWithTheTimeOfItsReply) {
  StatusRecord record;
  record.Add(At(1), milliseconds(1500), Steady());
  const StatusReply lost = With([](StatusReply& s) { s.supplyWord = 100; });
  record.Add(At(3), milliseconds(3000), lost);
  ASSERT_EQ(record.Samples().size(), 2U);
  EXPECT_EQ(record.Samples()[1].number, 1U);
  EXPECT_EQ(record.Samples()[1].time, At(3));
  EXPECT_EQ(record.Samples()[1].lineTime, milliseconds(3000));
  EXPECT_EQ(record.Samples()[1].reply, lost);
  ASSERT_EQ(record.Changes().size(), 1U);
  EXPECT_EQ(record.Changes()[0].time, At(3));
  EXPECT_EQ(record.Changes()[0].lineTime, milliseconds(3000));
  EXPECT_EQ(record.Changes()[0].change.kind, StatusChangeKind::kSupplyLost);
  EXPECT_EQ(record.DroppedReplies(), 0U);
}

// A day of polls is kept; an hour more drops the oldest hour, and the changes those showed.
TEST(StatusRecord, PastADayOfPollsTheOldestGoAndAreCounted) {
  StatusRecord record;
  ASSERT_GE(record.Capacity(), 57'600U);
  const std::size_t polls = 57'600 + 2'400;
  std::uint64_t changesBeforeTheKeptDay = 0;
  for (std::size_t i = 0; i < polls; ++i) {
    StatusReply status = Steady();
    status.supplyWord = (i / 100) % 2 == 0 ? 265 : 200;  // lost and back every 100 polls
    record.Add(At(0), milliseconds(1500 * static_cast<std::int64_t>(i)), status);
    if (i > 0 && i % 100 == 0 && i < 2'400) {
      ++changesBeforeTheKeptDay;
    }
  }
  EXPECT_EQ(record.Samples().size(), record.Capacity());
  EXPECT_EQ(record.DroppedReplies(), polls - record.Capacity());
  EXPECT_EQ(record.Samples().front().number, polls - record.Capacity());
  EXPECT_EQ(record.Samples().back().number, polls - 1);
  EXPECT_EQ(record.DroppedChanges(), changesBeforeTheKeptDay);
  EXPECT_EQ(record.Changes().front().replyNumber, 2'400U);
  EXPECT_EQ(record.Changes().size() + record.DroppedChanges(), (polls - 1) / 100);
}

// The window's note past the bound, its counts in the Polish forms they take.
TEST(StatusRecord, WhatWasDroppedIsSaidInTheFormsItsCountsTake) {
  struct Case {
    std::uint64_t dropped;
    std::size_t kept;
    const char* text;
  };
  const Case cases[] = {
      {1, 57'600, "Sesja trwa dłużej niż 24 godziny: pominięto 1 najstarszy odczyt i ich zmiany; zostaje 57600 "
                  "ostatnich odczytów."},
      {3, 2, "Sesja trwa dłużej niż 24 godziny: pominięto 3 najstarsze odczyty i ich zmiany; zostaje 2 ostatnie "
             "odczyty."},
      {2'400, 1, "Sesja trwa dłużej niż 24 godziny: pominięto 2400 najstarszych odczytów i ich zmiany; zostaje 1 "
                 "ostatni odczyt."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DroppedRepliesText(c.dropped, c.kept), c.text) << c.dropped;
  }
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(StatusCsvFile, EveryReplyInOrderInBothStylesWithTheValuesTheWindowShows) {
  StatusRecord record;
  record.Add({2027, 1, 3, 9, 5, 7}, milliseconds(1500), Steady());
  record.Add({2027, 1, 3, 9, 5, 8}, milliseconds(3000), With([](StatusReply& s) {
               s.temperatureState = TemperatureState::kLow;
               s.temperatureWord = 204;
               s.supplyWord = 210;
               s.modemStage = 18;
               s.signal = 99;
               s.smsUsed = 2;
               s.callsUsed = 1;
               s.eventsWaiting = 5;
             }));
  EXPECT_EQ(Text(StatusCsvFileBytes(record.Samples())),
            "\xEF\xBB\xBF"
            "Czas,Czas łącza [s],Zasilanie 230V [V],Akumulator [V],Temperatura [°C],Stan temperatury,"
            "Zdarzenia czekające,Etap modemu,Modem,Sygnał GSM,SMS,Połączenia\r\n"
            "2027-01-03T09:05:07,1.5,4.9,4.1,24.9,w normie,0,19,Połączony z siecią GSM,15,0,0\r\n"
            "2027-01-03T09:05:08,3.0,3.9,4.1,-0.2,alarm: niska,5,18,,brak odczytu,2,1\r\n");
  EXPECT_EQ(Text(StatusCsvFileBytes(record.Samples(), CsvStyle::kPolishSpreadsheet)),
            "\xEF\xBB\xBF"
            "Czas;Czas łącza [s];Zasilanie 230V [V];Akumulator [V];Temperatura [°C];Stan temperatury;"
            "Zdarzenia czekające;Etap modemu;Modem;Sygnał GSM;SMS;Połączenia\r\n"
            "2027-01-03T09:05:07;1,5;4,9;4,1;24,9;w normie;0;19;Połączony z siecią GSM;15;0;0\r\n"
            "2027-01-03T09:05:08;3,0;3,9;4,1;-0,2;alarm: niska;5;18;;brak odczytu;2;1\r\n");
}

}  // namespace
}  // namespace kr4
