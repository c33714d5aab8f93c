#include "ui/configuration/configuration_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "config/operator_table.h"
#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "platform/services/ui_services.h"
#include "platform/system/whole_file_writer.h"
#include "platform/widgets/field_filter.h"
#include "text/cp1250.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/configuration/differences_window.h"
#include "ui/configuration/temperature_settings.h"
#include "ui/main_window/main_window_layout.h"

namespace kr4 {

namespace {

// Checked by CheckFieldsToSend before, so every text has its bytes.
Bytes TextOf(const QLineEdit* field) { return Utf8ToCp1250(field->text().toStdString()).value(); }

void SetTextOf(QLineEdit* field, const Bytes& text) {
  SetFieldText(field, QString::fromStdString(Cp1250ToUtf8(text)));
}

// "Plik → Odczyt" and "Plik → Porównaj z plikiem…" open their files alike.
FileDialogSetup OpenDialog() {
  return {FileAccess::DialogFolder(QStringLiteral("c:\\")), QString(),
          QStringLiteral("KR-4 konfiguracja (*.kcf)"), QString()};
}

}  // namespace

ConfigurationFiles::ConfigurationFiles(QWidget& window, const MainWindowControls& controls,
                                       UiServices& services, FileAccess& files,
                                       TemperatureSettings& temperature)
    : window_(window), c_(controls), services_(services), files_(files), temperature_(temperature) {}

void ConfigurationFiles::SaveConfigurationFile() {
  if (!CheckFieldsToSend(window_, services_, true)) {
    return;
  }
  ConfigurationRecord record;
  record.accessPassword = TextOf(c_.Edit_haslo);
  record.simPin = TextOf(c_.Edit_pin);
  record.smsCentre = TextOf(c_.Edit_operator);
  record.telephones = {TextOf(c_.Edit_Tel1), TextOf(c_.Edit_Tel2), TextOf(c_.Edit_Tel3),
                       TextOf(c_.Edit_Tel4)};
  record.supplyLostText = TextOf(c_.Edit_IN1N);
  record.temperatureHighText = TextOf(c_.Edit_IN2N);
  record.supplyBackText = TextOf(c_.Edit_IN1A);
  record.temperatureLowText = TextOf(c_.Edit_IN2A);
  record.temperatureNormalText = TextOf(c_.Edit_IN3A);
  record.statusQueryWord = TextOf(c_.Edit_Out2zal);
  record.smsLimit = {static_cast<std::uint8_t>(NumberFieldValue(window_, "Edit_LimitSMS").value()),
                     c_.BoxFiltrSMS->isChecked()};
  record.callLimit = static_cast<std::uint8_t>(NumberFieldValue(window_, "Edit_LimitVoice").value());
  record.tempMinCode = temperature_.TempMinCode;
  record.tempMaxCode = temperature_.TempMaxCode;
  record.tempCorrectionCode = temperature_.TempCorrectionCode;
  record.logIntervalMinutes = static_cast<std::uint8_t>(NumberFieldValue(window_, "TempZapisz").value());
  record.batteryChargedText = TextOf(c_.Edit_IN4A);
  record.batteryDischargedText = TextOf(c_.Edit_IN4N);
  record.callOnTemperatureAlarm = c_.VoiceBox->isChecked();
  files_.SetFileImage(EncodeConfigurationFile(record));

  // The history save shares the dialog and leaves its filter and name in it.
  FileDialogSetup& saveDialog = files_.SaveDialog();
  saveDialog.defaultExtension = QStringLiteral("kcf");
  saveDialog.folder = FileAccess::DialogFolder(QStringLiteral("C:"));
  const std::optional<QString> path =
      files_.ChooseSaveFile(&window_, QStringLiteral("configurationSave"), saveDialog);
  if (!path) {
    return;
  }
  // The file holds the access code and the SIM PIN, so only its owner may read it.
  if (files_.ReportWrite(
          WriteWholeFile(*path, files_.FileImage(), QFileDevice::ReadOwner | QFileDevice::WriteOwner),
          *path) &&
      fileUsed_) {
    fileUsed_(*path);
  }
}

void ConfigurationFiles::LoadConfigurationFile() {
  if (const std::optional<QString> path =
          files_.ChooseOpenFile(&window_, QStringLiteral("configurationOpen"), OpenDialog())) {
    LoadFile(*path);
  }
}

void ConfigurationFiles::LoadFile(const QString& path) {
  if (!files_.LoadAndCheckFile(path, kConfigurationMagic)) {
    return;
  }
  // A file cut short is refused whole: no field changes.
  const std::optional<ConfigurationRecord> record = DecodeConfigurationFile(files_.FileImage());
  if (!record) {
    services_.ShowError(&window_, QString::fromUtf8(kWrongFormatMessage.data(),
                                                    static_cast<qsizetype>(kWrongFormatMessage.size())));
    return;
  }
  if (mayReplace_ && !mayReplace_()) {
    return;
  }
  const ParameterValues before = WindowParameterValues(window_, temperature_);
  // Through the fields' own setters, so each field whose text changes is marked edited.
  SetTextOf(c_.Edit_haslo, record->accessPassword);
  SetTextOf(c_.Edit_pin, record->simPin);
  SetTextOf(c_.Edit_operator, record->smsCentre);
  c_.Combo_operator->setCurrentIndex(OperatorIndexForNumber(c_.Edit_operator->text().toStdString()));
  SetTextOf(c_.Edit_Tel1, record->telephones[0]);
  SetTextOf(c_.Edit_Tel2, record->telephones[1]);
  SetTextOf(c_.Edit_Tel3, record->telephones[2]);
  SetTextOf(c_.Edit_Tel4, record->telephones[3]);
  SetTextOf(c_.Edit_IN1N, record->supplyLostText);
  SetTextOf(c_.Edit_IN2N, record->temperatureHighText);
  SetTextOf(c_.Edit_IN1A, record->supplyBackText);
  SetTextOf(c_.Edit_IN2A, record->temperatureLowText);
  SetTextOf(c_.Edit_IN3A, record->temperatureNormalText);
  SetTextOf(c_.Edit_Out2zal, record->statusQueryWord);
  c_.BoxFiltrSMS->setChecked(record->smsLimit.filter);
  SetFieldText(c_.Edit_LimitSMS, QString::number(record->smsLimit.limit));
  SetFieldText(c_.Edit_LimitVoice, QString::number(record->callLimit));
  temperature_.TempMinCode = record->tempMinCode;
  temperature_.ShowTempMin();
  temperature_.TempMaxCode = record->tempMaxCode;
  temperature_.ShowTempMax();
  temperature_.TempCorrectionCode = record->tempCorrectionCode;
  temperature_.ShowTempCorrection();
  c_.TempZapisz->setText(QString::number(record->logIntervalMinutes));
  SetTextOf(c_.Edit_IN4A, record->batteryChargedText);
  SetTextOf(c_.Edit_IN4N, record->batteryDischargedText);
  c_.VoiceBox->setChecked(record->callOnTemperatureAlarm);
  if (loaded_) {
    loaded_(before);
  }
  if (fileUsed_) {
    fileUsed_(path);
  }
  services_.Beep();
  services_.ShowInformation(&window_, QStringLiteral("Odczytano plik konfiguracji"));
}

void ConfigurationFiles::CompareWithFile() {
  const std::optional<QString> path =
      files_.ChooseOpenFile(&window_, QStringLiteral("configurationOpen"), OpenDialog());
  if (!path || !files_.LoadAndCheckFile(*path, kConfigurationMagic)) {
    return;
  }
  const std::optional<ConfigurationRecord> record = DecodeConfigurationFile(files_.FileImage());
  if (!record) {
    services_.ShowError(&window_, FromUtf8(kWrongFormatMessage));
    return;
  }
  std::vector<ValueDifference> differences;
  // Loading the file would set the access code too, so it is compared as well.
  const QString windowCode = c_.Edit_haslo->text();
  const QString fileCode = QString::fromStdString(Cp1250ToUtf8(record->accessPassword));
  if (windowCode != fileCode) {
    differences.push_back({0, "Hasło dostępu", windowCode.toStdString(), fileCode.toStdString()});
  }
  const std::vector<ValueDifference> parameters =
      CompareParameterValues(WindowParameterValues(window_, temperature_), ValuesOfRecord(*record));
  differences.insert(differences.end(), parameters.begin(), parameters.end());
  DifferencesWindow window(window_,
                           FileComparisonContent(QFileInfo(*path).fileName(), std::move(differences)));
  services_.RunDialog(window);
}

}  // namespace kr4
