#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <memory>
#include <optional>

#include "link/port_list.h"
#include "platform/widgets/background_colour.h"
#include "scripted_services.h"
#include "simulated_port.h"
#include "ui/main_window/main_window.h"

namespace kr4::testing {

// A port list that the test fills.
class ListedPorts : public PortListSource {
 public:
  std::optional<std::vector<Value>> ports = std::vector<Value>{{"kr4-sim", "/dev/pts/90"}};

  bool OpenKey() override { return ports.has_value(); }
  Fetch FetchValue(unsigned index, std::size_t, std::size_t, Value& value) override {
    if (index >= ports->size()) return Fetch::kNoMoreItems;
    value = (*ports)[index];
    return Fetch::kOk;
  }
  void CloseKey() override {}
};

// The main window against the simulated controller, with scripted dialogs and a fixed clock.
class MainWindowTest : public ::testing::Test {
 protected:
  explicit MainWindowTest(const sim::ControllerOptions& options = {}) : port(options) {
    // Each test starts as the program's first run, also when the tests share a process.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "kr4", "kr4-configurator").clear();
  }

  void SetUp() override { CreateWindow(); }

  void CreateWindow() {
    window =
        std::make_unique<MainWindow>(MainWindow::Environment{port, ports, services, [this] { return now; }});
  }

  template <typename T = QWidget>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
  }

  // Clicks a control and lets the event loop run until the condition holds (or 10 s pass).
  template <typename Condition>
  bool ClickAndWait(const char* name, Condition condition) {
    QTest::mouseClick(Find(name), Qt::LeftButton);
    return QTest::qWaitFor(condition, 10000);
  }

  void Login() {
    QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().LoggedIn(); }, 10000));
  }

  QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
  QColor Colour(const char* name) { return Background(Find(name)); }

  SimulatedPort port;
  ListedPorts ports;
  ScriptedServices services;
  ClockTime now{2024, 3, 5, 7, 8, 9};
  std::unique_ptr<MainWindow> window;
};

}  // namespace kr4::testing
