#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <utility>

#include "config/parameter_table.h"
#include "configuration_window.h"
#include "link/frames.h"
#include "link/port_error.h"
#include "main_window_fixture.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/field_filter.h"
#include "text/cp1250.h"
#include "ui/configuration/parameter_controls.h"

namespace kr4::testing {
namespace {

const QColor kRed(255, 0, 0);
const QColor kPaleYellow(255, 255, 153);
const QColor kPaleOrange(255, 204, 153);

QColor Confirmed(const Parameter& parameter) {
  return QColor(ControlsOf(parameter).confirmedColour.r, ControlsOf(parameter).confirmedColour.g, ControlsOf(parameter).confirmedColour.b);
}

// A default-constructed QPalette has the application's colours, so the expected colour follows the
// theme the tests run under instead of assuming white.
QColor WindowColour() { return QPalette().color(QPalette::Base); }

// The call to value() takes for granted that each character has a CP1250 byte. That holds for the
// Polish letters and the en dash used here; a text with other characters needs checking first.
Bytes Cp1250(const char* text) { return Utf8ToCp1250(text).value(); }

// Runs the action once, when the widget's background first turns the colour: the moment
// the transfer has dealt with that widget's row.
class WhenBackground : public QObject {
 public:
  // The caller keeps this object alive for as long as it should watch. Qt drops an event filter
  // when the filter object is destroyed, so a local in the test is enough.
  WhenBackground(QWidget* widget, QColor colour, std::function<void()> action)
      : widget_(widget), colour_(colour), action_(std::move(action)) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    // Qt sends PaletteChange after the new palette is in place, so the comparison already sees the
    // new colour. Changes to some other colour leave the action waiting.
    if (event->type() == QEvent::PaletteChange && action_ && Background(widget_) == colour_) {
      // The action is taken out of the member before it runs, so a further palette change, even
      // one the action itself causes, cannot run it twice.
      std::exchange(action_, nullptr)();
    }
    // Returning false lets the event go on to the widget, which must behave as if nobody were
    // watching.
    return false;
  }

 private:
  QWidget* widget_;
  QColor colour_;
  std::function<void()> action_;
};

// Where the widget was within its window each time it was painted.
class PaintedPlaces : public QObject {
 public:
  explicit PaintedPlaces(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // The position is taken relative to the window, not the parent, because the gauge sits in a
      // panel: if the panel moves, the gauge's place within it stays the same and the move would
      // go unseen.
      places.emplace_back(widget_->mapTo(widget_->window(), QPoint(0, 0)), widget_->size());
    }
    return false;
  }

  // Kept in the order of painting, so the last entry is where the layout finally settled.
  std::vector<QRect> places;

 private:
  QWidget* widget_;
};

// A write cut short once row 8 was acknowledged, after the failure's own first lines (%1).
const QString kSilentAfterRowEight = QStringLiteral(
    "%1\nPrzerwano zapis konfiguracji przy 30 %: KR-4 może mieć tylko część nowych wartości.\n"
    "KR-4 potwierdził wiersze 1–8 (od „PIN karty SIM” do „Wysoka”). Wiersz 9 („Powrót”) mógł "
    "zostać zapisany lub nie; dalszych nie wysłano.");

class ConfigurationTransfer : public MainWindowTest {
 protected:
  int Bar() { return Find<ClampedGauge>("Bar")->position(); }

  // Meant to be called while a transfer runs, from a signal or an event filter, to cut it off
  // after a chosen row. The login needs replies, so it has to come before the silence.
  void Silence() {
    sim::Faults faults;
    faults.silent = true;
    port.controller().SetFaults(faults);
  }

  // The configuration requests written, in order, each as often as it went.
  std::vector<Bytes> ConfigurationRequests() {
    std::vector<Bytes> frames;
    for (const Bytes& frame : port.Written()) {
      // Byte 1 of a frame is its code. The range takes in the reads 4 to 42 and the writes 5 to 43
      // and leaves out other traffic, such as the status request with code 80. The size is tested
      // first so that a shorter frame is not indexed past its end.
      if (frame.size() > 1 && frame[1] >= 4 && frame[1] <= 43) frames.push_back(frame);
    }
    return frames;
  }

