// Arbitrary bytes as the payload of a reply: the history header and entry decoders (with the
// CSV row), the status decoder with every status text, the parameter read decoders, and the
// Windows-1250 text conversion both ways. Every text must be valid UTF-8, and the decoders
// must agree with the layout of the bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/parameter_encoding.h"
#include "config/temperature_codes.h"
#include "fuzz_check.h"
#include "history/history_csv_file.h"
#include "history/history_header.h"
#include "history/history_record.h"
#include "session/status_reply.h"
#include "session/status_text.h"
#include "text/cp1250.h"
#include "text/utf8.h"

namespace {

using kr4::Bytes;

// Malformed UTF-8 decodes to replacement characters, which do not encode back to the same bytes.
bool IsUtf8(std::string_view text) {
  std::string again;
  for (const char32_t codePoint : kr4::DecodeUtf8(text)) {
    kr4::AppendUtf8(again, codePoint);
  }
  return again == text;
}

// The five bytes Windows-1250 leaves without a character.
bool HasUndefinedCp1250Byte(const Bytes& bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
  });
}

// Empty text is refused, so a number with nothing before its comma, such as "+,55", fails in
// IsSignedTenths.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "+12,3", "-0,5": a sign, whole units, a comma and one decimal.
bool IsSignedTenths(std::string_view text) {
  // The shortest form is four characters, as in "+1,2". The length test comes first so that
  // text[0] exists when it is read.
  if (text.size() < 4 || (text[0] != '+' && text[0] != '-')) {
    return false;
  }
  const std::size_t comma = text.find(',');
  // For "+12,3" the comma is at 3, so the units are substr(1, 2) = "12" and the size must be 3 +
  // 2, which leaves room for exactly one decimal. The npos test has to come before the arithmetic
  // on comma.
  return comma != std::string_view::npos && IsDigits(text.substr(1, comma - 1)) && text.size() == comma + 2 &&
         IsDigits(text.substr(comma + 1));
}

// The low byte comes first: 0x34, 0x12 gives 0x1234. The caller must know that index + 1 is inside
// the payload.
std::uint16_t WordAt(const Bytes& payload, std::size_t index) {
  return static_cast<std::uint16_t>(payload[index] | (payload[index + 1] << 8));
}

void CheckHistory(const Bytes& payload) {
  // A fixed clock makes the result depend on the payload alone, so an input that fails once fails
  // again.
  const kr4::ClockTime now{.year = 2024, .month = 2, .day = 29, .hour = 23, .minute = 59, .second = 7};
  const std::optional<kr4::HistoryHeader> header = kr4::DecodeHistoryHeader(payload, now);
  FUZZ_CHECK(header.has_value() == (payload.size() >= 2));
  if (header) {
    // WordAt may read bytes 0 and 1 here because the check above has tied the header to a payload
    // of at least two bytes. Larger sizes are cut to kMaxHistoryBytes.
    FUZZ_CHECK(header->gaugeMaximum == std::min(WordAt(payload, 0), kr4::kMaxHistoryBytes));
    for (const std::string& line : header->lines) {
      FUZZ_CHECK(IsUtf8(line));
    }
  }

  FUZZ_CHECK(kr4::IsHistoryRecordComplete(payload) == (payload.size() >= 8));
  const std::optional<kr4::HistoryEntry> entry = kr4::DecodeHistoryEntry(payload);
  const std::optional<kr4::HistoryLine> line =
      entry ? std::optional(kr4::HistoryViewLine(*entry)) : std::nullopt;
  // The event code is the high half of byte 1, so 0x43 gives 4. Codes 0 to 3, 14 and 15 must give
  // no line even when all eight bytes are there. The 0 for a short payload only avoids reading
  // past its end.
  const int eventCode = payload.size() >= 2 ? payload[1] >> 4 : 0;
  FUZZ_CHECK(line.has_value() == (payload.size() >= 8 && eventCode >= 4 && eventCode <= 13));
  if (line) {
    FUZZ_CHECK(IsUtf8(line->text));
    // Byte 0 counts years from 2000, so 24 must begin the line with "2024/". Searching backwards
    // from position 0 compares the start of the text only.
    FUZZ_CHECK(line->text.rfind(std::to_string(2000 + payload[0]) + "/", 0) == 0);
    // The CSV row comes from the same decode: one header row and one entry row, valid UTF-8.
    const kr4::Bytes csv = kr4::HistoryCsvFileBytes({*entry});
    const std::string csvText(csv.begin(), csv.end());
    // The first three bytes are left out of the UTF-8 test; substr throws if the file is shorter
    // than that.
    FUZZ_CHECK(IsUtf8(csvText.substr(3)));
    FUZZ_CHECK(std::count(csvText.begin(), csvText.end(), '\n') == 2);
  }

  if (payload.size() >= 2) {
    // Any reading, as a cyclic temperature entry's line ends with it after the label.
    const kr4::Bytes cyclic{24, 0x43, 5, 7, 8, 9, payload[0], payload[1]};
    // The fixed bytes make value() hold for any payload: there are eight of them, and 0x43 carries
    // event code 4, which is in the accepted range. Only the last two bytes vary, so every 16-bit
    // reading can occur.
    const std::string cyclicLine = kr4::HistoryViewLine(kr4::DecodeHistoryEntry(cyclic).value()).text;
    const std::string label = "Zapis cykliczny temperatury  ";
    // The label already takes two blanks. A signed reading therefore starts with a third one, as
    // in " +12,3", while the form without a sign, such as "127,5", follows the label directly.
    const std::string temperature = cyclicLine.substr(cyclicLine.find(label) + label.size());
    const bool blankAndSign =
        temperature.size() > 1 && temperature[0] == ' ' && IsSignedTenths(temperature.substr(1));
    const bool bare127 = temperature.size() == 5 && temperature.rfind("127,", 0) == 0;
    FUZZ_CHECK(blankAndSign || bare127);
  }
}

