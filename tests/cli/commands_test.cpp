#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli/command_line_operator.h"
#include "cli/command_report.h"
#include "cli/commands/commands.h"
#include "cli/progress_bar.h"
#include "config/parameter_table.h"
#include "files/record_values.h"
#include "full_configuration_record.h"
#include "link/port_error.h"
#include "protocol/protocol.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using testing::MemoryBackups;
using testing::SimulatedLine;

const ClockTime kNow{2026, 12, 18, 7, 8, 9};

// A kr4ctl command on a logged-in line to the simulated controller, in virtual time, with the
// report it builds; --yes, so nothing is asked.
class CommandTest : public ::testing::Test {
 public:
  CommandTest() : sim_(sim::ControllerOptions{.historyEntries = 5}) {
    input_.port = "/dev/ttyV0";
    input_.options.yes = true;
    input_.options.output = QDir(folder_.path()).filePath(QStringLiteral("historia.txt")).toStdString();
    TakeParameterReplies(sim_.line(), transfer_);
    sim_.LogIn();
    person_.AskFirst(Question::kEraseHistory);  // as the frame asks before the port opens
  }

  // The failure's message as the report gives it.
  std::string Failure() {
    return ReportedFailure(sim_.line().Failure().value_or(says_.Problem()), sim_.line(), cutShort_);
  }
  bool OutputWritten() const { return QFile::exists(QString::fromStdString(input_.options.output)); }
  long Sent(std::uint8_t code) const { return std::ranges::count(sim_.SentCodes(), code); }
  void TestBody() override {}  // a bench of its own for each case of a table

  QTemporaryDir folder_;
  SimulatedLine sim_;
  JobInput input_;
  JobReport report_;
  ProgressBar bar_;
  CommandReport says_{report_, bar_, false};
  CommandLineOperator person_{says_, bar_, "/dev/ttyV0", true};
  ConfigurationTransfer transfer_{sim_.line().link()};
  HistoryFetch history_{sim_.line(), person_, [] { return kNow; }};
  MemoryBackups backups_;
  std::string cutShort_;
  CommandRun run_{input_, says_, person_, sim_.line(), transfer_, history_, backups_, cutShort_};
};

// A log that does not all come is neither saved nor erased, and the message says how much came
// and what was not done: the controller silent from the start, silent after two entries, and
// the port lost after two.
TEST_F(CommandTest, AHistoryThatCameShortSaysHowMuchCameAndWhatWasNotDone) {
  enum class Fault { kSilentAtOnce, kSilentAfterTwo, kPortLostAfterTwo };
  struct Case {
    const char* name;
    Command command;
    Fault fault;
    std::string failure;
  };
  const std::string lost = "Utracono połączenie z portem";
  const std::string twoOfFive = "Przerwano pobieranie historii: odebrano 2 z 5 zdarzeń. ";
  const Case cases[] = {
      {"history, silent at once", Command::kHistory, Fault::kSilentAtOnce, "Brak odpowiedzi z KR-4\nNic nie zapisano."},
      {"history, silent after two", Command::kHistory, Fault::kSilentAfterTwo,
       "Brak odpowiedzi z KR-4\n" + twoOfFive + "Nic nie zapisano."},
      {"history, port lost", Command::kHistory, Fault::kPortLostAfterTwo, lost + "\n" + twoOfFive + "Nic nie zapisano."},
      {"erase, silent after two", Command::kErase, Fault::kSilentAfterTwo,
       "Brak odpowiedzi z KR-4\n" + twoOfFive + "Nic nie skasowano w KR-4."},
      {"erase, port lost", Command::kErase, Fault::kPortLostAfterTwo,
       lost + "\n" + twoOfFive + "Nic nie skasowano w KR-4."},
  };
  // The port goes just after the second entry came.
  struct LoseAfterTwo : HistoryFetch::Watcher {
    explicit LoseAfterTwo(SimulatedLine& line) : sim(line) {}
    void EntryCame(const std::optional<HistoryEntry>& /*entry*/) override {
      if (++entries == 2) {
        sim.LosePortAt(sim.host().NowMs() + 1);
      }
    }
    SimulatedLine& sim;
    int entries = 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTest bench;
    bench.input_.options.command = c.command;
    LoseAfterTwo loss(bench.sim_);
    if (c.fault == Fault::kPortLostAfterTwo) {
      bench.history_.SetWatcher(&loss);
    } else {
      bench.sim_.AnswerOnly(c.fault == Fault::kSilentAtOnce ? 0 : 3);  // the header and two entries
    }
    const auto run = [&] { return c.command == Command::kHistory ? RunHistory(bench.run_) : RunErase(bench.run_); };
    if (c.fault == Fault::kPortLostAfterTwo) {
      EXPECT_THROW(run(), PortError);  // the frame reports it
    } else {
      EXPECT_EQ(run(), kExitFailed);
    }
    EXPECT_EQ(bench.Failure(), c.failure);
    EXPECT_FALSE(bench.OutputWritten());
    EXPECT_TRUE(bench.backups_.logs.empty());
    EXPECT_EQ(bench.Sent(request::kHistoryErase), 0);
  }
}

TEST_F(CommandTest, AWholeLogIsKeptBeforeTheEraseAndThenErased) {
  input_.options.command = Command::kErase;
  EXPECT_EQ(RunErase(run_), kExitDone);
  ASSERT_EQ(backups_.logs.size(), 1U);
  ASSERT_EQ(backups_.configurations.size(), 1U);
  EXPECT_EQ(Sent(request::kHistoryErase), 1);
  EXPECT_EQ(report_.lines, (std::vector<std::string>{"Historia (5 zdarzeń) zapisana w pliku historia-1.csv",
                                                      "Kopia zapasowa: kopia-1.kcf", "Historia temperatury skasowana"}));
}

// A write cut short says which rows the controller acknowledged, after the backup was taken.
TEST_F(CommandTest, AWriteCutShortSaysWhichRowsTheControllerAcknowledged) {
  sim_.AnswerOnly(static_cast<int>(ParameterTable().size()) + 4);  // the reads, then four writes
  EXPECT_EQ(RunWrite(run_, ValuesOfRecord(FullConfigurationRecord())), kExitFailed);
  EXPECT_EQ(Failure(),
            "Brak odpowiedzi z KR-4\n"
            "Przerwano zapis konfiguracji przy 16 %: KR-4 może mieć tylko część nowych wartości.\n"
            "KR-4 potwierdził wiersze 1–4 (od „PIN karty SIM” do „Telefon nr. 2”). Wiersz 5 („Telefon nr. 3”) mógł "
            "zostać zapisany lub nie; dalszych nie wysłano.");
  EXPECT_EQ(person_.Written().size(), 4U);
  ASSERT_GE(report_.lines.size(), 2U);
  EXPECT_EQ(report_.lines.back(), "Kopia zapasowa: kopia-1.kcf");
}

TEST_F(CommandTest, AReadCutShortSaysWhereItStoppedAndSavesNothing) {
  input_.options.output = QDir(folder_.path()).filePath(QStringLiteral("kr4.kcf")).toStdString();
  sim_.AnswerOnly(5);
  EXPECT_EQ(RunRead(run_), kExitFailed);
  EXPECT_EQ(Failure(), "Brak odpowiedzi z KR-4\nPrzerwano odczyt konfiguracji przy " +
                           std::to_string(ReadPercent(ParameterTable()[5].readCode)) + " %.");
  EXPECT_FALSE(OutputWritten());
}

}  // namespace
}  // namespace kr4
