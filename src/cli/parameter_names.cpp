#include "cli/parameter_names.h"

#include <algorithm>
#include <array>

#include "config/field_checks.h"
#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "config/sms_limit.h"
#include "config/temperature_codes.h"
#include "text/polish_count.h"

namespace kr4 {

namespace {

using Part = SettingPart;

constexpr std::array kNames{
    SettingName{"pin", 1, Part::kWhole, "PIN karty SIM"},
    SettingName{"sms-centre", 2, Part::kWhole, "numer centrum SMS"},
    SettingName{"tel1", 3, Part::kWhole, "telefon nr 1"},
    SettingName{"tel2", 4, Part::kWhole, "telefon nr 2"},
    SettingName{"tel3", 5, Part::kWhole, "telefon nr 3"},
    SettingName{"tel4", 6, Part::kWhole, "telefon nr 4"},
    SettingName{"sms-supply-lost", 7, Part::kWhole, "SMS: brak zasilania 230V"},
    SettingName{"sms-temp-high", 8, Part::kWhole, "SMS: wysoka temperatura"},
    SettingName{"sms-supply-back", 9, Part::kWhole, "SMS: powrót zasilania 230V"},
    SettingName{"sms-temp-low", 10, Part::kWhole, "SMS: niska temperatura"},
    SettingName{"sms-temp-normal", 11, Part::kWhole, "SMS: temperatura w normie"},
    SettingName{"status-query", 12, Part::kWhole, "słowo zapytania o stan"},
    SettingName{"limit-sms", 13, Part::kSmsLimit, "dzienny limit SMS"},
    SettingName{"sms-filter", 13, Part::kSmsFilter, "filtr SMS w dni robocze 7-18: tak/nie"},
    SettingName{"temp-min", 14, Part::kTempMin, "próg niskiej temperatury, °C, -128..+127"},
    SettingName{"temp-max", 14, Part::kTempMax, "próg wysokiej temperatury, °C, -128..+127"},
    SettingName{"temp-correction", 15, Part::kWhole, "korekta temperatury, °C co 0,25, -31,50..+31,75"},
    SettingName{"log-interval", 16, Part::kWhole, "zapis temperatury co tyle minut"},
    SettingName{"sms-battery-low", 17, Part::kWhole, "SMS: akumulator rozładowany"},
    SettingName{"sms-battery-charged", 18, Part::kWhole, "SMS: akumulator naładowany"},
    SettingName{"call-on-temp-alarm", 19, Part::kWhole, "dzwoń na alarm temperatury: tak/nie"},
    SettingName{"limit-calls", 20, Part::kWhole, "dzienny limit połączeń"},
};

std::optional<bool> ParseFlag(std::string_view text) {
  if (text == "tak" || text == "1") {
    return true;
  }
  if (text == "nie" || text == "0") {
    return false;
  }
  return std::nullopt;
}

// Whole degrees with an optional sign: "-5", "+30", "4".
std::optional<int> ParseDegrees(std::string_view text, int min, int max) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  const std::optional<int> magnitude = ParseNumberField(text, 0, std::max(-min, max));
  if (!magnitude) {
    return std::nullopt;
  }
  const int degrees = negative ? -*magnitude : *magnitude;
  if (degrees < min || degrees > max) {
    return std::nullopt;
  }
  return degrees;
}

// The correction's code: bit 7 the sign, bits 0-6 quarter degrees. "-0,25" gives 0x81.
std::optional<std::uint8_t> ParseCorrection(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  const std::size_t separator = text.find_first_of(",.");
  const std::string_view whole = text.substr(0, separator);
  std::string fraction(separator == std::string_view::npos ? "" : text.substr(separator + 1));
  if (fraction.size() > 2) {
    return std::nullopt;
  }
  fraction.resize(2, '0');
  const std::optional<int> degrees = ParseNumberField(whole, 0, 31);
  const std::optional<int> hundredths = ParseNumberField(fraction, 0, 99);
  if (!degrees || !hundredths || *hundredths % 25 != 0) {
    return std::nullopt;
  }
  const int quarters = *degrees * 4 + *hundredths / 25;
  if (!negative || quarters == 0) {
    return quarters <= 127 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(quarters)) : std::nullopt;
  }
  return quarters <= 126 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(0x80 | quarters)) : std::nullopt;
}

