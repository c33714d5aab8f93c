#pragma once

#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <vector>

#include "link/frames.h"
#include "main_window_fixture.h"
#include "platform/widgets/clamped_gauge.h"
#include "ui/history/history_line_feed.h"

namespace kr4::testing {

// One line of the history view with the colour of its text.
struct ViewLine {
  QString text;
  QColor colour;
  bool operator==(const ViewLine&) const = default;
};

inline void PrintTo(const ViewLine& line, std::ostream* out) {
  *out << '"' << line.text.toStdString() << "\" " << line.colour.name().toStdString();
}

// An entry of 2024/03/05 07:08:09: the byte after the year holds the EventCode in its high
// nibble and the month in its low one.
inline sim::HistoryEntry Entry(std::uint8_t eventAndMonth, std::uint16_t reading = 300) {
  const auto low = static_cast<std::uint8_t>(reading & 0xFF);
  const auto high = static_cast<std::uint8_t>(reading >> 8);
  return {24, eventAndMonth, 5, 7, 8, 9, low, high};
}

// The main window against the simulated controller, with the history view at hand.
class HistoryTest : public MainWindowTest {
 protected:
  explicit HistoryTest(const sim::ControllerOptions& options = {}) : MainWindowTest(options) {}

  QTextEdit* View() { return Find<QTextEdit>("trm"); }
  ClampedGauge* Gauge() { return Find<ClampedGauge>("TempBar"); }

  // Every line handled so far: the lines waiting for the view's next batch go in first.
  std::vector<ViewLine> ShownLines() {
    View()->findChild<HistoryLineFeed*>()->Flush();
    std::vector<ViewLine> lines;
    for (QTextBlock block = View()->document()->begin(); block.isValid(); block = block.next()) {
      const QColor colour =
          block.begin().atEnd() ? QColor() : block.begin().fragment().charFormat().foreground().color();
      lines.push_back({block.text(), colour});
    }
    return lines;
  }

  // START on a controller that says nothing, its wait ended by a header too short to count,
  // for replies handed straight to the link: entries count only within a download.
  void AsIfDownloading() {
    sim::Faults silent;
    silent.silent = true;
    port.controller().SetFaults(silent);
    QTimer answer;
    answer.callOnTimeout([&] {
      if (WrittenRequests(73) != 0) {
        answer.stop();
        window->line().link().Receive(BuildReplyFrame(73, {0x50}));
      }
    });
    answer.start(10);
    ClickStart();
    ASSERT_TRUE(View()->document()->isEmpty()) << "a header without its size shows nothing";
  }

  // START; returns once the header is in (the click waits for it).
  void ClickStart() { QTest::mouseClick(Find("ButtonPobierz"), Qt::LeftButton); }

  // START, then the whole log up to its end line.
  void Download() {
    ClickStart();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return View()->document()->lastBlock().text() == "Koniec historii"; }, 10000))
        << "the log did not end";
  }

  // Frames the window wrote with this request code.
  int WrittenRequests(std::uint8_t code) {
    int count = 0;
    for (const Bytes& frame : port.Written()) {
      count += frame.size() > 1 && frame[1] == code;
    }
    return count;
  }

  // Lets a wait that gets no answer give up at once instead of after its ticks.
  void HurryWaits() {
    hurry_.callOnTimeout([this] { window->line().link().ShortenWait(0); });
    hurry_.start(10);
  }

 private:
  QTimer hurry_;
};

}  // namespace kr4::testing