  std::vector<int> ConfigurationRequestCodes() {
    std::vector<int> codes;
    for (const Bytes& frame : ConfigurationRequests()) codes.push_back(frame[1]);
    return codes;
  }

  // Steps by two and includes the last code, so reads and writes never mix: Codes(4, 42) gives the
  // 20 read codes and Codes(5, 43) the 20 write codes.
  std::vector<int> Codes(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; code += 2) codes.push_back(code);
    return codes;
  }

  // The logged-in look with the status poll running.
  void ExpectLoggedInAndPolling() {
    EXPECT_TRUE(window->session().LoggedIn());
    EXPECT_TRUE(window->session().PollEnabled());
    EXPECT_TRUE(Find("Icon_get")->isEnabled());
    EXPECT_TRUE(Find("Icon_put")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Pobierz1")->isEnabled());
    EXPECT_TRUE(Find<QAction>("Zapisz1")->isEnabled());
  }
};

TEST_F(ConfigurationTransfer, FullReadFillsEveryRowInItsConfirmedColourAndEndsPolling) {
  auto& controller = port.controller();
  controller.SetParameterValue(4, Cp1250("1357"));
  controller.SetParameterValue(6, Cp1250("+48602951111"));
  controller.SetParameterValue(8, Cp1250("+48600100200"));
  controller.SetParameterValue(10, Cp1250("600100201"));
  controller.SetParameterValue(12, Cp1250("+48600100202"));
  controller.SetParameterValue(14, Cp1250("+4860010020"));
  controller.SetParameterValue(16, Cp1250("Brak zasilania – żółć"));
  controller.SetParameterValue(18, Cp1250("Wysoka ĄĘŚ"));
  controller.SetParameterValue(20, Cp1250("Powrót"));
  controller.SetParameterValue(22, Cp1250("Niska ŹŻĆ"));
  controller.SetParameterValue(24, Cp1250("Norma ąęń"));
  controller.SetParameterValue(26, Cp1250("INFO"));
  controller.SetParameterValue(28, {0x85});
  controller.SetParameterValue(30, {120, 140});
  controller.SetParameterValue(32, {132});
  controller.SetParameterValue(34, {15});
  controller.SetParameterValue(36, Cp1250("Rozładowana Ł"));
  controller.SetParameterValue(38, Cp1250("Naładowana Ó"));
  controller.SetParameterValue(40, {2});
  controller.SetParameterValue(42, {7});
  TypeInto(Find<QLineEdit>("Edit_Tel2"), "123");
  ASSERT_EQ(Colour("Edit_Tel2"), kRed);

  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);

  std::vector<Bytes> reads;
  for (int code : Codes(4, 42))
    reads.push_back(BuildRequestFrame(static_cast<std::uint8_t>(code), AsciiBytes("G")));
  EXPECT_EQ(ConfigurationRequests(), reads) << "one read of each row, in table order";
  const std::map<std::string, std::string> expected = {
      {"Edit_pin", "1357"},
      {"Edit_operator", "+48602951111"},
      {"Edit_Tel1", "+48600100200"},
      {"Edit_Tel2", "600100201"},
      {"Edit_Tel3", "+48600100202"},
      {"Edit_Tel4", "+4860010020"},
      {"Edit_IN1N", "Brak zasilania – żółć"},
      {"Edit_IN2N", "Wysoka ĄĘŚ"},
      {"Edit_IN1A", "Powrót"},
      {"Edit_IN2A", "Niska ŹŻĆ"},
      {"Edit_IN3A", "Norma ąęń"},
      {"Edit_Out2zal", "INFO"},
      {"Edit_LimitSMS", "5"},
      {"Edit_IN4N", "Rozładowana Ł"},
      {"Edit_IN4A", "Naładowana Ó"},
      {"Edit_LimitVoice", "7"},
      {"TempMin", "-8"},
      {"TempMax", "+12"},
      {"TempKorekta", "-1,0"},
      {"TempZapisz", "15"},
      {"Combo_operator", "T-MOBILE"},
      {"BoxFiltrSMS", "ticked"},
      {"VoiceBox", "ticked"},
      {"TempMinCode", "120"},
      {"TempMaxCode", "140"},
      {"TempCorrectionCode", "132"},
  };
  EXPECT_EQ(ConfigurationOf(*window), expected);
  for (const Parameter& parameter : ParameterTable()) {
    for (std::string_view control : {ControlsOf(parameter).control, ControlsOf(parameter).secondControl}) {
      if (control.empty()) continue;
      const QColor colour = TakesWindowColourAfterRead(control) ? WindowColour() : Confirmed(parameter);
      EXPECT_EQ(Colour(std::string(control).c_str()), colour) << control;
    }
  }
  EXPECT_EQ(Bar(), 100);
  EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
  EXPECT_EQ(Find<QLabel>("Label_Bar")->text(), "Pobieram konfiguracje nadajnika");
  ExpectLoggedInAndPolling();
  EXPECT_TRUE(services.boxes.empty());
}

