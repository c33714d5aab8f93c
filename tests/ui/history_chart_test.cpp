#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtMath>

#include "history_fixture.h"
#include "pdf_text.h"
#include "ui/history/history_chart_mapping.h"
#include "ui/history/history_chart_view.h"
#include "ui/history/history_chart_window.h"
#include "ui/history/print_failure.h"

namespace kr4 {

void PrintTo(const ChartPoint& point, std::ostream* out) {
  *out << '(' << point.seconds << ", " << point.degrees << ')';
}

void PrintTo(const ChartRange& range, std::ostream* out) {
  *out << '{' << range.left << ", " << range.right << ", " << range.bottom << ", " << range.top << '}';
}

namespace testing {
namespace {

// An entry of 2024-03-05 at the given time.
sim::HistoryEntry At(int hour, int minute, std::uint8_t eventAndMonth, std::uint16_t reading = 0) {
  return {24,
          eventAndMonth,
          5,
          static_cast<std::uint8_t>(hour),
          static_cast<std::uint8_t>(minute),
          0,
          static_cast<std::uint8_t>(reading & 0xFF),
          static_cast<std::uint8_t>(reading >> 8)};
}

// The moment on the chart's time axis: seconds of the controller's clock since 1970, 2024-03-05
// 00:00 being 1709596800.
double Moment(int hour, int minute) { return 1709596800.0 + hour * 3600 + minute * 60; }

const ChartSeries* Named(const HistoryChart& chart, const std::string& name) {
  if (chart.temperature.name == name) {
    return &chart.temperature;
  }
  for (const ChartSeries& markers : chart.markers) {
    if (markers.name == name) {
      return &markers;
    }
  }
  ADD_FAILURE() << "no series " << name;
  return nullptr;
}

std::vector<ChartPoint> Points(const HistoryChart& chart, const std::string& name) {
  const ChartSeries* series = Named(chart, name);
  return series == nullptr ? std::vector<ChartPoint>{} : series->points;
}

class HistoryChartTest : public HistoryTest {
 protected:
  // "Wykres": the chart window it opens.
  HistoryChartWindow* OpenChart() {
    QTest::mouseClick(Find("ButtonWykres"), Qt::LeftButton);
    const QList<HistoryChartWindow*> windows = window->findChildren<HistoryChartWindow*>();
    EXPECT_FALSE(windows.isEmpty());
    return windows.isEmpty() ? nullptr : windows.back();
  }

  // Readings: 300 is +23,2, 410 +50,0, 205 +0,0 and 250 +11,0.
  void DownloadKnownLog() {
    port.controller().SetHistory({
        At(6, 0, 0x53),        // start: neither reading nor marker
        At(6, 10, 0x43, 300),  // cyclic reading
        At(6, 20, 0xB3, 410),  // high temperature alarm
        At(6, 30, 0x73),       // mains lost: a marker without a reading
        At(6, 40, 0xC3, 300),  // back to normal
        At(6, 50, 0xD3, 205),  // low temperature alarm
        At(7, 0, 0x83),        // mains back
        At(7, 10, 0x43, 250),  // cyclic reading
    });
    // Thresholds of +3 and +30 degrees, read from the controller.
    port.controller().SetParameterValue(kThresholdsReadCode, {131, 158});
    Login();
    QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
    Download();
  }

  static constexpr std::uint8_t kThresholdsReadCode = 30;

