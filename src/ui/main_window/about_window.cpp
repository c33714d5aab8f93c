/*
 * Builds the dialog's controls with BuildAboutWindowLayout and runs each of its two clicks inside
 * the exception hook, with the clicked control as the sender.
 */
#include "ui/main_window/about_window.h"

#include <QPushButton>

#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/clickable_label.h"
#include "settings.h"

namespace kr4 {

AboutWindow::AboutWindow(QWidget& parent, UiServices& services, ExceptionHook& hook)
    : QDialog(&parent), services_(services), c_(BuildAboutWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFInfo"));
  // The hook is captured by reference and not kept as a member, so it must outlive the dialog.
  connect(c_.Label1, &ClickableLabel::clicked, this,
          [this, &hook] { hook.Run(c_.Label1, [this] { OpenMakerWebsite(); }); });
  connect(c_.Button1, &QPushButton::clicked, this,
          [this, &hook] { hook.Run(c_.Button1, [this] { CloseWindow(); }); });
}

void AboutWindow::OpenMakerWebsite() { services_.OpenUrl(QString::fromUtf8(settings::kMakerWebAddress)); }

void AboutWindow::CloseWindow() { accept(); }

}  // namespace kr4
