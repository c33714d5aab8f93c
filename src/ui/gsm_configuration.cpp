#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "config/number_field.h"
#include "config/operator_table.h"
#include "config/parameter_encoding.h"
#include "config/parameter_table.h"
#include "files/cp1250.h"
#include "platform/background_colour.h"
#include "platform/field_filter.h"
#include "ui/GSM.h"
#include "ui/configuration_fields.h"
#include "ui/field_colours.h"
#include "ui/utf8_text.h"

namespace kr4 {

void TMain::GiveFieldsStartColours() {
  // Every text and number field starts in its confirmed colour; the check boxes keep their
  // default colour and the temperature fields are coloured once their codes are shown.
  for (const Parameter& parameter : ParameterTable()) {
    QLineEdit* field = ConfigurationEdit(*this, parameter.control);
    if (field != nullptr && !field->isReadOnly()) {
      SetBackground(field, ToQColor(parameter.confirmedColour));
    }
  }
  SetBackground(c_.Combo_operator, field_colour::kPaleYellow);
}

void TMain::ConnectConfigurationHandlers() {
  Bind(c_.Icon_get, &TMain::SpeedButton3Click);
  Bind(c_.Icon_put, &TMain::Icon_putClick);
  Bind(c_.Pobierz1, &TMain::Pobierz1Click);
  Bind(c_.Zapisz1, &TMain::Zapisz1Click);
  Bind(c_.Zapis1, &TMain::Zapis1Click);
  Bind(c_.Odczyt1, &TMain::Odczyt1Click);
  ConnectFieldEditors();
  ConnectTemperatureHandlers();
}

std::function<void()> TMain::Guarded(QObject* sender, void (TMain::*handler)()) {
  return [this, sender, handler] { RunGuarded(sender, [this, handler] { (this->*handler)(); }); };
}

void TMain::ApplyParameterReply(std::uint8_t type, const Bytes& payload) {
  const Parameter* parameter = ParameterForReadCode(type);
  if (parameter == nullptr) {
    return;
  }
  // A payload too short for its row is ignored; none is read past its end.
  switch (parameter->kind) {
    case ParameterKind::kText:
      SetFieldText(ConfigurationEdit(*this, parameter->control),
                   QString::fromStdString(DecodeTextReply(payload)));
      if (parameter->control == "Edit_operator") {
        c_.Combo_operator->setCurrentIndex(OperatorIndexForReply(payload));
      }
      break;
    case ParameterKind::kSmsLimit: {
      const std::optional<SmsLimit> value = DecodeSmsLimitReply(payload);
      if (!value) {
        return;
      }
      c_.BoxFiltrSMS->setChecked(value->filter);
      SetFieldText(c_.Edit_LimitSMS, QString::number(value->limit));
      break;
    }
    case ParameterKind::kTempThresholds: {
      const std::optional<TempThresholdCodes> codes = DecodeTempThresholdsReply(payload);
      if (!codes) {
        return;
      }
      TempMinCode = codes->minCode;
      ShowTempMin();
      TempMaxCode = codes->maxCode;
      ShowTempMax();
      break;
    }
    case ParameterKind::kTempCorrection: {
      const std::optional<std::uint8_t> code = DecodeByteReply(payload);
      if (!code) {
        return;
      }
      TempCorrectionCode = *code;
      ShowTempCorrection();
      break;
    }
    case ParameterKind::kNumberByte: {
      const std::optional<std::uint8_t> value = DecodeByteReply(payload);
      if (!value) {
        return;
      }
      SetFieldText(ConfigurationEdit(*this, parameter->control), QString::number(*value));
      break;
    }
    case ParameterKind::kFlag: {
      const std::optional<bool> ticked = DecodeFlagReply(payload);
      if (!ticked) {
        return;
      }
      c_.VoiceBox->setChecked(*ticked);
      break;
    }
  }
  // Setting a text has marked its field edited; the reply confirms it.
  ShowConfirmed(*this, *parameter, Confirmation::kAfterRead);
}

bool TMain::CheckFieldsToSend(bool withAccessCode) {
  for (const NumberFieldRule& rule : kNumberFieldRules) {
    if (!NumberFieldValue(*this, rule.control)) {
      RefuseField(rule.label);
      return false;
    }
  }
  // The filters keep what the operator enters within Windows-1250, but a text that came
  // from the controller or a file may hold a character of an undefined byte.
  for (const Parameter& parameter : ParameterTable()) {
    if (parameter.kind == ParameterKind::kText &&
        !EncodeTextPayload(ConfigurationEdit(*this, parameter.control)->text().toStdString())) {
      RefuseField(parameter.label);
      return false;
    }
  }
  if (withAccessCode && !Utf8ToCp1250(c_.Edit_haslo->text().toStdString())) {
    RefuseField(c_.Label_haslo->text().toStdString());
    return false;
  }
  return true;
}

void TMain::RefuseField(std::string_view label) {
  services_.Beep();
  services_.ShowError(this, FromUtf8(InvalidValueMessage(label)));
}

}  // namespace kr4
