#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <set>

#include "configuration_window.h"
#include "history_fixture.h"
#include "layout_shots.h"
#include "modal_script.h"
#include "platform/widgets/clickable_label.h"
#include "platform/widgets/spin_button.h"
#include "platform/widgets/text_colour.h"
#include "session/status_reply.h"
#include "shown_text_colour.h"
#include "ui/main_window/about_window.h"

namespace kr4::testing {
namespace {

// The contrast ratio of the Web Content Accessibility Guidelines, from the sRGB channels.
double Contrast(const QColor& first, const QColor& second) {
  const auto luminance = [](const QColor& colour) {
    const auto channel = [](double value) {
      return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
  };
  const double a = luminance(first);
  const double b = luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

constexpr double kReadable = 4.5;

// A dark desktop theme as it reaches Qt: light text on dark grounds in every role.
QPalette DarkPalette() {
  const QColor window(45, 45, 48);
  const QColor base(30, 30, 30);
  const QColor text(235, 235, 235);
  QPalette dark(window);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(90, 170, 255));
  return dark;
}

// A status reply: the temperature state in the flags byte, the voltages as little-endian words.
Bytes StatusPayload(TemperatureState temperature, std::uint16_t supply, std::uint16_t battery) {
  const auto low = [](std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); };
  const auto high = [](std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); };
  return {static_cast<std::uint8_t>(temperature),
          0,
          3,
          15,
          0,
          0,
          0x2C,
          0x01,
          low(supply),
          high(supply),
          low(battery),
          high(battery)};
}

// The main window built under a dark application palette, as on a dark desktop.
class DarkPaletteTest : public HistoryTest {
 protected:
  void SetUp() override {
    QApplication::setPalette(DarkPalette());
    HistoryTest::SetUp();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void TearDown() override {
    window.reset();
    QApplication::setPalette(lightPalette_);
  }

  void Receive(std::uint8_t type, const Bytes& payload) {
    window->line().link().Receive(BuildReplyFrame(type, payload));
  }

  // Every control of the window painted on a fixed ground: its text against that ground, and
  // for a drop-down list also the text of its closed box, drawn as a button.
  void ExpectFixedGroundsRead(const char* state) {
    SCOPED_TRACE(state);
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      if (!widget->autoFillBackground() || !widget->isVisibleTo(window.get())) continue;
      const QString name = widget->objectName();
      const QPalette& palette = widget->palette();
      if (name == "TextWersja" && ShownTextColour(widget) == QColor(128, 128, 128)) {
        // "KR-4 v ..." in grey marks a version not yet known, as a disabled text does; the
        // guidelines leave such text out, and it is as dim on a light desktop.
        continue;
      }
      const double ratio =
          Contrast(palette.color(widget->foregroundRole()), palette.color(widget->backgroundRole()));
      EXPECT_GE(ratio, kReadable) << name.toStdString() << " on "
                                  << palette.color(widget->backgroundRole()).name().toStdString();
      if (qobject_cast<const QComboBox*>(widget) != nullptr) {
        EXPECT_GE(Contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)), kReadable)
            << name.toStdString();
      }
      checked.insert(name);
    }
  }

  std::set<QString> checked;

 private:
  QPalette lightPalette_ = QApplication::palette();
};

TEST_F(DarkPaletteTest, EveryFixedColourFieldKeepsTextThatReadsOnItsColour) {
  ExpectFixedGroundsRead("at start");

  // Every field the operator edits turns red; the check boxes turn red as they take the focus.
  FillEveryParameter(*window);
  for (const char* name : {"BoxFiltrSMS", "VoiceBox"}) {
    Find(name)->setFocus(Qt::TabFocusReason);
  }
  ClickSpin(*window, "SpinButton4", true, 1);
  ExpectFixedGroundsRead("edited");

  // Logged in: the connection fields turn lime, the live status takes its colours.
  Login();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Text("AC230").isEmpty(); }, 10000));
  const struct {
    const char* state;
    TemperatureState temperature;
    std::uint16_t supply;
    std::uint16_t battery;
  } statuses[] = {
      {"low temperature, voltages low", TemperatureState::kLow, 0, 0},
      {"high temperature, voltages good", TemperatureState::kHigh, 250, 250},
      {"normal temperature", TemperatureState::kNormal, 250, 0},
  };
  for (const auto& status : statuses) {
    Receive(80, StatusPayload(status.temperature, status.supply, status.battery));
    ExpectFixedGroundsRead(status.state);
  }

  std::set<QString> everyField = {"Edit_status", "Edit_logon", "Combo_operator",
                                  "BoxFiltrSMS", "VoiceBox",   "Temp",
                                  "AC230",       "Udc",        "TextWersja"};
  for (const char* name : kConfigurationEdits) everyField.insert(name);
  for (const char* name : kTemperatureFields) everyField.insert(name);
  for (const QString& name : everyField) {
    EXPECT_TRUE(checked.count(name)) << name.toStdString() << " was never checked";
  }
}

TEST_F(DarkPaletteTest, TheHistoryViewKeepsItsWhitePageSoItsColoursRead) {
  // Cyclic record, no mains, mains back, high and low temperature.
  port.controller().SetHistory({Entry(0x43), Entry(0x73), Entry(0x83), Entry(0xB3), Entry(0xD3)});
  Login();
  Download();
  const QWidget* page = View()->viewport();
  const QColor ground = page->palette().color(page->backgroundRole());
  EXPECT_EQ(ground, QColor(Qt::white)) << "the page a light desktop shows, and the print";
  EXPECT_GE(Contrast(View()->palette().color(QPalette::Text), ground), kReadable) << "typed text";
  std::set<QString> colours;
  for (const ViewLine& line : ShownLines()) {
    if (line.colour.isValid()) colours.insert(line.colour.name());
  }
  EXPECT_TRUE(colours.count("#0000ff")) << "no blue line to look at";
  for (const char* readable : {"#000000", "#0000ff", "#008000"}) {
    EXPECT_TRUE(colours.count(readable)) << readable;
    EXPECT_GE(Contrast(QColor(readable), ground), kReadable) << readable;
  }
  // Some of everything the window shows: a red field, the blue low temperature, the lines.
  Receive(80, StatusPayload(TemperatureState::kLow, 250, 0));
  TypeInto(Find<QLineEdit>("Edit_IN1N"), "Brak zasilania 230V");
  SaveShotIfAsked(*window, "main-window-dark");
}

TEST_F(DarkPaletteTest, TheWebAddressInTheAboutWindowReads) {
  double ratio = 0;
  OnNextModalDialog<AboutWindow>([&](AboutWindow& about) {
    const QWidget* address = about.controls().Label1;
    ratio = Contrast(ShownTextColour(address), address->palette().color(address->backgroundRole()));
  });
  Find<QAction>("Oprogramie1")->trigger();
  EXPECT_GE(ratio, kReadable);
}

}  // namespace
}  // namespace kr4::testing
