#include <QChart>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWheelEvent>

#include "history_fixture.h"
#include "pdf_text.h"
#include "ui/history/history_chart_window.h"
#include "ui/history/zoomable_chart_view.h"

namespace kr4::testing {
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

qreal Moment(int hour, int minute) {
  return static_cast<qreal>(QDateTime(QDate(2024, 3, 5), QTime(hour, minute)).toMSecsSinceEpoch());
}

QList<QPointF> Points(QXYSeries* series) { return series == nullptr ? QList<QPointF>{} : series->points(); }

class HistoryChartTest : public HistoryTest {
 protected:
  // "Wykres": the chart window it opens.
  HistoryChartWindow* OpenChart() {
    QTest::mouseClick(Find("ButtonWykres"), Qt::LeftButton);
    const QList<HistoryChartWindow*> windows = window->findChildren<HistoryChartWindow*>();
    EXPECT_FALSE(windows.isEmpty());
    return windows.isEmpty() ? nullptr : windows.back();
  }

  template <typename Series = QXYSeries>
  Series* Named(HistoryChartWindow* chart, const QString& name) {
    for (QAbstractSeries* series : chart->View()->chart()->series()) {
      if (series->name() == name) {
        return qobject_cast<Series*>(series);
      }
    }
    ADD_FAILURE() << "no series " << name.toStdString();
    return nullptr;
  }

  QValueAxis* Degrees(HistoryChartWindow* chart) {
    return qobject_cast<QValueAxis*>(chart->View()->chart()->axes(Qt::Vertical).value(0));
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
    Login();
    Download();
    // Thresholds of +3 and +30 degrees.
    window->configuration().temperature().TempMinCode = 131;
    window->configuration().temperature().TempMaxCode = 158;
  }

  QTemporaryDir folder;
};

TEST_F(HistoryChartTest, DrawsTheReadingsTheEventsInTheViewsColoursAndTheThresholds) {
  DownloadKnownLog();
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(chart->View(), nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), "Wykres temperatury");

  EXPECT_EQ(Points(Named(chart, "Temperatura")), (QList<QPointF>{{Moment(6, 10), 23.2},
                                                                 {Moment(6, 20), 50.0},
                                                                 {Moment(6, 40), 23.2},
                                                                 {Moment(6, 50), 0.0},
                                                                 {Moment(7, 10), 11.0}}));
  // An event without a reading sits on a row of its own: a degree below the lowest value.
  const QList<QPointF> alarms = Points(Named(chart, "Alarmy"));
  EXPECT_EQ(alarms, (QList<QPointF>{{Moment(6, 20), 50.0}, {Moment(6, 30), -1.0}}));
  EXPECT_EQ(Points(Named(chart, "Powroty")), (QList<QPointF>{{Moment(6, 40), 23.2}, {Moment(7, 0), -1.0}}));
  EXPECT_EQ(Points(Named(chart, "Niska temperatura")), (QList<QPointF>{{Moment(6, 50), 0.0}}));
  EXPECT_EQ(Named<QScatterSeries>(chart, "Alarmy")->color(), QColor(255, 0, 0));
  EXPECT_EQ(Named<QScatterSeries>(chart, "Powroty")->color(), QColor(0, 128, 0));
  EXPECT_EQ(Named<QScatterSeries>(chart, "Niska temperatura")->color(), QColor(0, 0, 255));
  // The same colours as the view's lines of those events.
  const std::vector<ViewLine> lines = ShownLines();
  EXPECT_EQ(lines[7].colour, QColor(255, 0, 0)) << lines[7].text.toStdString();
  EXPECT_EQ(lines[9].colour, QColor(0, 128, 0)) << lines[9].text.toStdString();
  EXPECT_EQ(lines[10].colour, QColor(0, 0, 255)) << lines[10].text.toStdString();

  // The thresholds span the whole time axis, which leaves 3 % of the hour (108 s) at each end,
  // as the scale leaves 3 % of its 52 degrees (rounded up to 2), so no marker is cut in half.
  const qreal start = Moment(6, 10) - 108'000;
  const qreal end = Moment(7, 10) + 108'000;
  EXPECT_EQ(Points(Named(chart, "Próg Min")), (QList<QPointF>{{start, 3}, {end, 3}}));
  EXPECT_EQ(Points(Named(chart, "Próg Max")), (QList<QPointF>{{start, 30}, {end, 30}}));
  QValueAxis* degrees = Degrees(chart);
  ASSERT_NE(degrees, nullptr);
  EXPECT_EQ(degrees->min(), -3.0);
  EXPECT_EQ(degrees->max(), 53.0);
}

TEST_F(HistoryChartTest, ThresholdsOutsideTheReadingsWidenTheScale) {
  port.controller().SetHistory({At(6, 10, 0x43, 300)});
  Login();
  Download();
  window->configuration().temperature().TempMinCode = 118;  // -10
  window->configuration().temperature().TempMaxCode = 168;  // +40
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart->View(), nullptr);
  EXPECT_EQ(Degrees(chart)->min(), -13.0);
  EXPECT_EQ(Degrees(chart)->max(), 43.0);
  // A single reading still has a time axis a minute either side.
  EXPECT_EQ(Points(Named(chart, "Próg Min")), (QList<QPointF>{{Moment(6, 9), -10}, {Moment(6, 11), -10}}));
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

TEST_F(HistoryChartTest, ZoomsWithTheWheelResetsSavesAPngAndPrints) {
  DownloadKnownLog();
  HistoryChartWindow* chart = OpenChart();
  ASSERT_NE(chart->View(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  QValueAxis* degrees = Degrees(chart);
  const double fullSpan = degrees->max() - degrees->min();

  QWidget* viewport = chart->View()->viewport();
  const QPointF centre = QRectF(viewport->rect()).center();
  QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_NEAR(degrees->max() - degrees->min(), fullSpan * 0.8, fullSpan * 0.01) << "one notch in";
  QTest::mouseClick(chart->controls().ButtonResetZoom, Qt::LeftButton);
  EXPECT_NEAR(degrees->max() - degrees->min(), fullSpan, fullSpan * 0.01) << "reset";

  const QString png = QDir(folder.path()).filePath("wykres.png");
  services.AnswerFileDialog(png);
  QTest::mouseClick(chart->controls().ButtonSavePng, Qt::LeftButton);
  ASSERT_FALSE(services.saveDialogs.empty());
  EXPECT_EQ(services.saveDialogs.back().fileName, "Wykres temperatury");
  EXPECT_EQ(services.saveDialogs.back().filter, "Obraz PNG (*.png)");
  const QImage saved(png);
  EXPECT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), chart->View()->grab().size());
  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapisano wykres"});

  services.printToPdf = QDir(folder.path()).filePath("wykres.pdf");
  QTest::mouseClick(chart->controls().ButtonPrint, Qt::LeftButton);
  QFile pdf(*services.printToPdf);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(PdfPages(pdf.readAll()), 1);
  const QString text = PdfText(*services.printToPdf);
  for (const char* shown : {"Temperatura z pobranej historii", "Próg Min", "Próg Max", "Alarmy"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
  }
}

}  // namespace
}  // namespace kr4::testing