// The progress panel shows for each transfer with the transfer's caption, and goes at its end.
// The gauge in it is painted where the window lays it out for the transfer, and not first
// where the last transfer left it.
TEST_F(ConfigurationTransfer, TheGaugeIsPaintedOnlyWhereTheWindowLaysItOutForTheTransfer) {
  // Paint events come only to a window that is really exposed, so this test has to show it and
  // wait.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Login();
  FillEveryParameter(*window);
  // A first transfer is run to its end, so that the gauge has an old place in which it could
  // wrongly be painted.
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  ASSERT_EQ(services.BoxTexts(), QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"});
  ASSERT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
  QTest::qWait(100);  // the window lays itself out without the panel again
  // The filter goes on the progress bar inside the gauge, and only now, so the paints of the first
  // transfer are not recorded.
  PaintedPlaces gauge(Find<ClampedGauge>("Bar")->findChild<QProgressBar*>());

  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  ASSERT_FALSE(gauge.places.empty()) << "the gauge was never painted";
  // Places are compared as text so that a failure prints readable coordinates.
  const auto where = [](const QRect& place) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .toStdString();
  };
  // The last paint is taken as the settled place. One early paint in the old place is enough to
  // fail.
  for (const QRect& place : gauge.places) {
    EXPECT_EQ(where(place), where(gauge.places.back()));
  }
  EXPECT_EQ(Bar(), 100);
}

TEST_F(ConfigurationTransfer, ReadStopsAtTheFirstMissingReplyLoggedOut) {
  // textChanged fires only when the text really changes, so row 3 gets a number of its own;
  // otherwise the silence might never start.
  port.controller().SetParameterValue(8, Cp1250("+48600100200"));
  // The controller falls silent once row 3 has been shown, so code 10 gets no reply.
  QObject::connect(Find<QLineEdit>("Edit_Tel1"), &QLineEdit::textChanged, [this] { Silence(); });
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);

  // Told once, by the wait that went unanswered.
  EXPECT_EQ(services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4"});
  EXPECT_EQ(services.beeps, 1);
  const std::vector<int> expectedCodes = {4, 6, 8, 10, 10, 10, 10};
  EXPECT_EQ(ConfigurationRequestCodes(), expectedCodes) << "three resends of code 10, then nothing more";
  EXPECT_EQ(Text("Edit_pin"), "5816");
  EXPECT_EQ(Text("Edit_operator"), "+48501200777");
  EXPECT_EQ(Text("Edit_Tel1"), "+48600100200");
  EXPECT_EQ(Colour("Edit_Tel1"), kPaleYellow);
  EXPECT_EQ(Text("Edit_IN1N"), "") << "rows after the missing one keep what they showed";
  // The gauge follows the code being asked for, in whole percent: code 10 of 42 is 1000 / 42, cut
  // down to 23. It has already moved on to the row that got no reply.
  EXPECT_EQ(Bar(), 10 * 100 / 42);
  EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_FALSE(Find("Icon_get")->isEnabled());
  EXPECT_FALSE(Find<QAction>("Pobierz1")->isEnabled());
}

