/*
 * Turns the exception that ended a handler into what the operator hears. HandleException rethrows
 * it to sort it by type, and the order of the catches matters, since a base type placed first
 * would swallow the types derived from it. An ExchangeInterrupted shows nothing, and a PortError
 * goes to the callback when one is set.
 */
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
    services_.ShowError(dialogParent_, QStringLiteral("Nieprawidłowa wartość liczbowa") + TakeContext());
  } catch (const PortOpenError& failure) {
    services_.Beep();
    services_.ShowError(dialogParent_, QString::fromStdString(PortOpenFailureText(failure)) + TakeContext());
  } catch (const ExchangeInterrupted&) {
    // The port was lost or the window is closing: that has been told.
    TakeContext();
  } catch (const PortError& failure) {
    if (portFailed_) {
      portFailed_(failure.Fault());
    } else {
      services_.Beep();
      services_.ShowError(dialogParent_, QStringLiteral("Błąd portu COM: operację przerwano."));
    }
  } catch (const std::exception& failure) {
    services_.Beep();
    // The context is joined on after arg() has run, so a "%1" inside it stays as it is.
    services_.ShowError(dialogParent_, QStringLiteral("Operację przerwano z powodu błędu programu: %1")
                                               .arg(QString::fromLocal8Bit(failure.what())) +
                                           TakeContext());
  } catch (...) {
    services_.Beep();
    services_.ShowError(dialogParent_,
                        QStringLiteral("Operację przerwano z powodu nieznanego błędu programu.") + TakeContext());
  }
}

// An unset context_ counts as empty, and an empty context adds no stray line break to the message.
QString ExceptionHook::TakeContext() {
  const QString context = context_ ? context_() : QString();
  return context.isEmpty() ? context : QLatin1Char('\n') + context;
}

}  // namespace kr4
