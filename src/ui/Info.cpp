/*
 * Connects the dialog's two clickable controls to their actions through the exception hook: the
 * label opens a web address with the UI services, and the button closes the dialog as accepted.
 */
#include "ui/Info.h"

#include <QPushButton>

#include "platform/clickable_label.h"
#include "platform/exception_hook.h"
#include "platform/ui_services.h"
#include "settings.h"

namespace kr4 {

TFInfo::TFInfo(QWidget& parent, UiServices& services, ExceptionHook& hook)
    : QDialog(&parent), services_(services), c_(BuildAboutWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFInfo"));
  // The lambdas keep a reference to the hook, so it must outlive the dialog.
  connect(c_.Label1, &ClickableLabel::clicked, this,
          [this, &hook] { hook.Run(c_.Label1, [this] { Label1Click(); }); });
  connect(c_.Button1, &QPushButton::clicked, this,
          [this, &hook] { hook.Run(c_.Button1, [this] { Button1Click(); }); });
}

void TFInfo::Label1Click() { services_.OpenUrl(QString::fromUtf8(settings::kMakerWebAddress)); }

void TFInfo::Button1Click() { accept(); }

}  // namespace kr4
