#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "link/port_list.h"

class QComboBox;
class QWidget;

namespace kr4 {

class ExceptionHook;
class SerialPort;
class UiServices;

// The port list (ComCombo) and the port chosen in it. The system's list is read again every
// second, so adapters plugged in or out show without a press. The choice follows the
// operator: a port the operator chose, or the session's port when it was lost, stays chosen
// while it is gone and is chosen again when it comes back; only when no such port is held
// does the list choose its own first port.
class PortChooser : public QObject {
  Q_OBJECT

 public:
  struct Environment {
    QWidget& window;
    QComboBox& list;
    SerialPort& port;
    PortListSource& source;
    UiServices& services;
    ExceptionHook& hook;
    // While logged in, the session's port stays chosen whatever the list holds.
    std::function<bool()> loggedIn;
  };

  static constexpr int kPollIntervalMs = 1000;

  explicit PortChooser(Environment environment);

  // The ports and their device names from the last reading of the system's list.
  const PortLists& lists() const { return lists_; }
  // The port the operator chose in this run (in the list, in "Porty COM", on the command
  // line or remembered from the last run); empty while only the list chose. Only this one is
  // remembered as the last port.
  const QString& OperatorChoice() const { return operatorChoice_; }
  // The port the list shows chosen; empty when none is.
  QString ChosenPort() const;

  // At the window's start: reads the list and starts polling it.
  void Start();
  // Reads the system's list again and shows it: "COM ?" and "Odświerz".
  void Refresh();
  // The operator chose the entry the list shows.
  void ChooseShownEntry();
  // The port named on the command line, chosen as the operator would; a warning when the
  // list does not hold it.
  void ChooseStartPort(const QString& portName);
  // Chooses the port as the operator's when the list holds it (the remembered port, a line
  // of "Porty COM"); false, and nothing changes, when it does not.
  bool ChooseListedPort(const QString& portName);
  // The open port stopped working: it stays chosen while it is gone and is chosen again
  // when it comes back, so that "POŁĄCZ" opens it again.
  void HoldLostPort(const QString& portName);

 signals:
  // The list or its choice changed ("POŁĄCZ" needs a port chosen).
  void Updated();

 private:
  void PollSystemList();
  // Shows entries in the list and decides the choice (see the class comment).
  void ShowList(const std::vector<std::string>& entries);
  // Shows the port chosen in the list, adding it when the system does not list it.
  void ShowPortChosen(const QString& portName);
  void ChooseAsOperator(const QString& portName);
  // While logged in: shows the session's port chosen, whatever was asked; false otherwise.
  bool KeptForSession();
  bool Listed(const QString& portName) const;
  bool ListOpen() const;

  QWidget& window_;
  QComboBox& list_;
  SerialPort& port_;
  PortListSource& source_;
  UiServices& services_;
  ExceptionHook& hook_;
  std::function<bool()> loggedIn_;
  PortLists lists_;
  // The port the list keeps hold of: the operator's choice, or the port the session lost.
  QString heldPort_;
  QString operatorChoice_;
  QTimer poll_;
};

}  // namespace kr4
