/*
 * Drives small widgets and helpers without the main window and compares what they report with what
 * they show. The gauge tests look past the gauge at the QProgressBar inside it, the feed tests at
 * the text view being fed, and the colour tests at pixels of a grabbed picture. Each test builds
 * its own objects, so nothing carries over between them. The feed tests need the event loop: an
 * added line reaches the view once the loop has run for a while, or at once through Flush.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/desktop_placement.h"
#include "platform/widgets/spin_button.h"
#include "platform/widgets/text_colour.h"
#include "shown_text_colour.h"
#include "ui/history/history_line_feed.h"

namespace kr4 {
namespace {

TEST(ClampedGaugeTest, PositionStaysWithinTheRange) {
  struct Case {
    int minimum;
    int maximum;
    int requested;
    int shown;
  };
  // Both limits belong to the range: in 0..100 a request for 100 stays and 101 becomes 100. In
  // 10..20 a request for 5 rises to 10, the minimum, not to 0. The range 0..0 holds only 0, so 8
  // becomes 0.
  const Case cases[] = {
      {0, 100, 50, 50}, {0, 100, 100, 100}, {0, 100, 101, 100}, {0, 100, 5000, 100},
      {0, 100, -1, 0},  {0, 20, 25, 20},    {10, 20, 5, 10},    {0, 0, 8, 0},
  };
  for (const Case& test : cases) {
    ClampedGauge gauge;
    gauge.setRange(test.minimum, test.maximum);
    gauge.setPosition(test.requested);
    EXPECT_EQ(gauge.position(), test.shown)
        << test.minimum << ".." << test.maximum << " <- " << test.requested;
    // The inner bar is checked apart from position(), since a clamped number could still go with a
    // bar left at another value.
    EXPECT_EQ(gauge.findChild<QProgressBar*>()->value(), test.shown);
  }
}

TEST(ClampedGaugeTest, LoweringTheMaximumLowersThePosition) {
  ClampedGauge gauge;
  gauge.setMaximum(800);
  gauge.setPosition(640);
  // 640 does not fit under 400 and becomes 400. The old request is not kept: raising the maximum
  // to 1000 later does not bring 640 back.
  gauge.setMaximum(400);
  EXPECT_EQ(gauge.maximum(), 400);
  EXPECT_EQ(gauge.position(), 400);
  gauge.setMaximum(1000);
  EXPECT_EQ(gauge.position(), 400) << "raising the maximum leaves the position";
  gauge.setPosition(gauge.maximum() + 8);
  EXPECT_EQ(gauge.position(), 1000);
}

TEST(ClampedGaugeTest, AnEmptyRangeShowsAnEmptyBarNotABusyOne) {
  ClampedGauge gauge;
  gauge.setMaximum(0);
  gauge.setPosition(8);
  // The bar's range has to differ from the gauge's here: the gauge reports a maximum of 0, while
  // the bar keeps its minimum below its maximum and stands at the minimum, which draws it empty.
  const QProgressBar* bar = gauge.findChild<QProgressBar*>();
  EXPECT_EQ(gauge.maximum(), 0);
  EXPECT_EQ(gauge.position(), 0);
  EXPECT_LT(bar->minimum(), bar->maximum()) << "QProgressBar animates forever on an empty range";
  EXPECT_EQ(bar->value(), bar->minimum());
}

TEST(ClampedGaugeTest, GaugeNameReachesTheAnnouncedBar) {
  ClampedGauge gauge;
  gauge.setGaugeName("Sygnał GSM:");
  EXPECT_EQ(gauge.accessibleName(), "Sygnał GSM:");
  EXPECT_EQ(gauge.findChild<QProgressBar*>()->accessibleName(), "Sygnał GSM:");
}

// Each line of the view with the colour of its text.
QStringList ColouredLines(const QTextEdit& view) {
  // Only the first fragment of each block is read, so a line in several colours would be listed
  // with its first one. A line comes out as its text and the colour's #rrggbb name.
  QStringList lines;
  for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
    lines << block.text() + " " + block.begin().fragment().charFormat().foreground().color().name();
  }
  return lines;
}

TEST(DesktopPlacementTest, TheFrameEndsWithinTheDesktopMovedTheLeastAndShrunkNoFurtherThanItsMinimum) {
  // The geometry tested is the window without its frame, so the margins come off the desktop: x
  // runs from 2 to 998 and y from 30 + 24 = 54 to 730 - 4 = 726, a space of 996 by 672.
  const QRect desktop(0, 30, 1000, 700);  // a panel of 30 above
  const QMargins frame(2, 24, 2, 4);
  struct Case {
    const char* what;
    QRect geometry;
    QSize minimum;
    QRect placed;
  };
  // A window of 600 by 400 at (700, 500) moves back to 998 - 600 = 398 and 726 - 400 = 326. Size
  // gives way only when moving is not enough: a height of 900 becomes 672. A minimum height of 800
  // wins over the desktop; the top then stays at 54 and the bottom runs past the edge.
  const Case cases[] = {
      {"on the desktop", {100, 100, 600, 400}, {0, 0}, {100, 100, 600, 400}},
      {"its frame at the desktop's corners", {2, 54, 996, 672}, {0, 0}, {2, 54, 996, 672}},
      {"title bar above the top", {100, 40, 600, 400}, {0, 0}, {100, 54, 600, 400}},
      {"past the right and the bottom", {700, 500, 600, 400}, {0, 0}, {398, 326, 600, 400}},
      {"past the left", {-50, 100, 600, 400}, {0, 0}, {2, 100, 600, 400}},
      {"taller than the desktop", {100, 100, 600, 900}, {0, 0}, {100, 54, 600, 672}},
      {"larger every way", {-300, -300, 3000, 3000}, {200, 100}, {2, 54, 996, 672}},
      {"a minimum taller than the desktop", {100, 100, 600, 900}, {100, 800}, {100, 54, 600, 800}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(PlacedOnDesktop(test.geometry, frame, desktop, test.minimum), test.placed) << test.what;
  }
}

TEST(HistoryLineFeedTest, LinesWaitForTheBatchThenComeInOneEditInTheirColours) {
  QTextEdit view;
  HistoryLineFeed feed(view, 50);
  int edits = 0;
  // Connected before the first Add, so the count covers all three lines; inserting them one by one
  // would count more than one edit.
  QObject::connect(view.document(), &QTextDocument::contentsChanged, [&edits] { ++edits; });
  feed.Add("first", Qt::red);
  feed.Add("second", Qt::black);
  feed.Add("third", Qt::blue);
  EXPECT_TRUE(view.document()->isEmpty()) << "nothing before the batch is due";
  EXPECT_TRUE(feed.HasWaiting());

  // The wait runs the event loop and stops at the first text seen, so a line arriving alone would
  // fail the comparison below.
  ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.document()->isEmpty(); }, 2000));
  EXPECT_EQ(ColouredLines(view), QStringList({"first #ff0000", "second #000000", "third #0000ff"}));
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(feed.HasWaiting());

  feed.Add("fourth", Qt::green);
  feed.Flush();
  EXPECT_EQ(ColouredLines(view).last(), "fourth #00ff00") << "a flush does not wait";
}

TEST(HistoryLineFeedTest, TheEndIsShownWithTheBatchEvenWithoutALine) {
  QTextEdit view;
  view.setPlainText("one\ntwo");
  // With the cursor put at the start, only the feed can bring it to the end.
  view.moveCursor(QTextCursor::Start);
  HistoryLineFeed feed(view, 50);
  feed.ShowEndSoon();
  EXPECT_TRUE(view.textCursor().atStart());
  ASSERT_TRUE(QTest::qWaitFor([&view] { return view.textCursor().atEnd(); }, 2000));
  EXPECT_EQ(view.toPlainText(), "one\ntwo");
}

TEST(HistoryLineFeedTest, ClearForgetsTheWaitingLines) {
  QTextEdit view;
  view.setPlainText("from before");
  HistoryLineFeed feed(view, 20);
  feed.Add("waiting", Qt::black);
  feed.Clear();
  EXPECT_TRUE(view.document()->isEmpty());
  // Waits well past the feed's delay of 20, so a batch that Clear left pending would have time to
  // show its line.
  QTest::qWait(100);
  EXPECT_TRUE(view.document()->isEmpty());
  EXPECT_FALSE(feed.HasWaiting());
}

TEST(SpinButtonTest, EachArrowReportsItsOwnDirection) {
  SpinButton spin;
  spin.show();
  // The buttons' positions are compared below, so the window must be laid out and on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
  QSignalSpy ups(&spin, &SpinButton::upClicked);
  QSignalSpy downs(&spin, &SpinButton::downClicked);
  // Two clicks up and one down: unequal counts reveal swapped signals.
  QTest::mouseClick(spin.upButton(), Qt::LeftButton);
  QTest::mouseClick(spin.upButton(), Qt::LeftButton);
  QTest::mouseClick(spin.downButton(), Qt::LeftButton);
  EXPECT_EQ(ups.count(), 2);
  EXPECT_EQ(downs.count(), 1);
  EXPECT_LT(spin.upButton()->y(), spin.downButton()->y()) << "up above down";
  EXPECT_FALSE(spin.upButton()->accessibleName().isEmpty());
  EXPECT_FALSE(spin.downButton()->accessibleName().isEmpty());
}

// The colour read back is only worth something if it is also what the style paints.
QColor PaintedAt(QWidget& widget, QPoint point) { return widget.grab().toImage().pixelColor(point); }

TEST(BackgroundColourTest, IsPaintedAndReadBack) {
  const QColor paleYellow(255, 255, 153);
  const QColor red(255, 0, 0);

  QLineEdit edit;
  QLineEdit readOnly;
  readOnly.setReadOnly(true);
  QCheckBox box("Filtr SMS");
  QComboBox combo;
  combo.addItem("ORANGE");
  for (QWidget* widget : std::initializer_list<QWidget*>{&edit, &readOnly, &box, &combo}) {
    // Gives the widget a known width before it is grabbed; at 200 wide the line edits are sampled
    // at x = 190 and the check box at 196.
    widget->resize(200, widget->sizeHint().height());
    SetBackground(widget, paleYellow);
    EXPECT_EQ(Background(widget), paleYellow);
    // The second colour must replace the first, and red is what the pixel checks below expect.
    SetBackground(widget, red);
    EXPECT_EQ(Background(widget), red);
  }
  // Sample inside the field, clear of frames, text and the check box's indicator.
  EXPECT_EQ(PaintedAt(edit, {edit.width() - 10, edit.height() / 2}), red);
  EXPECT_EQ(PaintedAt(readOnly, {readOnly.width() - 10, readOnly.height() / 2}), red);
  EXPECT_EQ(PaintedAt(box, {box.width() - 4, box.height() / 2}), red);
  // The closed list is drawn with a light gradient, so only its hue is certain.
  const QColor comboPixel = PaintedAt(combo, {combo.width() / 2, 3});
  EXPECT_GT(comboPixel.red(), 200);
  // White or grey would pass the check on red alone, but their channels differ by little or
  // nothing, so the differences prove the hue.
  EXPECT_GT(comboPixel.red() - comboPixel.green(), 80);
  EXPECT_GT(comboPixel.red() - comboPixel.blue(), 80);
}

TEST(TextColourTest, IsPaintedAndReadBack) {
  QLabel label("KR-4 v ...");
  SetTextColour(&label, QColor(128, 128, 128));
  EXPECT_EQ(testing::ShownTextColour(&label), QColor(128, 128, 128));
  SetTextColour(&label, QColor(0, 0, 0));
  EXPECT_EQ(testing::ShownTextColour(&label), QColor(0, 0, 0));
  SetTextColour(&label, QColor(0, 0, 255));
  const QImage picture = label.grab().toImage();
  bool blueText = false;
  for (int y = 0; y < picture.height() && !blueText; ++y) {
    for (int x = 0; x < picture.width() && !blueText; ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      // One nearly pure blue pixel is enough, as smoothed letter edges are blends. A white
      // background fails on red and green, black text on blue.
      blueText = pixel.blue() > 200 && pixel.red() < 60 && pixel.green() < 60;
    }
  }
  EXPECT_TRUE(blueText);
}

}  // namespace
}  // namespace kr4
