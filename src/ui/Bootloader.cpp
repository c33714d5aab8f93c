#include "ui/Bootloader.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "platform/clamped_gauge.h"
#include "ui/GSM.h"

namespace kr4 {

TFboot::TFboot(TMain& main) : QDialog(&main), main_(main), c_(BuildBootWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFboot"));
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { main_.RunGuarded(c_.Button1, [this] { Button1Click(); }); });
  connect(c_.ButtonStart, &QPushButton::clicked, this, [this] {
    main_.RunGuarded(c_.ButtonStart, [this] { ButtonStartClick(); });
    // A transfer ended by an error leaves the window open, unless a close was asked for.
    if (closeRequested_) {
      reject();
    }
  });
  main_.RunGuarded(this, [this] { FormCreate(); });
}

void TFboot::FormCreate() {
  c_.LabelNazwaPliku->clear();
  main_.link().SetPollEnabled(false);
}

void TFboot::Button1Click() {
  const FileDialogSetup setup{QString(), QString(), QStringLiteral("KR-4 firmware (*.kfw)"), QString()};
  const std::optional<QString> path = main_.services().ChooseOpenFile(this, setup);
  if (!path) {
    return;
  }
  image_.clear();
  c_.ButtonStart->setEnabled(false);
  c_.LabelNazwaPliku->setText(QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath()));
  if (!main_.LoadAndCheckFile(*path, kFirmwareMagic)) {
    return;
  }
  // A file that passes the check may still hold no data byte to send.
  if (!FirmwareImageSizeAcceptable(main_.FileImage().size())) {
    main_.services().ShowError(this, QString::fromUtf8(kWrongFormatMessage.data(),
                                                       static_cast<qsizetype>(kWrongFormatMessage.size())));
    return;
  }
  image_ = main_.FileImage();
  c_.ButtonStart->setEnabled(true);
}

void TFboot::ButtonStartClick() {
  if (image_.empty() || transferring_ || !main_.link().CanStartWaitedRequest()) {
    return;
  }
  transferring_ = true;
  SetChoiceEnabled(false);
  const auto endTransfer = [this] {
    transferring_ = false;
    SetChoiceEnabled(true);
  };
  try {
    FirmwareTransfer transfer(main_.link(), main_.linkHost(), *this);
    transfer.Run(image_);
  } catch (...) {
    endTransfer();
    throw;
  }
  endTransfer();
  accept();
}

void TFboot::SetChoiceEnabled(bool enabled) {
  c_.Button1->setEnabled(enabled);
  c_.ButtonStart->setEnabled(enabled && !image_.empty());
}

void TFboot::ShowWarningBox(const std::string& text) {
  main_.services().ShowWarning(this, QString::fromStdString(text));
}

void TFboot::ShowInfoBox(const std::string& text) {
  main_.services().ShowInformation(this, QString::fromStdString(text));
}

void TFboot::ShowProgressBar() { c_.BarBoot->show(); }

void TFboot::SetProgress(int percent) { c_.BarBoot->setPosition(percent); }

void TFboot::done(int result) {
  if (transferring_) {
    closeRequested_ = true;
    return;
  }
  closeRequested_ = false;
  QDialog::done(result);
  main_.RunGuarded(this, [this] { FormClose(); });
}

void TFboot::FormClose() {
  main_.ShowIdleControls();
  main_.MarkLoggedOut();
}

}  // namespace kr4
