#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <functional>

#include "history_fixture.h"
#include "ui/history/history_chart_window.h"

namespace kr4::testing {
namespace {

const QString kCutShort = QStringLiteral("Przerwano pobieranie historii: odebrano 2 z 5 zdarzeń.");

class PartialHistory : public HistoryTest {
 protected:
  // A log of five entries announced and two received, on a controller that says nothing else;
  // then `ending` ends the download.
  void DownloadTwoOfFive(const std::function<void(Link&)>& ending) {
    Login();
    sim::Faults silent;
    silent.silent = true;
    port.controller().SetFaults(silent);
    QTimer answer;
    answer.callOnTimeout([&] {
      if (WrittenRequests(73) == 0) {
        return;
      }
      answer.stop();
      Link& link = window->line().link();
      const sim::HistoryEntry entry = Entry(0x43);
      link.Receive(BuildReplyFrame(73, {40, 0x00}));
      link.Receive(BuildReplyFrame(71, Bytes(entry.begin(), entry.end())));
      link.Receive(BuildReplyFrame(71, Bytes(entry.begin(), entry.end())));
      ending(link);
    });
    answer.start(10);
    ClickStart();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Find("ButtonSTOP")->isEnabled(); }, 8000));
  }

  void DownloadUntilThePortIsLost() {
    DownloadTwoOfFive([this](Link&) { port.SimulateLoss(PortFault::kGone); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return !services.boxes.empty(); }, 8000));
  }

  int ChartWindows() { return static_cast<int>(window->findChildren<HistoryChartWindow*>().size()); }

  QTemporaryDir folder;
};

// A log cut short says how much of it came where the download ends, and is not saved,
// printed, previewed or charted before the operator has been told and said yes; the file it
// then gives is the same as a whole log's would be, no line added.
TEST_F(PartialHistory, SaysHowMuchCameAndAsksBeforeEveryUseOfIt) {
  DownloadUntilThePortIsLost();
  ASSERT_EQ(services.boxes.size(), 1U);
  EXPECT_TRUE(services.boxes[0].text.endsWith(QStringLiteral("\n") + kCutShort))
      << services.boxes[0].text.toStdString();
  EXPECT_EQ(window->statusBar()->currentMessage(), kCutShort);
  const QStringList viewLines = View()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(viewLines.size(), 7);  // the five header lines and the two entries

  const QString txt = folder.filePath(QStringLiteral("historia.txt"));
  const QString pdf = folder.filePath(QStringLiteral("wydruk.pdf"));
  struct Use {
    const char* button;
    QString question;
    std::function<void()> prepare;  // what the action needs when it runs
    std::function<bool()> done;
  };
  const std::vector<Use> uses{
      {"ButtonZapisz", "Zapisać ją mimo to?", [&] { services.AnswerFileDialog(txt); },
       [&] { return QFile::exists(txt); }},
      {"Button1", "Wydrukować ją mimo to?", [&] { services.printToPdf = pdf; }, [&] { return QFile::exists(pdf); }},
      {"ButtonPodglad", "Pokazać jej wydruk mimo to?", [] {}, [&] { return !services.previewPages.empty(); }},
      {"ButtonWykres", "Pokazać jej wykres mimo to?", [] {}, [&] { return ChartWindows() > 0; }},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.button);
    const QString question = "Historia jest niepełna: odebrano 2 z 5 zdarzeń.\n" + use.question;
    services.questions.clear();
    services.questionAnswers = {false};
    use.prepare();
    QTest::mouseClick(Find(use.button), Qt::LeftButton);
    EXPECT_EQ(services.questions, std::vector<QString>{question});
    EXPECT_FALSE(use.done()) << "used without the operator's yes";

    services.questions.clear();
    services.questionAnswers = {true};
    QTest::mouseClick(Find(use.button), Qt::LeftButton);
    EXPECT_EQ(services.questions, std::vector<QString>{question});
    EXPECT_TRUE(use.done());
  }
  QFile saved(txt);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().count("\r\n"), viewLines.size()) << "the file holds the view's lines only";
}

// An end that comes before all the announced entries (one lost on the line) leaves the log
// as partial as a lost port does: saving it asks first.
TEST_F(PartialHistory, AnEndBeforeEveryAnnouncedEntryLeavesTheLogPartial) {
  DownloadTwoOfFive([](Link& link) { link.Receive(BuildReplyFrame(70, {})); });
  const QString txt = folder.filePath(QStringLiteral("historia.txt"));
  services.AnswerFileDialog(txt);
  services.questionAnswers = {false};
  QTest::mouseClick(Find("ButtonZapisz"), Qt::LeftButton);
  EXPECT_EQ(services.questions,
            std::vector<QString>{"Historia jest niepełna: odebrano 2 z 5 zdarzeń.\nZapisać ją mimo to?"});
  EXPECT_FALSE(QFile::exists(txt));
}

// The view's log belongs to the session that downloaded it: after the next login it is gone,
// with a word, and nothing of it is saved or charted as the new controller's.
TEST_F(PartialHistory, ALoginClearsTheLogOfTheSessionBefore) {
  Login();
  Download();
  ASSERT_GT(View()->document()->blockCount(), 5);
  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  ASSERT_FALSE(window->session().LoggedIn());
  Login();

  EXPECT_TRUE(View()->document()->isEmpty());
  EXPECT_TRUE(window->history().Entries().empty());
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("Widok historii wyczyszczony: pochodził z poprzedniego logowania"));
  EXPECT_EQ(Gauge()->position(), 0);
}

}  // namespace
}  // namespace kr4::testing