  QTemporaryDir folder;
};

TEST_F(HistoryChartTest, DrawsTheReadingsTheEventsInTheViewsColoursAndTheThresholds) {
  DownloadKnownLog();
  HistoryChartWindow* chartWindow = OpenChart();
  ASSERT_NE(chartWindow, nullptr);
  ASSERT_NE(chartWindow->View(), nullptr);
  EXPECT_TRUE(chartWindow->isVisible());
  EXPECT_EQ(chartWindow->windowTitle(), "Wykres temperatury");
  const HistoryChart& chart = chartWindow->View()->Chart();

  EXPECT_EQ(Points(chart, "Temperatura"), (std::vector<ChartPoint>{{Moment(6, 10), 23.2},
                                                                   {Moment(6, 20), 50.0},
                                                                   {Moment(6, 40), 23.2},
                                                                   {Moment(6, 50), 0.0},
                                                                   {Moment(7, 10), 11.0}}));
  // An event without a reading sits on a row of its own: a degree below the lowest value.
  EXPECT_EQ(Points(chart, "Alarmy"), (std::vector<ChartPoint>{{Moment(6, 20), 50.0}, {Moment(6, 30), -1.0}}));
  EXPECT_EQ(Points(chart, "Powroty"), (std::vector<ChartPoint>{{Moment(6, 40), 23.2}, {Moment(7, 0), -1.0}}));
  EXPECT_EQ(Points(chart, "Niska temperatura"), (std::vector<ChartPoint>{{Moment(6, 50), 0.0}}));
  ASSERT_EQ(chart.markers.size(), 3u);
  // The same colours as the view's lines of those events.
  const std::vector<ViewLine> lines = ShownLines();
  EXPECT_EQ(lines[7].colour, QColor(255, 0, 0)) << lines[7].text.toStdString();
  EXPECT_EQ(lines[9].colour, QColor(0, 128, 0)) << lines[9].text.toStdString();
  EXPECT_EQ(lines[10].colour, QColor(0, 0, 255)) << lines[10].text.toStdString();
  EXPECT_EQ(Named(chart, "Alarmy")->colour, (Rgb{255, 0, 0}));
  EXPECT_EQ(Named(chart, "Powroty")->colour, (Rgb{0, 128, 0}));
  EXPECT_EQ(Named(chart, "Niska temperatura")->colour, (Rgb{0, 0, 255}));

  ASSERT_EQ(chart.thresholds.size(), 2u);
  EXPECT_EQ(chart.thresholds[0].name, "Próg Min");
  EXPECT_EQ(chart.thresholds[0].degrees, 3);
  EXPECT_EQ(chart.thresholds[1].name, "Próg Max");
  EXPECT_EQ(chart.thresholds[1].degrees, 30);
  EXPECT_EQ(chart.thresholdsNote, "");
  // The time axis leaves 3 % of the hour (108 s) at each end, as the scale leaves 3 % of its
  // 52 degrees (rounded up to 2), so no marker stands on the frame.
  EXPECT_EQ(chart.whole, (ChartRange{Moment(6, 10) - 108, Moment(7, 10) + 108, -3, 53}));
  EXPECT_EQ(chartWindow->View()->Zoom().Visible(), chart.whole);
}

// Each marker drawn where its moment and degrees are, in its colour, the row without readings
// included: the picture the window shows, which the PNG and the printout also get.
TEST_F(HistoryChartTest, TheMarkersAreDrawnWhereTheirMomentsAndDegreesAre) {
  DownloadKnownLog();
  HistoryChartWindow* chartWindow = OpenChart();
  ASSERT_NE(chartWindow->View(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chartWindow));
  HistoryChartView& view = *chartWindow->View();
  const QImage picture = view.grab().toImage();
  const double scale = picture.devicePixelRatio();
  const QRectF plot = view.PlotArea();
  const ChartRange& shown = view.Zoom().Visible();
  for (const ChartSeries& markers : view.Chart().markers) {
    for (const ChartPoint& point : markers.points) {
      const double x = plot.left() + (point.seconds - shown.left) / shown.Seconds() * plot.width();
      const double y = plot.bottom() - (point.degrees - shown.bottom) / shown.Degrees() * plot.height();
      EXPECT_EQ(picture.pixelColor(QPoint(qFloor(x * scale), qFloor(y * scale))),
                QColor(markers.colour.r, markers.colour.g, markers.colour.b))
          << markers.name << " at " << point.seconds << ", " << point.degrees;
    }
  }
}

TEST_F(HistoryChartTest, ThresholdsOutsideTheReadingsWidenTheScale) {
  port.controller().SetHistory({At(6, 10, 0x43, 300)});
  port.controller().SetParameterValue(kThresholdsReadCode, {118, 168});  // -10 and +40
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  Download();
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart->View(), nullptr);
  // A single reading still has a time axis a minute either side.
  EXPECT_EQ(chart->View()->Chart().whole, (ChartRange{Moment(6, 9), Moment(6, 11), -13, 43}));
  ASSERT_EQ(chart->View()->Chart().thresholds.size(), 2u);
  EXPECT_EQ(chart->View()->Chart().thresholds[0].degrees, -10);
  EXPECT_EQ(chart->View()->Chart().thresholds[1].degrees, 40);
}

// Threshold fields never read hold the window's start values: the chart draws no lines that
// would pass for the controller's, leaves them out of its scale and says why in its legend.
TEST_F(HistoryChartTest, ThresholdsNeverReadAreNotDrawnAndTheLegendSaysSo) {
  port.controller().SetHistory({At(6, 10, 0x43, 300), At(7, 10, 0x43, 250)});  // +23,2 and +11,0
  Login();
  Download();
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart->View(), nullptr);
  const HistoryChart& drawn = chart->View()->Chart();
  EXPECT_TRUE(drawn.thresholds.empty());
  EXPECT_EQ(drawn.thresholdsNote, "Progi Min i Max: nieodczytane");
  // The scale spans the readings alone: 10 to 25 degrees with their margin, 1 degree of room.
  EXPECT_EQ(drawn.whole, (ChartRange{Moment(6, 10) - 108, Moment(7, 10) + 108, 9, 26}));