void CheckStatus(const Bytes& payload) {
  const std::optional<kr4::StatusReply> status = kr4::DecodeStatusReply(payload);
  FUZZ_CHECK(status.has_value() == (payload.size() >= kr4::kStatusReplySize));
  if (status) {
    FUZZ_CHECK(static_cast<int>(status->temperatureState) == (payload[0] & 0x03));
    // The top bit of byte 1 is not part of the count: 0x85 means 5 events.
    FUZZ_CHECK(status->eventsWaiting == (payload[1] & 0x7F));
    FUZZ_CHECK(status->modemStage == payload[2] && status->signal == payload[3]);
    FUZZ_CHECK(status->smsUsed == payload[4] && status->callsUsed == payload[5]);
    // The three words lie at bytes 6 to 11, so kStatusReplySize must be at least 12 for these
    // reads to stay inside the payload.
    FUZZ_CHECK(status->temperatureWord == WordAt(payload, 6));
    FUZZ_CHECK(status->supplyWord == WordAt(payload, 8));
    FUZZ_CHECK(status->batteryWord == WordAt(payload, 10));

    FUZZ_CHECK(kr4::TemperatureStateColour(status->temperatureState).has_value() ==
               (status->temperatureState != kr4::TemperatureState::kNone));
    FUZZ_CHECK(IsUtf8(kr4::ModemStageText(status->modemStage)));
    // The signal is a raw byte from 0 to 255, and the gauge has to stay in its range for each of
    // them.
    const int gauge = kr4::SignalGaugeValue(status->signal);
    FUZZ_CHECK(gauge >= 0 && gauge <= kr4::kSignalGaugeMaximum);
    FUZZ_CHECK(IsSignedTenths(kr4::FormatLiveTemperature(status->temperatureWord)));
    for (const std::uint16_t word : {status->supplyWord, status->batteryWord}) {
      const std::string voltage = kr4::FormatVoltage(word);
      // The closing 'V' is cut off so that "+12,3V" can go through the same test as a temperature.
      // That test would also accept a minus, hence the separate check for '+'.
      FUZZ_CHECK(voltage[0] == '+' && voltage.back() == 'V' &&
                 IsSignedTenths(std::string_view(voltage).substr(0, voltage.size() - 1)));
    }
    FUZZ_CHECK(kr4::EventsWaitingText(status->eventsWaiting) ==
               "Zd: " + std::to_string(status->eventsWaiting));
    FUZZ_CHECK(kr4::UsedOfLimitText(status->smsUsed) == std::to_string(status->smsUsed) + " z");
  }

  const std::optional<std::string> version = kr4::FirmwareVersionFromLoginReply(payload);
  // Byte 1 alone decides: 47 gives no version, 48 ('0') and everything above it up to 255 does.
  FUZZ_CHECK(version.has_value() == (payload.size() >= 2 && payload[1] >= '0'));
  if (version) {
    FUZZ_CHECK(version->rfind("KR-4 v ", 0) == 0);
  }
}