TEST_F(ConfigurationTransfer, FullWriteConfirmsEveryFieldAndTheControllerHoldsTheWindowsValues) {
  Login();
  FillEveryParameter(*window);
  for (const char* name : kConfigurationEdits) {
    EXPECT_EQ(Colour(name), kRed) << name << " is edited until written";
  }
  for (const char* name : kTemperatureFields) {
    EXPECT_EQ(Colour(name), kRed) << name;
  }
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);

  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"});
  std::vector<int> expectedCodes = Codes(4, 42);  // the read offered before a first write
  const std::vector<int> writes = Codes(5, 43);
  expectedCodes.insert(expectedCodes.end(), writes.begin(), writes.end());
  const std::vector<int> readBack = Codes(4, 42);
  expectedCodes.insert(expectedCodes.end(), readBack.begin(), readBack.end());
  EXPECT_EQ(ConfigurationRequestCodes(), expectedCodes) << "one write of each row, in table order, read back";
  for (const Parameter& parameter : ParameterTable()) {
    for (std::string_view control : {ControlsOf(parameter).control, ControlsOf(parameter).secondControl}) {
      if (!control.empty()) {
        EXPECT_EQ(Colour(std::string(control).c_str()), Confirmed(parameter)) << control;
      }
    }
    if (parameter.kind == &kind::kText) {
      const QString shown = Text(std::string(ControlsOf(parameter).control).c_str());
      EXPECT_EQ(port.controller().ParameterValue(parameter.readCode), Cp1250(shown.toUtf8().constData()))
          << ControlsOf(parameter).control;
    }
  }
  const auto& controller = port.controller();
  EXPECT_EQ(controller.ParameterValue(16), Cp1250("Brak zasilania – żółć"));
  EXPECT_EQ(controller.ParameterValue(28), Bytes{0x8C}) << "12 SMS with the filter on";
  EXPECT_EQ(controller.ParameterValue(30), (Bytes{130, 141}));
  EXPECT_EQ(controller.ParameterValue(32), Bytes{130});
  EXPECT_EQ(controller.ParameterValue(34), Bytes{59});
  EXPECT_EQ(controller.ParameterValue(40), Bytes{1});
  EXPECT_EQ(controller.ParameterValue(42), Bytes{200});
  EXPECT_EQ(Bar(), 100);
  EXPECT_EQ(Find<QLabel>("Label_Bar")->text(), "Sprawdzam zapis w nadajniku") << "the read-back's, last";
  EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
  ExpectLoggedInAndPolling();
}

TEST_F(ConfigurationTransfer, WriteStopsAtTheFirstMissingAcknowledgementWithTheRestStillRed) {
  Login();
  FillEveryParameter(*window);
  const Bytes supplyBackBefore = port.controller().ParameterValue(20);
  // Row 8 is the last one acknowledged: the controller falls silent before code 21.
  WhenBackground lastAcknowledged(Find("Edit_IN2N"), kPaleOrange, [this] { Silence(); });
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);

  // What the controller may now hold: the rows acknowledged, the one that went unanswered.
  EXPECT_EQ(services.BoxTexts(), QStringList{kSilentAfterRowEight.arg("Brak odpowiedzi z KR-4")});
  std::vector<int> expectedCodes = Codes(4, 42);  // the read offered before a first write
  for (const int code : {5, 7, 9, 11, 13, 15, 17, 19, 21, 21, 21, 21}) expectedCodes.push_back(code);
  EXPECT_EQ(ConfigurationRequestCodes(), expectedCodes);
  EXPECT_EQ(Bar(), 30);
  EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
  for (const Parameter& parameter : ParameterTable().first(8)) {
    EXPECT_EQ(Colour(std::string(ControlsOf(parameter).control).c_str()), Confirmed(parameter)) << ControlsOf(parameter).control;
  }
  for (const char* name : {"Edit_IN1A", "Edit_IN2A", "Edit_LimitSMS", "Edit_LimitVoice", "TempZapisz"}) {
    EXPECT_EQ(Colour(name), kRed) << name << " was not written";
  }
  EXPECT_EQ(port.controller().ParameterValue(20), supplyBackBefore);
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_FALSE(Find("Icon_put")->isEnabled());
}

