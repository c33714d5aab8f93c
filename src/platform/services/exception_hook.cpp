#include "platform/services/exception_hook.h"

#include <QString>

#include "config/conversion_error.h"
#include "link/port_error.h"
#include "platform/services/ui_services.h"
#include "session/port_fault_text.h"

namespace kr4 {

void ExceptionHook::HandleException(QObject* /*sender*/, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ConversionError&) {
    services_.Beep();
    services_.ShowError(dialogParent_, QStringLiteral("Nieprawidłowa wartość liczbowa"));
  } catch (const PortOpenError& failure) {
    services_.Beep();
    services_.ShowError(dialogParent_, QString::fromStdString(PortOpenFailureText(failure)));
  } catch (const ExchangeInterrupted&) {
    // The port was lost or the window is closing: that has been told.
  } catch (const PortError&) {
    if (portFailed_) {
      portFailed_();
    } else {
      services_.Beep();
      services_.ShowError(dialogParent_, QStringLiteral("Błąd portu COM: operację przerwano."));
    }
  } catch (const std::exception& failure) {
    services_.Beep();
    services_.ShowError(dialogParent_, QStringLiteral("Operację przerwano z powodu błędu programu: %1")
                                           .arg(QString::fromLocal8Bit(failure.what())));
  } catch (...) {
    services_.Beep();
    services_.ShowError(dialogParent_, QStringLiteral("Operację przerwano z powodu nieznanego błędu programu."));
  }
}

}  // namespace kr4
