#include "ui/session/port_chooser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <utility>

#include "platform/serial/serial_port.h"
#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "text/one_line_excerpt.h"
#include "ui/common/utf8_text.h"

namespace kr4 {

namespace {

// A port's name in a message: its start and end, the box no wider than a usual one.
constexpr std::size_t kShownPortNameLength = 60;

}  // namespace

PortChooser::PortChooser(Environment environment)
    : window_(environment.window),
      list_(environment.list),
      port_(environment.port),
      source_(environment.source),
      services_(environment.services),
      hook_(environment.hook),
      loggedIn_(std::move(environment.loggedIn)) {
  poll_.setInterval(kPollIntervalMs);
  connect(&poll_, &QTimer::timeout, this, [this] { hook_.Run(&poll_, [this] { PollSystemList(); }); });
}

QString PortChooser::ChosenPort() const { return list_.currentIndex() < 0 ? QString() : list_.currentText(); }

void PortChooser::Start() {
  lists_ = PortLists{};
  Refresh();
  poll_.start();
}

void PortChooser::Refresh() {
  // A list that cannot be read keeps the entries it had.
  std::vector<std::string> entries = lists_.portNames;
  EnumerateSerialPorts(source_, lists_, entries);
  ShowList(entries);
}

void PortChooser::PollSystemList() {
  PortLists found = lists_;
  std::vector<std::string> entries = lists_.portNames;
  EnumerateSerialPorts(source_, found, entries);
  if (found == lists_) {
    return;
  }
  // Entries that change under the operator's eyes would move the one about to be clicked;
  // the change is taken at the first poll after the list has closed.
  if (ListOpen()) {
    return;
  }
  lists_ = std::move(found);
  ShowList(entries);
}

void PortChooser::ShowList(const std::vector<std::string>& entries) {
  const QString shown = ChosenPort();
  list_.clear();
  for (const auto& entry : entries) {
    list_.addItem(QString::fromStdString(entry));
  }
  list_.setToolTip(FromUtf8(lists_.note));
  if (KeptForSession()) {
    return;
  }
  QString next = heldPort_;
  if (next.isEmpty()) {
    // The list's own choice: the port it chose before while that is there, else its first.
    next = Listed(shown) ? shown : (list_.count() > 0 ? list_.itemText(0) : QString());
  }
  if (next.isEmpty()) {
    list_.setCurrentIndex(-1);
    emit Updated();
    return;
  }
  ShowPortChosen(next);
  // Setting the name reopens an open port, so only a new name is set.
  if (port_.PortName() != next) {
    port_.SetPortName(next);
  }
  emit Updated();
}

void PortChooser::ChooseShownEntry() {
  if (KeptForSession()) {
    return;
  }
  if (list_.currentIndex() < 0) {
    return;
  }
  ChooseAsOperator(list_.currentText());
}

void PortChooser::ChooseStartPort(const QString& portName) {
  if (!ChooseListedPort(portName)) {
    // The name comes from the command line, of any length and with any characters.
    const QString shown = FromUtf8(OneLineExcerpt(portName.toStdString(), kShownPortNameLength));
    services_.ShowWarning(
        &window_, QStringLiteral("Portu %1 nie ma na liście portów.\nWybierz port z listy.").arg(shown));
  }
}

bool PortChooser::ChooseListedPort(const QString& portName) {
  if (!Listed(portName)) {
    return false;
  }
  if (!KeptForSession()) {
    ChooseAsOperator(portName);
  }
  return true;
}

bool PortChooser::KeptForSession() {
  if (!loggedIn_()) {
    return false;
  }
  // Nothing moves the session away from the controller that accepted the code.
  ShowPortChosen(port_.PortName());
  emit Updated();
  return true;
}

void PortChooser::HoldLostPort(const QString& portName) {
  heldPort_ = portName;
  Refresh();
}

void PortChooser::ChooseAsOperator(const QString& portName) {
  heldPort_ = portName;
  operatorChoice_ = portName;
  ShowPortChosen(portName);
  port_.SetPortName(portName);
  emit Updated();
}

void PortChooser::ShowPortChosen(const QString& portName) {
  int index = list_.findText(portName, Qt::MatchExactly);
  if (index < 0) {
    // A port the system does not list now (unplugged, or not yet back) stays in sight.
    list_.addItem(portName);
    index = list_.count() - 1;
    list_.setItemData(index, QStringLiteral("Port %1 jest teraz odłączony").arg(portName), Qt::ToolTipRole);
  }
  list_.setCurrentIndex(index);
}

bool PortChooser::Listed(const QString& portName) const {
  if (portName.isEmpty()) {
    return false;
  }
  return std::ranges::find(lists_.portNames, portName.toStdString()) != lists_.portNames.end();
}

bool PortChooser::ListOpen() const { return list_.view() != nullptr && list_.view()->isVisible(); }

}  // namespace kr4
