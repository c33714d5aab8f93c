#include "ui/configuration/configuration_files.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "config/operator_table.h"
#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "operations/configuration_source.h"
#include "platform/services/ui_services.h"
#include "platform/host/whole_file_writer.h"
#include "platform/widgets/field_filter.h"
#include "text/cp1250.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_controls.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/configuration/differences_window.h"
#include "ui/configuration/temperature_settings.h"

namespace kr4 {

namespace {

// Checked by PayloadsToSend before, so the text has its bytes.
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

ConfigurationFiles::ConfigurationFiles(QWidget& window, const ConfigurationControls& controls,
                                       UiServices& services, FileAccess& files,
                                       TemperatureSettings& temperature)
    : window_(window), c_(controls), services_(services), files_(files), temperature_(temperature) {}

void ConfigurationFiles::SaveConfigurationFile() {
  const std::optional<ParameterValues> values =
      PayloadsToSend(window_, services_, temperature_, Carrier::kFile);
  if (!values) {
    return;
  }
  // Checked: every value is known and of its row's size, the access code digits.
  files_.SetFileImage(EncodeConfigurationFile(RecordOfValues(*values, TextOf(c_.Edit_haslo)).value()));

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
  if (!files_.ReadFileImage(path)) {
    return;
  }
  // Checked as kr4ctl checks a file; a file refused is refused whole: no field changes.
  const FileConfigurationResult loaded = ConfigurationOfFileImage(files_.FileImage());
  if (!loaded.configuration) {
    ShowRefusal(loaded);
    return;
  }
  const FileConfiguration& configuration = *loaded.configuration;
  if (mayReplace_ && !mayReplace_()) {
    return;
  }
  const ParameterValues before = WindowParameterValues(window_, temperature_);
  // Through the fields' own setters, so each field whose text changes is marked edited.
  SetTextOf(c_.Edit_haslo, configuration.accessCode);
  for (const Parameter& parameter : ParameterTable()) {
    ShowPayload(window_, temperature_, parameter, *configuration.values[IndexOf(parameter)]);
  }
  c_.Combo_operator->setCurrentIndex(OperatorIndexForNumber(c_.Edit_operator->text().toStdString()));
  if (loaded_) {
    loaded_(before);
  }
  if (fileUsed_) {
    fileUsed_(path);
  }
  services_.Beep();
  services_.ShowInformation(&window_, QStringLiteral("Odczytano plik konfiguracji"));
}

void ConfigurationFiles::ShowRefusal(const FileConfigurationResult& refused) {
  switch (refused.refusalKind) {
    case FileRefusal::kWrongFormat:
    case FileRefusal::kCutShort:
      break;
    // A damaged file and a value typing refuses beep before their box; another format, the box alone.
    case FileRefusal::kWrongChecksum:
    case FileRefusal::kValue:
    case FileRefusal::kAccessCode:
      services_.Beep();
      break;
  }
  services_.ShowError(&window_, FromUtf8(refused.refusal));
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
  // Loading the file would set the access code too, so it is compared as well; a secret,
  // it is said to differ without showing either code.
  const QString windowCode = c_.Edit_haslo->text();
  const QString fileCode = QString::fromStdString(Cp1250ToUtf8(record->accessPassword));
  if (windowCode != fileCode) {
    differences.push_back({0, "Hasło dostępu", kHiddenValueText, kHiddenValueText});
  }
  const std::vector<ValueDifference> parameters =
      CompareParameterValues(WindowParameterValues(window_, temperature_), ValuesOfRecord(*record));
  differences.insert(differences.end(), parameters.begin(), parameters.end());
  DifferencesWindow window(window_,
                           FileComparisonContent(QFileInfo(*path).fileName(), std::move(differences)));
  services_.RunDialog(window);
}

}  // namespace kr4