  services.printToPdf = QDir(folder.path()).filePath("wykres.pdf");
  QTest::mouseClick(chart->controls().ButtonPrint, Qt::LeftButton);
  const QString text = PdfText(*services.printToPdf);
  EXPECT_TRUE(text.contains("Progi Min i Max: nieodczytane")) << text.toStdString();
  EXPECT_FALSE(text.contains("Próg Min")) << text.toStdString();
}

TEST_F(HistoryChartTest, ALogWithoutReadingsSaysSoInsteadOfAnEmptyChart) {
  struct Case {
    const char* what;
    std::vector<sim::HistoryEntry> log;
    bool download;
    QString text;
  };
  const Case cases[] = {
      {"nothing downloaded", {}, false, "Brak pobranej historii. Pobierz ją przyciskiem START."},
      {"an empty log", {}, true, "Brak pobranej historii. Pobierz ją przyciskiem START."},
      {"no readings",
       {At(6, 0, 0x53), At(6, 5, 0x63), At(6, 10, 0x73)},
       true,
       "Pobrana historia nie zawiera pomiarów temperatury."},
      {"a reading on no real date",
       {{24, 0x4F, 5, 6, 0, 0, 0x2C, 0x01}},
       true,
       "Pobrana historia nie zawiera pomiarów temperatury."},
  };
  Login();
  for (const Case& c : cases) {
    if (c.download) {
      port.controller().SetHistory(c.log);
      Download();
    }
    HistoryChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr) << c.what;
    EXPECT_EQ(chart->View(), nullptr) << c.what;
    EXPECT_TRUE(chart->controls().NoChart->isVisible()) << c.what;
    EXPECT_EQ(chart->controls().NoChart->text(), c.text) << c.what;
    for (QWidget* button : {static_cast<QWidget*>(chart->controls().ButtonResetZoom),
                            static_cast<QWidget*>(chart->controls().ButtonSavePng),
                            static_cast<QWidget*>(chart->controls().ButtonPrint)}) {
      EXPECT_FALSE(button->isEnabled()) << c.what << " " << button->objectName().toStdString();
    }
    chart->close();
  }
}

// A place in the plot, as shares of its width and height from its top left corner.
QPoint InPlot(const HistoryChartView& view, double across, double down) {
  const QRectF plot = view.PlotArea();
  return QPointF(plot.left() + across * plot.width(), plot.top() + down * plot.height()).toPoint();
}

ChartPoint UnderPointer(const HistoryChartView& view, const QPoint& at) {
  return ChartMapping(view.PlotArea(), view.Zoom().Visible()).ToChart(at);
}