// The new payload, or nothing when the text is no value of the named part.
std::optional<Bytes> SetPart(const SettingName& name, const Parameter& parameter, const Bytes& current,
                             std::string_view text) {
  switch (name.part) {
    case Part::kSmsLimit:
    case Part::kSmsFilter: {
      SmsLimit limit = DecodeSmsLimitByte(current.empty() ? 0 : current.front());
      if (name.part == Part::kSmsLimit) {
        const std::optional<int> number = ParseNumberField(text, parameter.range.min, parameter.range.max);
        if (!number) {
          return std::nullopt;
        }
        limit.limit = static_cast<std::uint8_t>(*number);
      } else {
        const std::optional<bool> filter = ParseFlag(text);
        if (!filter) {
          return std::nullopt;
        }
        limit.filter = *filter;
      }
      return EncodeSmsLimitPayload(limit);
    }
    case Part::kTempMin:
    case Part::kTempMax: {
      const std::optional<int> degrees = ParseDegrees(text, -128, 127);
      if (!degrees || current.size() < 2) {
        return std::nullopt;
      }
      const auto code = static_cast<std::uint8_t>(*degrees + 128);
      return name.part == Part::kTempMin ? EncodeTempThresholdsPayload(code, current[1])
                                         : EncodeTempThresholdsPayload(current[0], code);
    }
    case Part::kWhole:
      break;
  }
  switch (parameter.kind) {
    case ParameterKind::kText:
      return EncodeTextPayload(text);
    case ParameterKind::kTempCorrection: {
      const std::optional<std::uint8_t> code = ParseCorrection(text);
      return code ? std::optional<Bytes>(EncodeBytePayload(*code)) : std::nullopt;
    }
    case ParameterKind::kNumberByte: {
      const std::optional<int> number = ParseNumberField(text, parameter.range.min, parameter.range.max);
      return number ? std::optional<Bytes>(EncodeBytePayload(static_cast<std::uint8_t>(*number))) : std::nullopt;
    }
    case ParameterKind::kFlag: {
      const std::optional<bool> flag = ParseFlag(text);
      return flag ? std::optional<Bytes>(EncodeFlagPayload(*flag)) : std::nullopt;
    }
    case ParameterKind::kSmsLimit:
    case ParameterKind::kTempThresholds:
      break;
  }
  return std::nullopt;
}

// Why the text is no value of the named part, by the syntax of its own kind.
std::string RefusalOfUnreadText(const SettingName& name, const Parameter& parameter, std::string_view text) {
  switch (name.part) {
    case Part::kSmsFilter:
      return InvalidValueMessage(parameter.label, text, "tak lub nie");
    case Part::kTempMin:
    case Part::kTempMax:
      return InvalidValueMessage(parameter.label, text, "od -128 do +127");
    case Part::kSmsLimit:
    case Part::kWhole:
      break;
  }
  switch (parameter.kind) {
    case ParameterKind::kFlag:
      return InvalidValueMessage(parameter.label, text, "tak lub nie");
    case ParameterKind::kTempCorrection:
      return InvalidValueMessage(parameter.label, text, "od -31,50 do +31,75 co 0,25");
    case ParameterKind::kText:
    case ParameterKind::kSmsLimit:
    case ParameterKind::kNumberByte:
    case ParameterKind::kTempThresholds:
      break;
  }
  return RefusalOfUnusableText(parameter, text);
}

}  // namespace

std::span<const SettingName> SettingNames() { return kNames; }

std::string SettingDescription(const SettingName& name) {
  const Parameter& parameter = ParameterTable()[static_cast<std::size_t>(name.row - 1)];
  std::string text(name.description);
  if (parameter.kind == ParameterKind::kText) {
    const TypedText& typing = *parameter.typing;
    if (parameter.exitRule.minimumLength == static_cast<std::size_t>(typing.maxLength)) {
      return text + " (" + CountWithNoun(typing.maxLength, "cyfra", "cyfry", "cyfr") + ")";
    }
    text += " (do " + std::to_string(typing.maxLength) + " znaków";
    switch (typing.filter) {
      case KeyFilter::kDigits:
        text += ": cyfry";
        break;
      case KeyFilter::kPhoneNumber:
        text += ": cyfry i +";
        break;
      case KeyFilter::kNonBlank:
        text += ", bez spacji";
        break;
      case KeyFilter::kAny:
        break;
    }
    return text + ")";
  }
  if (name.part == Part::kSmsLimit || (name.part == Part::kWhole && parameter.kind == ParameterKind::kNumberByte)) {
    text += ", " + std::to_string(parameter.range.min) + "-" + std::to_string(parameter.range.max);
  }
  return text;
}

const SettingName* FindSettingName(std::string_view name) {
  const auto found = std::ranges::find(kNames, name, &SettingName::name);
  return found == kNames.end() ? nullptr : &*found;
}

std::optional<std::string> ApplySetting(ParameterValues& values, std::string_view name, std::string_view text) {
  const SettingName* setting = FindSettingName(name);
  if (setting == nullptr) {
    return "Nieznany parametr: " + std::string(name) + " (nazwy podaje „kr4ctl write --help”)";
  }
  const Parameter& parameter = ParameterTable()[static_cast<std::size_t>(setting->row - 1)];
  std::optional<Bytes>& value = values[IndexOf(parameter)];
  const std::optional<Bytes> changed = SetPart(*setting, parameter, value.value_or(Bytes{}), text);
  if (!changed) {
    return RefusalOfUnreadText(*setting, parameter, text);
  }
  // The limits typing would have set, checked where the value is given.
  if (std::optional<std::string> refusal = RefusalOfPayload(parameter, *changed)) {
    return refusal;
  }
  value = changed;
  return std::nullopt;
}

std::optional<std::string> RefusalOfSetting(std::string_view name, std::string_view text) {
  // Any value of each row's size: a part is set into it and checked with it.
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    values[IndexOf(parameter)] = parameter.kind == ParameterKind::kTempThresholds ? Bytes{0, 0} : Bytes{0};
  }
  return ApplySetting(values, name, text);
}

}  // namespace kr4
