#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "history_fixture.h"
#include "modal_script.h"
#include "ui/session/new_password_window.h"

namespace kr4::testing {
namespace {

// The controls that choose the line: while a session or an activity holds the window, none
// may be offered, or the poll and the writes move to a controller that never logged in.
const std::vector<std::string> kLineChoice = {"Button_polacz", "ComCombo", "ButtonCOM", "Edit_haslo"};

// Samples the line controls at every pass of the event loop while an activity runs; the
// system's port list changes meanwhile and is read again, as its one-second poll would.
class LineControlWatch {
 public:
  LineControlWatch(std::function<bool(const std::string&)> enabled, std::function<void()> listChanges,
                   std::vector<std::string> watched)
      : enabled_(std::move(enabled)), listChanges_(std::move(listChanges)), watched_(std::move(watched)) {
    timer_.callOnTimeout([this] {
      if (samples_++ == 1) {
        listChanges_();
      }
      for (const std::string& name : watched_) {
        if (enabled_(name)) {
          seenEnabled_.insert(name);
        }
      }
    });
    timer_.start(0);
  }

  // The controls seen enabled at least once.
  std::set<std::string> Stop() {
    timer_.stop();
    EXPECT_GT(samples_, 2) << "the activity never let the window run";
    return seenEnabled_;
  }

 private:
  std::function<bool(const std::string&)> enabled_;
  std::function<void()> listChanges_;
  std::vector<std::string> watched_;
  QTimer timer_;
  int samples_ = 0;
  std::set<std::string> seenEnabled_;
};

class WindowStateDuringActivities : public HistoryTest {
 protected:
  LineControlWatch Watch(std::vector<std::string> watched) {
    return LineControlWatch([this](const std::string& name) { return Find(name.c_str())->isEnabled(); },
                            [this] {
                              ports.ports->push_back({"usb-adapter", "/dev/ttyUSB7"});
                              window->session().ports().Refresh();
                            },
                            std::move(watched));
  }
};

TEST_F(WindowStateDuringActivities, ReadingAndWritingOfferNoOtherLineAndNoLogout) {
  Login();
  std::vector<std::string> watched = kLineChoice;
  watched.push_back("Button_rozlacz");
  {
    LineControlWatch watch = Watch(watched);
    QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
    EXPECT_EQ(watch.Stop(), std::set<std::string>{}) << "during the read";
  }
  ASSERT_TRUE(window->session().LoggedIn());
  {
    Find<QLineEdit>("Edit_Tel2")->clear();
    QTest::keyClicks(Find("Edit_Tel2"), "5");
    LineControlWatch watch = Watch(watched);
    QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);  // "Zapisz" is the default button
    EXPECT_EQ(watch.Stop(), std::set<std::string>{}) << "during the write and its read-back";
  }
  EXPECT_EQ(port.controller().ParameterValue(10), AsciiBytes("5"));
  // Afterwards the session's own look, with the port list still under the session.
  EXPECT_TRUE(Find("Icon_put")->isEnabled());
  EXPECT_TRUE(Find("Button_rozlacz")->isEnabled());
  EXPECT_FALSE(Find("ComCombo")->isEnabled());
  EXPECT_TRUE(window->session().PollEnabled());
}

TEST_F(WindowStateDuringActivities, TheDownloadAndThePasswordWindowKeepThePortUnderTheSession) {
  port.controller().SetHistory(std::vector<sim::HistoryEntry>(40, Entry(0x43)));
  Login();
  {
    LineControlWatch watch = Watch(kLineChoice);
    Download();
    EXPECT_EQ(watch.Stop(), std::set<std::string>{}) << "during the download";
  }
  EXPECT_TRUE(Find("ButtonPobierz")->isEnabled());
  EXPECT_FALSE(Find("ButtonSTOP")->isEnabled());

  std::set<std::string> enabledUnderTheWindow;
  OnNextModalDialog<NewPasswordWindow>([&](NewPasswordWindow&) {
    std::vector<std::string> watched = kLineChoice;
    watched.insert(watched.end(), {"Button_rozlacz", "Icon_put", "ButtonKasuj"});
    LineControlWatch watch = Watch(watched);
    QTest::qWait(50);
    enabledUnderTheWindow = watch.Stop();
  });
  QTest::mouseClick(Find("Button_zmiana_hasla"), Qt::LeftButton);
  EXPECT_EQ(enabledUnderTheWindow, std::set<std::string>{});
  EXPECT_TRUE(Find("Icon_put")->isEnabled());
  EXPECT_TRUE(window->session().PollEnabled());
}

}  // namespace
}  // namespace kr4::testing