TEST_F(HistoryChartTest, ZoomsWithTheWheelAndARectangleStepsBackWithTheRightButtonAndResets) {
  DownloadKnownLog();
  HistoryChartWindow* chartWindow = OpenChart();
  ASSERT_NE(chartWindow->View(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chartWindow));
  HistoryChartView* view = chartWindow->View();
  const ChartRange whole = view->Chart().whole;

  // One notch in, about a quarter of the way into the plot: that point keeps its place.
  const QPoint quarter = InPlot(*view, 0.25, 0.25);
  const QRectF plot = view->PlotArea();
  const double across = (quarter.x() - plot.left()) / plot.width();
  const double down = (quarter.y() - plot.top()) / plot.height();
  const ChartPoint anchor = UnderPointer(*view, quarter);
  QWheelEvent wheel(quarter, view->mapToGlobal(quarter), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  const ChartRange wheeled = view->Zoom().Visible();
  EXPECT_NEAR(wheeled.Seconds(), whole.Seconds() * 0.8, 1e-6);
  EXPECT_NEAR(wheeled.Degrees(), whole.Degrees() * 0.8, 1e-9);
  EXPECT_NEAR((anchor.seconds - wheeled.left) / wheeled.Seconds(), across, 1e-9);
  EXPECT_NEAR((wheeled.top - anchor.degrees) / wheeled.Degrees(), down, 1e-9);

  // A click is no rectangle.
  QTest::mouseClick(view, Qt::LeftButton, {}, InPlot(*view, 0.5, 0.5));
  EXPECT_EQ(view->Zoom().Visible(), wheeled);

  // A rectangle drawn from its bottom right to its top left.
  const QPoint topLeft = InPlot(*view, 0.2, 0.3);
  const QPoint bottomRight = InPlot(*view, 0.6, 0.7);
  const ChartPoint from = UnderPointer(*view, topLeft);
  const ChartPoint to = UnderPointer(*view, bottomRight);
  QTest::mousePress(view, Qt::LeftButton, {}, bottomRight);
  QTest::mouseMove(view, InPlot(*view, 0.4, 0.5));
  QTest::mouseMove(view, topLeft);
  QTest::mouseRelease(view, Qt::LeftButton, {}, topLeft);
  const ChartRange drawn = view->Zoom().Visible();
  EXPECT_NEAR(drawn.left, from.seconds, 1e-6);
  EXPECT_NEAR(drawn.right, to.seconds, 1e-6);
  EXPECT_NEAR(drawn.top, from.degrees, 1e-9);
  EXPECT_NEAR(drawn.bottom, to.degrees, 1e-9);

  QTest::mouseClick(view, Qt::RightButton, {}, InPlot(*view, 0.5, 0.5));
  EXPECT_EQ(view->Zoom().Visible(), wheeled) << "one step back out";
  QTest::mouseClick(view, Qt::RightButton, {}, InPlot(*view, 0.5, 0.5));
  EXPECT_EQ(view->Zoom().Visible(), whole) << "and the next";

  QApplication::sendEvent(view, &wheel);
  QApplication::sendEvent(view, &wheel);
  ASSERT_NE(view->Zoom().Visible(), whole);
  QTest::mouseClick(chartWindow->controls().ButtonResetZoom, Qt::LeftButton);
  EXPECT_EQ(view->Zoom().Visible(), whole) << "reset";
}

TEST_F(HistoryChartTest, SavesThePictureShownAsAPngAndPrintsIt) {
  DownloadKnownLog();
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart->View(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));

  const QString png = QDir(folder.path()).filePath("wykres.png");
  services.AnswerFileDialog(png);
  QTest::mouseClick(chart->controls().ButtonSavePng, Qt::LeftButton);
  ASSERT_FALSE(services.saveDialogs.empty());
  EXPECT_EQ(services.saveDialogs.back().fileName, "Wykres temperatury");
  EXPECT_EQ(services.saveDialogs.back().filter, "Obraz PNG (*.png)");
  const QImage saved(png);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            chart->View()->grab().toImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapisano wykres"});

  services.printToPdf = QDir(folder.path()).filePath("wykres.pdf");
  QTest::mouseClick(chart->controls().ButtonPrint, Qt::LeftButton);
  QFile pdf(*services.printToPdf);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(PdfPages(pdf.readAll()), 1);
  const QString text = PdfText(*services.printToPdf);
  for (const char* shown : {"Temperatura z pobranej historii", "Czas", "05.03.24", "Alarmy", "Powroty",
                            "Niska temperatura", "Próg Min", "Próg Max"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
  }
}

// A printer that does not take the job (here a PDF in a folder that is not there) says so, for
// the history's print and the chart's, instead of a press that seems to have printed.
TEST_F(HistoryChartTest, APrinterThatTakesNoJobSaysSo) {
  DownloadKnownLog();
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart->View(), nullptr);
  const QString nowhere = QDir(folder.path()).filePath("brak-folderu/wydruk.pdf");
  for (QWidget* print : {Find("Button1"), static_cast<QWidget*>(chart->controls().ButtonPrint)}) {
    services.boxes.clear();
    services.printToPdf = nowhere;
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(services.BoxTexts(), QStringList{PrintNotStartedText()}) << print->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
  }
}

}  // namespace
}  // namespace testing
}  // namespace kr4
