// The port list follows the adapters plugged in and out without a press, and the port chosen
// in it follows the operator: kept while it is gone, chosen again when it is back, and the
// only one remembered for the next start.
#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextBlock>
#include <functional>

#include "main_window_fixture.h"
#include "platform/system/program_settings.h"
#include "ui/session/port_list_window.h"

namespace kr4::testing {
namespace {

using Ports = std::vector<PortListSource::Value>;

const PortListSource::Value kBuiltIn{"ttyS0", "/dev/ttyS0"};
const PortListSource::Value kAdapter{"ttyUSB0", "/dev/ttyUSB0"};
const PortListSource::Value kSecondAdapter{"ttyUSB1", "/dev/ttyUSB1"};

// The list is read every second or two; a change shows within a few such readings however
// loaded the machine is.
constexpr int kSeveralPolls = 8000;

class PortChoice : public MainWindowTest {
 protected:
  QComboBox* List() { return Find<QComboBox>("ComCombo"); }

  QStringList Entries() {
    QStringList entries;
    for (int i = 0; i < List()->count(); ++i) entries << List()->itemText(i);
    return entries;
  }

  // The entry of the port is marked as not there now.
  bool MarkedGone(const QString& portName) {
    const int index = List()->findText(portName);
    return index >= 0 && !List()->itemData(index, Qt::ToolTipRole).toString().isEmpty();
  }

  // The operator picks the entry in ComCombo.
  void Pick(const QString& portName) {
    const int index = List()->findText(portName);
    ASSERT_GE(index, 0) << portName.toStdString();
    List()->setCurrentIndex(index);
    emit List()->activated(index);
  }

  // A click on a line of one of the views of "Porty COM".
  void ClickLine(QPlainTextEdit* view, int line) {
    const QTextCursor cursor(view->document()->findBlockByNumber(line));
    ASSERT_TRUE(cursor.block().isValid()) << "no line " << line;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(cursor).center());
  }

  PortListWindow& PortyCom() { return window->portListWindow(); }

  // The chosen port, as the list shows it and as the serial port has it.
  void ExpectChosen(const QString& portName, const std::string& what) {
    EXPECT_EQ(List()->currentText().toStdString(), portName.toStdString()) << what;
    EXPECT_EQ(port.PortName().toStdString(), portName.toStdString()) << what;
  }
};

TEST_F(PortChoice, AdaptersPluggedInAndOutShowWithoutAPressAndTheListKeepsItsChoice) {
  ports.ports = Ports{kBuiltIn};
  CreateWindow();
  QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
  ASSERT_TRUE(PortyCom().isVisible());
  struct Step {
    const char* what;
    Ports listed;
    QStringList entries;
    QString chosen;  // empty: none
  };
  const Step steps[] = {
      {"an adapter plugged in", {kBuiltIn, kAdapter}, {"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyS0"},
      {"a second adapter plugged in",
       {kBuiltIn, kAdapter, kSecondAdapter},
       {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"},
       "/dev/ttyS0"},
      {"the list's own choice gone: its first port",
       {kAdapter, kSecondAdapter},
       {"/dev/ttyUSB0", "/dev/ttyUSB1"},
       "/dev/ttyUSB0"},
      {"every port gone", {}, {}, ""},
      {"an adapter back", {kSecondAdapter}, {"/dev/ttyUSB1"}, "/dev/ttyUSB1"},
  };
  for (const Step& step : steps) {
    ports.ports = step.listed;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Entries() == step.entries; }, kSeveralPolls))
        << step.what << ": " << Entries().join(", ").toStdString();
    EXPECT_EQ(List()->currentText().toStdString(), step.chosen.toStdString()) << step.what;
    if (!step.chosen.isEmpty()) {
      EXPECT_EQ(port.PortName().toStdString(), step.chosen.toStdString()) << step.what;
    }
    EXPECT_EQ(Find("Button_polacz")->isEnabled(), !step.chosen.isEmpty()) << step.what;
    EXPECT_EQ(PortyCom().controls().PortyCom->toPlainText(), step.entries.join('\n')) << step.what;
  }
  EXPECT_TRUE(services.boxes.empty());
}

// While the operator has the list open, its entries do not change under the pointer; the
// change shows once it has closed.
TEST_F(PortChoice, TheOpenListIsLeftAloneUntilItCloses) {
  ports.ports = Ports{kBuiltIn};
  CreateWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  List()->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return List()->view()->isVisible(); }, 2000));
  ports.ports = Ports{kBuiltIn, kAdapter};
  QTest::qWait(3 * 1000);
  EXPECT_EQ(Entries(), QStringList{"/dev/ttyS0"}) << "the open list changed";
  List()->hidePopup();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return Entries() == QStringList({"/dev/ttyS0", "/dev/ttyUSB0"});
      },
      kSeveralPolls));
}

