#include "session/port_fault_text.h"

namespace kr4 {

std::string PortOpenFailureText(const PortOpenError& error) {
  std::string text = "Port COM niedostępny";
  const std::string& port = error.PortName();
  switch (error.Fault()) {
    case PortFault::kGone:
      text += "\nPort " + port + " nie istnieje lub został odłączony.";
      break;
    case PortFault::kBusy:
      text += "\nPort " + port + " jest zajęty przez " +
              (error.Detail().empty() ? "inny program" : "program " + error.Detail()) + ".";
      break;
    case PortFault::kNoPermission:
      text += "\nBrak uprawnień do portu " + port + ".";
      if (!error.Detail().empty()) {
        text += " Użytkownik musi należeć do grupy " + error.Detail() +
                " (zmiana działa po ponownym zalogowaniu do systemu).";
      }
      break;
    case PortFault::kOther:
      break;
  }
  return text;
}

std::string PortLostText(PortFault fault, const std::string& portName) {
  std::string text = "Utracono połączenie z KR-4: ";
  switch (fault) {
    case PortFault::kGone:
      text += "port " + portName + " zniknął (odłączony przewód lub adapter).";
      break;
    case PortFault::kBusy:
      text += "port " + portName + " przejął inny program.";
      break;
    case PortFault::kNoPermission:
      text += "odebrano uprawnienia do portu " + portName + ".";
      break;
    // The lead ends in a colon here, so even an unspecified fault needs words after it.
    case PortFault::kOther:
      text += "błąd portu " + portName + ".";
      break;
  }
  return text + "\nPort zamknięto. Po ponownym podłączeniu naciśnij POŁĄCZ.";
}

}  // namespace kr4