// A port that fails once the write has gone out says what the controller may now hold, never
// that nothing was sent: whether the port failed the write itself or was found closed at the
// next one.
TEST_F(ConfigurationTransfer, APortThatFailsMidWriteSaysWhatTheControllerMayHold) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    QString failure;  // %1: the port's name
  };
  const Case cases[] = {
      {"the write of row 9 fails", [] { throw PortError("write failed", PortFault::kGone); },
       "Utracono połączenie z KR-4: port %1 zniknął (odłączony przewód lub adapter).\n"
       "Port zamknięto. Po ponownym podłączeniu naciśnij POŁĄCZ."},
      {"the port is found closed at the resend of row 9", [this] { port.Close(); },
       "Port %1 jest zamknięty.\nNaciśnij POŁĄCZ, aby otworzyć port i zalogować się."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.boxes.clear();
    Login();
    FillEveryParameter(*window);
    port.onWrite = [this, &c](const Bytes& frame) {
      if (frame[1] == ParameterTable()[8].writeCode) {
        port.onWrite = nullptr;
        c.fail();
      }
    };
    QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
    port.onWrite = nullptr;

    EXPECT_EQ(services.BoxTexts().join(" | ").toStdString(),
              kSilentAfterRowEight.arg(c.failure.arg(port.PortName())).toStdString());
    EXPECT_FALSE(services.BoxTexts().join("").contains("nic nie wysłano"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(window->session().LoggedIn());
    EXPECT_EQ(Colour("Edit_IN2N"), kPaleOrange) << "row 8 acknowledged";
    EXPECT_EQ(Colour("Edit_IN1A"), kRed) << "row 9 not";
  }
}

// While the configuration goes to the controller nothing can change its fields: typing and
// a file loaded mid-write do not get in, and afterwards every field in its confirmed colour
// holds what the controller holds.
TEST_F(ConfigurationTransfer, NothingChangesTheFieldsDuringAWriteAndTheColoursTellTheTruth) {
  QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("start.kcf");
  services.AnswerFileDialog(file);
  Find<QAction>("Zapis1")->trigger();  // the window's start values, and a recent file
  ASSERT_TRUE(QFile::exists(file));
  Login();
  FillEveryParameter(*window);
  const QString sentTel4 = Text("Edit_Tel4");

  const char* const inputs[] = {"Edit_Tel4", "Edit_pin", "Combo_operator", "BoxFiltrSMS", "SpinButton1"};
  const char* const loaders[] = {"Odczyt1", "OstatniPlik1", "Kopie1", "Porownaj1"};
  std::vector<std::string> enabledMidWrite;
  // Row 4 acknowledged: rows 5 to 20 are still to go, their payloads already built.
  WhenBackground midWrite(Find("Edit_Tel2"), kPaleYellow, [&] {
    for (const char* name : inputs) {
      if (Find(name)->isEnabled()) enabledMidWrite.push_back(name);
    }
    for (const char* name : loaders) {
      if (Find<QAction>(name)->isEnabled()) enabledMidWrite.push_back(name);
    }
    TypeText(Find<QLineEdit>("Edit_Tel4"), "999");
    services.AnswerFileDialog(file);
    Find<QAction>("Odczyt1")->trigger();
  });
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);

  EXPECT_TRUE(enabledMidWrite.empty()) << enabledMidWrite.front();
  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"});
  EXPECT_EQ(Text("Edit_Tel4"), sentTel4);
  for (const Parameter& parameter : ParameterTable()) {
    if (parameter.kind != &kind::kText) continue;
    const std::string name(ControlsOf(parameter).control);
    EXPECT_EQ(Colour(name.c_str()), Confirmed(parameter)) << name;
    EXPECT_EQ(port.controller().ParameterValue(parameter.readCode),
              Cp1250(Text(name.c_str()).toUtf8().constData()))
        << name << " confirmed, but the controller holds another value";
  }
  for (const char* name : inputs) EXPECT_TRUE(Find(name)->isEnabled()) << name;
  for (const char* name : loaders) EXPECT_TRUE(Find<QAction>(name)->isEnabled()) << name;
}

// A read takes no typing either: what arrives is what the fields show, and nothing the
// operator typed is silently replaced by a reply.
TEST_F(ConfigurationTransfer, TheFieldsTakeNoTypingWhileTheReadRuns) {
  port.controller().SetParameterValue(14, Cp1250("+4860010020"));
  Login();
  bool tel4EnabledMidRead = true;
  QString typedMidRead;
  WhenBackground midRead(Find("Edit_Tel2"), kPaleYellow, [&] {
    tel4EnabledMidRead = Find("Edit_Tel4")->isEnabled();
    TypeInto(Find<QLineEdit>("Edit_Tel4"), "999");
    typedMidRead = Text("Edit_Tel4");
  });
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);

  EXPECT_FALSE(tel4EnabledMidRead);
  EXPECT_NE(typedMidRead, "999");
  EXPECT_EQ(Text("Edit_Tel4"), "+4860010020");
  EXPECT_EQ(Colour("Edit_Tel4"), kPaleYellow);
  EXPECT_TRUE(Find("Edit_Tel4")->isEnabled());
}