// The operator's port unplugged stays chosen (and marked) instead of moving to another, also
// through "COM ?", and is chosen again when it is back; "POŁĄCZ" then opens it. As when the
// cable is lost during a session.
TEST_F(PortChoice, TheOperatorsPortStaysChosenWhileGoneAndIsChosenAgainWhenBack) {
  struct Case {
    const char* what;
    bool loggedIn;
  };
  for (const Case c : {Case{"unplugged while idle", false}, Case{"lost during a session", true}}) {
    ports.ports = Ports{kBuiltIn, kAdapter};
    services.boxes.clear();
    CreateWindow();
    Pick("/dev/ttyUSB0");
    if (c.loggedIn) {
      Login();
    }

    ports.ports = Ports{kBuiltIn};
    if (c.loggedIn) {
      port.SimulateLoss(PortFault::kGone);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !window->session().LoggedIn(); }, 2000)) << c.what;
      EXPECT_EQ(services.boxes.size(), 1U) << c.what << ": the loss is told";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return MarkedGone("/dev/ttyUSB0"); }, kSeveralPolls)) << c.what;
    ExpectChosen("/dev/ttyUSB0", c.what);
    QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
    ExpectChosen("/dev/ttyUSB0", std::string(c.what) + ", after COM ?");
    EXPECT_EQ(PortyCom().controls().PortyCom->toPlainText(), "/dev/ttyS0");
    EXPECT_TRUE(Find("Button_polacz")->isEnabled()) << c.what;
    PortyCom().close();

    ports.ports = Ports{kBuiltIn, kAdapter};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MarkedGone("/dev/ttyUSB0"); }, kSeveralPolls)) << c.what;
    ExpectChosen("/dev/ttyUSB0", std::string(c.what) + ", back");
    EXPECT_EQ(Entries(), QStringList({"/dev/ttyS0", "/dev/ttyUSB0"})) << c.what;
    Login();
    EXPECT_EQ(port.OpenedNames().back(), "/dev/ttyUSB0") << c.what;
    EXPECT_FALSE(port.OpenedNames().contains("/dev/ttyS0")) << c.what;
    QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
    port.Close();
  }
}

// "COM ?" shows the list with the chosen port's line marked; a click on a line, in either
// view, or the arrow keys choose its port, and "COM ?" again keeps that choice. The session's
// port stays chosen while logged in.
TEST_F(PortChoice, ALineOfTheComListChoosesItsPort) {
  ports.ports = Ports{kBuiltIn, kAdapter, kSecondAdapter};
  CreateWindow();
  QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
  const PortListWindowControls& list = PortyCom().controls();
  ASSERT_TRUE(PortyCom().isVisible());
  const auto markedLine = [](QPlainTextEdit* view) {
    const auto marks = view->extraSelections();
    return marks.size() == 1 ? marks.front().cursor.blockNumber() : -1;
  };
  EXPECT_EQ(markedLine(list.PortyCom), 0);

  struct Pick {
    const char* what;
    std::function<void()> pick;
    QString chosen;
    int line;
  };
  const Pick picks[] = {
      {"a click on the third port", [&] { ClickLine(list.PortyCom, 2); }, "/dev/ttyUSB1", 2},
      {"COM ? again", [&] { QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton); }, "/dev/ttyUSB1", 2},
      {"a click on the first device", [&] { ClickLine(list.DevCom, 0); }, "/dev/ttyS0", 0},
      {"the down arrow",
       [&] {
         list.PortyCom->setFocus();
         QTest::keyClick(list.PortyCom, Qt::Key_Down);
       },
       "/dev/ttyUSB0", 1},
  };
  for (const Pick& p : picks) {
    p.pick();
    ExpectChosen(p.chosen, p.what);
    EXPECT_EQ(markedLine(list.PortyCom), p.line) << p.what;
    EXPECT_EQ(markedLine(list.DevCom), p.line) << p.what;
    EXPECT_TRUE(Find("Button_polacz")->isEnabled()) << p.what;
  }

  Login();
  ClickLine(list.PortyCom, 0);
  ExpectChosen("/dev/ttyUSB0", "logged in");
  EXPECT_EQ(port.OpenedNames(), QStringList{"/dev/ttyUSB0"});
}

// Only a port the operator chose is remembered as the last port; a port the list chose on
// its own (at start, or after the chosen one went away) leaves the remembered one as it was.
TEST_F(PortChoice, OnlyAPortTheOperatorChoseIsRememberedAsTheLastPort) {
  const QString earlier = "/dev/ttyACM7";  // remembered from before, not plugged in now
  struct Case {
    const char* what;
    Ports listed;
    std::function<void()> act;
    QString remembered;
  };
  const Case cases[] = {
      {"the list's first port", {kBuiltIn, kAdapter}, [] {}, earlier},
      {"the list's own choice gone",
       {kBuiltIn, kAdapter},
       [&] {
         ports.ports = Ports{kAdapter};
         ASSERT_TRUE(
             QTest::qWaitFor([&] { return Entries() == QStringList{"/dev/ttyUSB0"}; }, kSeveralPolls));
       },
       earlier},
      {"picked in the list", {kBuiltIn, kAdapter}, [&] { Pick("/dev/ttyUSB0"); }, "/dev/ttyUSB0"},
      {"picked in Porty COM",
       {kBuiltIn, kAdapter},
       [&] {
         QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
         ClickLine(PortyCom().controls().PortyCom, 1);
       },
       "/dev/ttyUSB0"},
      {"named on the command line",
       {kBuiltIn, kAdapter},
       [&] { window->session().ports().ChooseStartPort("/dev/ttyUSB0"); },
       "/dev/ttyUSB0"},
      {"picked, then lost, then COM ?",
       {kBuiltIn, kAdapter},
       [&] {
         Pick("/dev/ttyUSB0");
         Login();
         ports.ports = Ports{kBuiltIn};
         port.SimulateLoss(PortFault::kGone);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !window->session().LoggedIn(); }, 2000));
         QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
       },
       "/dev/ttyUSB0"},
  };
  for (const Case& c : cases) {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "kr4", "kr4-configurator").clear();
    ProgramSettings().SetLastPort(earlier);
    ports.ports = c.listed;
    CreateWindow();
    c.act();
    ASSERT_TRUE(window->close()) << c.what;
    EXPECT_EQ(ProgramSettings().LastPort().toStdString(), c.remembered.toStdString()) << c.what;
    port.Close();
  }
}

}  // namespace
}  // namespace kr4::testing
