#include "ui/Info.h"

#include <QPushButton>

#include "platform/clickable_label.h"
#include "settings.h"
#include "ui/GSM.h"

namespace kr4 {

TFInfo::TFInfo(TMain& main) : QDialog(&main), main_(main), c_(BuildAboutWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFInfo"));
  connect(c_.Label1, &ClickableLabel::clicked, this,
          [this] { main_.RunGuarded(c_.Label1, [this] { Label1Click(); }); });
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { main_.RunGuarded(c_.Button1, [this] { Button1Click(); }); });
}

void TFInfo::Label1Click() { main_.services().OpenUrl(QString::fromUtf8(settings::kMakerWebAddress)); }

void TFInfo::Button1Click() { accept(); }

}  // namespace kr4