// A number field that cannot go out as it is stops the write before anything is sent, and
// the save before its dialog: beep, the field named, nothing else changed.
TEST_F(ConfigurationTransfer, NumberFieldsOutOfRangeAreRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* field;
    QString text;
    QString message;
  };
  const std::vector<Case> cases = {
      {"Edit_LimitSMS", "", "Nieprawidłowa wartość: Limit SMS „” – od 0 do 99"},
      {"Edit_LimitSMS", "100", "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"},
      {"Edit_LimitVoice", "300", "Nieprawidłowa wartość: Limit połączeń „300” – od 0 do 255"},
      {"Edit_LimitVoice", "", "Nieprawidłowa wartość: Limit połączeń „” – od 0 do 255"},
  };
  Login();
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.field) + " \"" + test.text.toStdString() + '"');
    SetFieldText(Find<QLineEdit>(test.field), test.text);
    const QColor pinColour = Colour("Edit_pin");
    const std::size_t written = port.Written().size();
    services.boxes.clear();
    services.beeps = 0;

    QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
    EXPECT_EQ(services.BoxTexts(), QStringList{test.message});
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(port.Written().size(), written) << "nothing sent";
    EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
    EXPECT_EQ(Colour("Edit_pin"), pinColour);
    ExpectLoggedInAndPolling();

    Find<QAction>("Zapis1")->trigger();
    EXPECT_EQ(services.BoxTexts(), (QStringList{test.message, test.message}));
    EXPECT_TRUE(services.saveDialogs.empty()) << "the save stops before its dialog";

    SetFieldText(Find<QLineEdit>(test.field), "0");
  }
}

TEST_F(ConfigurationTransfer, NoTransferStartsWhileTheStatusRequestWaits) {
  Login();
  Silence();
  // The click arrives while the poll's status request waits for its reply.
  QTimer clicker;
  // The timer can fire during the wait because the wait keeps handling events. That is how a
  // second command could start inside one still in progress.
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (!port.Written().empty() && port.Written().back()[1] == 80) {
      clicker.stop();
      static_cast<QToolButton*>(Find("Icon_get"))->click();
    }
  });
  clicker.start(5);
  // With the controller silent, the unanswered status request ends in a logout, which marks the
  // end of the wait.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->session().LoggedIn(); }, 15000));
  // A timer still running means the click never happened, and the checks below would then pass
  // without proving anything.
  EXPECT_FALSE(clicker.isActive()) << "the status request was never sent";
  EXPECT_TRUE(ConfigurationRequestCodes().empty());
  EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
}

}  // namespace
}  // namespace kr4::testing
