#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controller.h"
#include "core/status_script.h"
#include "sim_wire.h"

namespace kr4::sim {

// Found by the test's messages next to the type.
void PrintTo(const StatusChange& change, std::ostream* out) {
  *out << "{" << change.poll << ", field " << static_cast<int>(change.field) << ", "
       << (change.added ? "+" : "") << change.value << "}";
}

namespace {

using wire::Exchange;

TEST(SimStatusScript, GoodLinesGiveTheirChangesInOrder) {
  using enum StatusField;
  struct Case {
    std::string text;
    StatusScript script;
  };
  const std::string longestLine = "3 stage=11 #" + std::string(kMaxStatusScriptLine - 12, '.');
  const std::vector<Case> cases = {
      {"12 supply=205", {{12, kSupply, 205, false}}},
      {"20 sms=+1 calls=3\n", {{20, kSmsUsed, 1, true}, {20, kCallsUsed, 3, false}}},
      {"  5\tstage=11   # the modem logs in again\r\n", {{5, kModemStage, 11, false}}},
      {"1 supply-missing=1 battery-missing=0 state=3 events=127 signal=99 temperature=65535 battery=0 "
       "calls=+255",
       {{1, kSupplyMissing, 1, false},
        {1, kBatteryMissing, 0, false},
        {1, kTemperatureState, 3, false},
        {1, kEventsWaiting, 127, false},
        {1, kSignal, 99, false},
        {1, kTemperature, 65535, false},
        {1, kBattery, 0, false},
        {1, kCallsUsed, 255, true}}},
      // Blank and comment lines, the same request on two lines, a last line without its end.
      {"# supply lost and back\n\n4 supply=205\n4 supply-missing=1\r\n\t\n9 supply=265",
       {{4, kSupply, 205, false}, {4, kSupplyMissing, 1, false}, {9, kSupply, 265, false}}},
      {longestLine, {{3, kModemStage, 11, false}}},
      {"1000000000 signal=0", {{1000000000, kSignal, 0, false}}},
      {"", {}},
      {"# nothing yet\n", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseStatusScript(c.text), c.script) << c.text;
  }
  // The script ends where its text ends, even inside a number.
  const std::string buffer = "12 supply=2059";
  EXPECT_EQ(ParseStatusScript(std::string_view(buffer).substr(0, 13)),
            (StatusScript{{12, kSupply, 205, false}}));
}

TEST(SimStatusScript, BadLinesAreRefusedNamingTheLineAndTheReason) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string tooLong = "3 stage=11 #" + std::string(kMaxStatusScriptLine - 11, '.');
  const std::vector<Case> cases = {
      {"12",
       "line 1: needs the number of a status request and at least one field, such as \"12 supply=205\""},
      {"0 supply=205", "line 1: the status request needs a whole number from 1 to 1000000000, not \"0\""},
      {"-3 supply=205", "line 1: the status request needs a whole number from 1 to 1000000000, not \"-3\""},
      {"1000000001 supply=205",
       "line 1: the status request needs a whole number from 1 to 1000000000, not \"1000000001\""},
      {"supply=205 12",
       "line 1: the status request needs a whole number from 1 to 1000000000, not \"supply=205\""},
      {"12 voltage=205",
       "line 1: unknown field \"voltage\" (the fields: supply, battery, temperature, state, supply-missing, "
       "battery-missing, events, stage, signal, sms, calls)"},
      {"12 supply", "line 1: supply needs a value, such as supply=1"},
      {"12 supply=", "line 1: supply needs a whole number from 0 to 65535, not \"\""},
      {"12 supply=65536", "line 1: supply needs a whole number from 0 to 65535, not \"65536\""},
      {"12 supply=20x", "line 1: supply needs a whole number from 0 to 65535, not \"20x\""},
      {"12 supply=+5", "line 1: supply needs a whole number from 0 to 65535, not \"+5\""},
      {"12 state=4", "line 1: state needs a whole number from 0 to 3, not \"4\""},
      {"12 supply-missing=2", "line 1: supply-missing needs a whole number from 0 to 1, not \"2\""},
      {"12 events=128", "line 1: events needs a whole number from 0 to 127, not \"128\""},
      {"12 sms=256", "line 1: sms needs a whole number from 0 to 255, or +N to add N, not \"256\""},
      {"12 sms=+", "line 1: sms needs a whole number from 0 to 255, or +N to add N, not \"+\""},
      {"12 calls=++1", "line 1: calls needs a whole number from 0 to 255, or +N to add N, not \"++1\""},
      {"12 calls=-1", "line 1: calls needs a whole number from 0 to 255, or +N to add N, not \"-1\""},
      {"12 supply=205 supply=265", "line 1: supply given twice"},
      {"12 sms=1 sms=+1", "line 1: sms given twice"},
      {"20 supply=205\n12 supply=265", "line 2: status request 12 comes after 20 on an earlier line"},
      {"# header\r\n\r\n" + tooLong + "\n", "line 3: more than 200 characters"},
      {"1 stage=19\n2 stage=20\n3 stage=x\n4 stage=19",
       "line 3: stage needs a whole number from 0 to 255, not \"x\""},
      {std::string(kMaxStatusScriptBytes + 1, '\n'), "more than 1000000 bytes"},
  };
  for (const Case& c : cases) {
    try {
      ParseStatusScript(c.text);
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const StatusScriptError& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

Bytes StatusReply(Controller& controller) { return Exchange(controller, 80, AsciiBytes("G")).at(0).payload; }

TEST(SimStatusScript, TheScriptedReplyCarriesTheValuesAndLaterRepliesKeepThem) {
  ControllerOptions options;
  options.statusScript = ParseStatusScript(
      "3 supply=205 supply-missing=1 battery=150 battery-missing=1 temperature=300 state=2\n"
      "3 events=5 stage=11 signal=99\n"
      "5 supply=265 supply-missing=0\n");
  Controller scripted(options);
  Controller unscripted;
  for (int poll = 1; poll <= 30; ++poll) {
    const Bytes reply = StatusReply(scripted);
    const Bytes usual = StatusReply(unscripted);
    if (poll < 3) {
      EXPECT_EQ(reply, usual) << "poll " << poll;
      continue;
    }
    const bool supplyBack = poll >= 5;
    EXPECT_EQ(reply[0], supplyBack ? 0x06 : 0x0E) << "poll " << poll;
    EXPECT_EQ(reply[1], 5) << "poll " << poll;
    EXPECT_EQ(reply[2], 11) << "poll " << poll;
    EXPECT_EQ(reply[3], 99) << "poll " << poll;
    const Bytes supplyWord = supplyBack ? Bytes{9, 1} : Bytes{205, 0};                          // 265 or 205
    EXPECT_EQ(Bytes(reply.begin() + 6, reply.begin() + 8), (Bytes{44, 1})) << "poll " << poll;  // 300
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.begin() + 10), supplyWord) << "poll " << poll;
    EXPECT_EQ(Bytes(reply.begin() + 10, reply.end()), (Bytes{150, 0})) << "poll " << poll;
    // What no line names moves on as usual.
    EXPECT_EQ(reply[4], usual[4]) << "poll " << poll;
    EXPECT_EQ(reply[5], usual[5]) << "poll " << poll;
  }
}

TEST(SimStatusScript, AScriptedReadingIsJudgedByTheStoredLimitsUnlessTheStateIsScripted) {
  ControllerOptions options;
  // The factory limits alarm below +4 and above +10 degrees.
  options.statusScript = ParseStatusScript(
      "2 temperature=240\n"  // +8.5
      "3 temperature=260\n"  // +13.4
      "4 temperature=220\n"  // +3.7
      "5 state=0\n");
  Controller controller(options);
  StatusReply(controller);
  std::vector<int> states;
  std::vector<int> readings;
  for (int poll = 2; poll <= 6; ++poll) {
    const Bytes reply = StatusReply(controller);
    states.push_back(reply[0]);
    readings.push_back(reply[6] | reply[7] << 8);
  }
  EXPECT_EQ(states, (std::vector<int>{3, 2, 1, 0, 0}));
  EXPECT_EQ(readings, (std::vector<int>{240, 260, 220, 220, 220}));
}

TEST(SimStatusScript, ScriptedCountersOnlyMoveByTheScriptAndStillGoToZero) {
  ControllerOptions options;
  options.statusScript = ParseStatusScript(
      "1 sms=3 calls=+2\n"
      "4 sms=+1\n"
      "6 calls=+254\n");
  Controller controller(options);
  std::vector<int> sms;
  std::vector<int> calls;
  for (int poll = 1; poll <= 40; ++poll) {
    const Bytes reply = StatusReply(controller);
    sms.push_back(reply[4]);
    calls.push_back(reply[5]);
  }
  EXPECT_EQ(std::vector<int>(sms.begin(), sms.begin() + 6), (std::vector<int>{3, 3, 3, 4, 4, 4}));
  EXPECT_EQ(std::vector<int>(calls.begin(), calls.begin() + 6), (std::vector<int>{2, 2, 2, 2, 2, 255}));
  EXPECT_EQ(sms.back(), 4);
  EXPECT_EQ(calls.back(), 255);

  EXPECT_TRUE(Exchange(controller, 81, AsciiBytes("G")).empty());
  for (int poll = 0; poll < 20; ++poll) {
    const Bytes reply = StatusReply(controller);
    ASSERT_EQ(reply[4], 0) << "poll " << poll;
    ASSERT_EQ(reply[5], 0) << "poll " << poll;
  }
}

}  // namespace
}  // namespace kr4::sim
