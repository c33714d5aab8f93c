#include "platform/services/exception_hook.h"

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
  } catch (...) {
    // Every other failure (a write to a closed port, a file error) ends its handler silently.
  }
}

}  // namespace kr4