void CheckParameterReplies(const Bytes& payload) {
  const std::string text = kr4::DecodeTextReply(payload);
  FUZZ_CHECK(IsUtf8(text));
  // The text of a reply ends at its first zero byte: from 65, 0, 66 only 65 counts. Without a
  // zero, find returns the end and the whole payload is compared.
  const Bytes beforeZero(payload.begin(), std::find(payload.begin(), payload.end(), std::uint8_t{0}));
  const std::optional<Bytes> sentBack = kr4::Utf8ToCp1250(text);
  if (HasUndefinedCp1250Byte(beforeZero)) {
    FUZZ_CHECK(!sentBack);
  } else {
    // An empty optional equals no Bytes, not even empty ones, so a refused conversion fails here
    // too.
    FUZZ_CHECK(sentBack == beforeZero);
  }

  FUZZ_CHECK(kr4::DecodeSmsLimitReply(payload).has_value() == !payload.empty());
  FUZZ_CHECK(kr4::DecodeByteReply(payload).has_value() == !payload.empty());
  FUZZ_CHECK(kr4::DecodeFlagReply(payload).has_value() == !payload.empty());
  FUZZ_CHECK(kr4::DecodeTempThresholdsReply(payload).has_value() == (payload.size() >= 2));
  // Everything below reads payload[0] and dereferences decoded values, which an empty payload does
  // not have.
  if (payload.empty()) {
    return;
  }
  const kr4::SmsLimit limit = *kr4::DecodeSmsLimitReply(payload);
  // The limit fits in seven bits, yet encoding must restore the whole byte, so the eighth bit has
  // to survive in SmsLimit as well.
  FUZZ_CHECK(limit.limit <= 127 && kr4::EncodeSmsLimitByte(limit) == payload[0]);
  FUZZ_CHECK(*kr4::DecodeByteReply(payload) == payload[0]);
  FUZZ_CHECK(*kr4::DecodeFlagReply(payload) == (payload[0] != 0));
  FUZZ_CHECK(IsDigits(kr4::FormatTempThreshold(payload[0]).substr(1)));
  FUZZ_CHECK(IsUtf8(kr4::FormatTempCorrection(payload[0])));
  FUZZ_CHECK(kr4::FormatFirmwareVersion(payload[0]).has_value() == (payload[0] >= '0'));
}

void CheckTextConversion(const Bytes& payload) {
  // Unlike in DecodeTextReply, a zero byte does not end the text here; the whole payload must come
  // back.
  const std::string utf8 = kr4::Cp1250ToUtf8(payload);
  FUZZ_CHECK(IsUtf8(utf8));
  const std::optional<Bytes> back = kr4::Utf8ToCp1250(utf8);
  if (HasUndefinedCp1250Byte(payload)) {
    FUZZ_CHECK(!back);
  } else {
    FUZZ_CHECK(back == payload);
  }

  // The same bytes read as UTF-8 text from a window: what converts must convert back exactly.
  const std::string_view asText(reinterpret_cast<const char*>(payload.data()), payload.size());
  // A refusal is a valid outcome, since the bytes may be malformed UTF-8 or characters
  // Windows-1250 lacks. Only a successful conversion is compared.
  if (const std::optional<Bytes> encoded = kr4::Utf8ToCp1250(asText)) {
    FUZZ_CHECK(kr4::Cp1250ToUtf8(*encoded) == asText);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes payload(data, data + size);
  CheckHistory(payload);
  CheckStatus(payload);
  CheckParameterReplies(payload);
  CheckTextConversion(payload);
  return 0;
}
