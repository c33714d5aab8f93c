#include "operations/session_cases.h"

#include <gtest/gtest.h>

#include "operations/device_cases.h"
#include "operations/outcome_texts.h"
#include "protocol/protocol.h"
#include "session/clock_bytes.h"
#include "session/password_rules.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using testing::ScriptedOperator;
using testing::SimulatedLine;

const Bytes kCode{'5', '8', '1', '6'};

TEST(LoginCase, AnAcceptedLoginBeginsTheSessionWithTheCodeAndTheFirmware) {
  SimulatedLine sim;
  ScriptedOperator person;
  sim.line().NoteFailure("an earlier attempt's");
  EXPECT_EQ(LogInToController(sim.line(), person, kCode).result, LoginResult::kAccepted);
  EXPECT_TRUE(sim.line().LoggedIn());
  EXPECT_EQ(sim.line().session().accessCode, kCode);
  EXPECT_EQ(sim.line().session().firmwareVersion, "KR-4 v 2.0");
  EXPECT_FALSE(sim.line().Failure()) << "a new attempt forgets what failed before";
  EXPECT_TRUE(person.warned.empty());
}

// A refused code warns the operator; silence is the line's to tell. Neither logs in, and
// each is the line's failure for kr4ctl's report.
TEST(LoginCase, ARefusedOrUnansweredLoginLeavesNoSessionAndSaysWhy) {
  struct Case {
    const char* name;
    sim::Faults faults;
    LoginResult result;
    std::vector<std::string> warned;
  };
  const Case cases[] = {
      {"refused", {.refusePassword = true}, LoginResult::kRefused, {"Błędne hasło"}},
      {"unanswered", {.silent = true}, LoginResult::kUnanswered, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedLine sim(sim::ControllerOptions{.faults = c.faults});
    ScriptedOperator person;
    EXPECT_EQ(LogInToController(sim.line(), person, kCode).result, c.result);
    EXPECT_FALSE(sim.line().LoggedIn());
    EXPECT_EQ(person.warned, c.warned);
    EXPECT_EQ(sim.line().Failure(), std::optional<std::string>(c.warned.empty() ? kNoReplyText : "Błędne hasło"));
  }
}

TEST(LogoutCase, TheOperatorsLogoutIsToldAndTheEndOfACommandsIsNoFailureUnanswered) {
  SimulatedLine sim;
  ScriptedOperator person;
  sim.LogIn();
  EXPECT_TRUE(LogOutOfController(sim.line(), person, LogoutReason::kOperator));
  EXPECT_FALSE(sim.line().LoggedIn());
  EXPECT_EQ(person.told, std::vector<std::string>{"Wylogowano z KR-4"});

  SimulatedLine quiet;
  quiet.LogIn();
  quiet.AnswerOnly(0);
  EXPECT_FALSE(LogOutOfController(quiet.line(), person, LogoutReason::kEndOfWork));
  EXPECT_FALSE(quiet.line().Failure());
  EXPECT_FALSE(quiet.line().LoggedIn());
  EXPECT_EQ(person.told.size(), 1U) << "nothing is told of a command's own logout";
}

class DeviceCasesTest : public ::testing::Test {
 protected:
  void SetUp() override { sim_.LogIn(); }
  long Sent(std::uint8_t code) const { return std::ranges::count(sim_.SentCodes(), code); }

  SimulatedLine sim_;
  ScriptedOperator person_;
};

TEST_F(DeviceCasesTest, ANewAccessCodeTakenByTheControllerIsTheSessionsFromThenOn) {
  EXPECT_TRUE(ChangeAccessCodeOf(sim_.line(), person_, "2468"));
  EXPECT_EQ(sim_.controller().AccessCode(), "2468");
  EXPECT_EQ(sim_.line().session().accessCode, (Bytes{'2', '4', '6', '8'}));
  EXPECT_EQ(person_.told, std::vector<std::string>{std::string(kPasswordChangedMessage)});
}

TEST_F(DeviceCasesTest, AWrongNewCodeIsRefusedBeforeAnythingIsSentAndSilenceIsAFailure) {
  EXPECT_FALSE(ChangeAccessCodeOf(sim_.line(), person_, "24a8"));
  EXPECT_EQ(Sent(request::kNewPassword), 0);
  EXPECT_EQ(person_.warned, std::vector<std::string>{std::string(kInvalidNewPasswordMessage)});

  sim_.AnswerOnly(0);
  EXPECT_FALSE(ChangeAccessCodeOf(sim_.line(), person_, "2468"));
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
  EXPECT_EQ(sim_.line().session().accessCode, (Bytes{'5', '8', '1', '6'}));
  EXPECT_TRUE(person_.told.empty());
}

// The restart and the zero of the counters go out only after the operator's yes.
TEST_F(DeviceCasesTest, ARestartOrAZeroOfTheCountersGoesOutOnlyAfterTheOperatorsYes) {
  struct Case {
    Question question;
    bool (*run)(ControllerLine&, Operator&);
    std::uint8_t code;
  };
  for (const Case& c : {Case{Question::kRestart, RestartTheController, request::kRestart},
                        Case{Question::kZeroCounters, ZeroTheDailyCounters, request::kZeroCounters}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    person_.answers[c.question] = false;
    EXPECT_FALSE(c.run(sim_.line(), person_));
    sim_.host().RunFor(100);
    EXPECT_EQ(Sent(c.code), 0);
    person_.answers[c.question] = true;
    EXPECT_TRUE(c.run(sim_.line(), person_));
    sim_.host().RunFor(100);
    EXPECT_EQ(Sent(c.code), 1);
  }
}

TEST_F(DeviceCasesTest, TheClockIsSetToThePcsTimeAndTheTimeSentIsGivenBack) {
  const ClockTime now{2026, 12, 18, 7, 8, 9};
  EXPECT_EQ(SetTheControllerClock(sim_.line(), [now] { return now; }), now);
  sim_.host().RunFor(100);
  EXPECT_EQ(sim_.controller().ClockBytes(), ClockBytes(now));
  EXPECT_EQ(ClockSentNote(now), "Wysłano do KR-4 czas komputera: 2026-12-18 07:08:09.");
}

}  // namespace
}  // namespace kr4
