/*
 * Follows frames from raw bytes to the texts a user can save. MakeTrafficRecord turns a frame into
 * a record with its secrets already masked, TrafficLog keeps a limited number of records, and
 * TrafficLogText and DiagnosticReportText write them out. FrameHex decides what is masked and
 * FrameTypeName what a frame is called, both from the direction and the code. Since masking comes
 * before storing, the later steps have no secret left to hide.
 */
#include "traffic/traffic_log.h"

#include <gtest/gtest.h>

#include <string>

#include "link/frames.h"
#include "link/link.h"
#include "traffic/diagnostic_report.h"
#include "traffic/secret_frames.h"

namespace kr4 {
namespace {

using enum TrafficDirection;

// Goes through the same frame builder as real requests, so length and checksum are right. The
// payload's size comes from the string object, which lets it hold zero bytes.
Bytes Request(std::uint8_t code, const std::string& payload) {
  return BuildRequestFrame(code, Bytes(payload.begin(), payload.end()));
}

Bytes Reply(std::uint8_t type, const std::string& payload) {
  return BuildReplyFrame(type, Bytes(payload.begin(), payload.end()));
}

// The access code and the PIN are 5816 and 2468; no masked frame may show their bytes
// ("35 38 31 36", "32 34 36 38") or their checksum.
TEST(FrameHex, MasksEveryByteAfterTheLengthOfTheFramesThatCarryTheCodeOrThePin) {
  struct Case {
    const char* what;
    TrafficDirection direction;
    Bytes frame;
    std::string hex;
  };
  // Start, code and length stay readable, while the payload and checksum turn into one "**" per
  // byte. The checksum is a sum of the bytes, so showing it would tell something about the secret.
  // Masking follows direction and code, not content: code 4 is masked only when received, and
  // "5816" stays visible in a write with code 7. An unmasked checksum can be verified by hand: 4D
  // + 04 + 01 + 47 = 99. A frame of one byte must be shown without reading a code that is not
  // there.
  const Case cases[] = {
      {"login", kSent, Request(request::kLogin, "5816"), "4D 01 04 ** ** ** ** **"},
      {"new password", kSent, Request(request::kNewPassword, "2468"), "4D 03 04 ** ** ** ** **"},
      {"PIN write", kSent, Request(5, "2468"), "4D 05 04 ** ** ** ** **"},
      {"PIN read reply", kReceived, Reply(4, std::string("2468") + '\0'), "6D 04 05 ** ** ** ** ** **"},
      {"PIN write echoed", kReceived, Reply(5, "2468"), "6D 05 04 ** ** ** ** **"},
      {"new password echoed", kReceived, Reply(request::kNewPassword, "2468"), "6D 03 04 ** ** ** ** **"},
      {"empty acknowledgement", kReceived, Reply(5, ""), "6D 05 00 **"},
      // The rest is shown whole: the login reply holds no code, the PIN's read request none.
      {"login reply", kReceived, Reply(request::kLogin, "T5"), "6D 01 02 54 35 F9"},
      {"PIN read request", kSent, Request(4, "G"), "4D 04 01 47 99"},
      {"SMS centre write", kSent, Request(7, "5816"), "4D 07 04 35 38 31 36 2C"},
      {"status", kSent, Request(request::kStatus, "x"), "4D 50 01 78 16"},
      {"a lone start byte", kSent, Bytes{0x4D}, "4D"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameHex(c.direction, c.frame), c.hex) << c.what;
  }
}

TEST(FrameTypeName, NamesRequestsAndRepliesByCodeAndParametersByTheirLabel) {
  struct Case {
    TrafficDirection direction;
    std::uint8_t code;
    std::string name;
  };
  // The direction takes part in the lookup: 73 has one name as a request and another as a reply,
  // and 71 is known only when received. For parameters the code also tells reading from writing,
  // as with 4 and 43.
  const Case cases[] = {
      {kSent, 1, "Logowanie"},
      {kSent, 73, "Pobieranie historii"},
      {kReceived, 73, "Nagłówek historii"},
      {kReceived, 71, "Zdarzenie historii"},
      {kSent, 71, "Nieznany"},
      {kSent, 4, "Odczyt: PIN karty SIM"},
      {kReceived, 4, "Odczyt: PIN karty SIM"},
      {kSent, 43, "Zapis: Limit połączeń"},
      {kReceived, 80, "Stan"},
      {kSent, 200, "Nieznany"},
  };
  for (const Case& c : cases) {
    // The cast prints the code as a number; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(FrameTypeName(c.direction, c.code), c.name) << int{c.code};
  }
}

TEST(TrafficLog, ARecordShowsTimeDirectionTypeAndBytesAndKeepsNoUnmaskedSecret) {
  // The milliseconds are padded to three digits, so 45 becomes ".045" and not ".45", which would
  // read as ten times as long.
  const TrafficRecord login = MakeTrafficRecord({7, 8, 9, 45}, kSent, Request(request::kLogin, "5816"));
  EXPECT_EQ(TrafficColumns(login), (std::array<std::string, 4>{"07:08:09.045", "PC → KR-4", "1 Logowanie",
                                                               "4D 01 04 ** ** ** ** **"}));
  // The zero byte after the PIN counts as payload: the length is 05, and with the checksum six
  // bytes are masked.
  const TrafficRecord pin =
      MakeTrafficRecord({23, 59, 59, 999}, kReceived, ReceivedFrame(4, {'2', '4', '6', '8', 0}));
  EXPECT_EQ(TrafficColumns(pin),
            (std::array<std::string, 4>{"23:59:59.999", "KR-4 → PC", "4 Odczyt: PIN karty SIM",
                                        "6D 04 05 ** ** ** ** ** **"}));
  // A reply rebuilt from its type and payload is the frame that came over the line.
  EXPECT_EQ(ReceivedFrame(request::kLogin, {'T', '5'}), Reply(request::kLogin, "T5"));
}

TEST(TrafficLog, KeepsTheLastFramesUpToItsCapacityOldestFirst) {
  TrafficLog log(3);
  for (std::uint8_t code = 1; code <= 5; ++code) {
    // Full is asked before adding. It turns true once three records are held, so it foretells that
    // the next Add will drop one.
    EXPECT_EQ(log.Full(), code > 3) << int{code};
    const bool dropped = log.Add(MakeTrafficRecord({}, kSent, Request(code, "")));
    EXPECT_EQ(dropped, code > 3) << int{code};
  }
  ASSERT_EQ(log.Records().size(), 3U);
  // Codes 4 and 5 pushed out 1 and 2, which leaves 3, 4 and 5 with the oldest in front.
  EXPECT_EQ(log.Records().front().code, 3);
  EXPECT_EQ(log.Records().back().code, 5);
  EXPECT_EQ(TrafficLog().Capacity(), 10000U);
}

TEST(TrafficLog, TheTextFileHasAHeaderAndATabSeparatedRowPerFrame) {
  TrafficLog log;
  log.Add(MakeTrafficRecord({7, 8, 9, 0}, kSent, Request(request::kLogin, "5816")));
  log.Add(MakeTrafficRecord({7, 8, 9, 30}, kReceived, Reply(request::kLogin, "T5")));
  // The whole text is compared, so column order, tabs and the CR LF after the last row are fixed
  // too. Masked and unmasked frames stand side by side.
  EXPECT_EQ(TrafficLogText(log.Records()),
            "Czas\tKierunek\tTyp\tBajty\r\n"
            "07:08:09.000\tPC → KR-4\t1 Logowanie\t4D 01 04 ** ** ** ** **\r\n"
            "07:08:09.030\tKR-4 → PC\t1 Logowanie\t6D 01 02 54 35 F9\r\n");
}

TEST(DiagnosticReport, HoldsTheFactsTheErrorsAndTheMaskedTrafficLog) {
  TrafficLog log;
  log.Add(MakeTrafficRecord({7, 8, 9, 0}, kSent, Request(request::kLogin, "5816")));
  DiagnosticFacts facts;
  facts.created = "2024-03-05 07:08:10";
  facts.programVersion = "kr4-configurator 2.3";
  facts.qtVersion = "6.4.2";
  facts.system = "Debian GNU/Linux 12";
  facts.port = "/dev/ttyUSB0";
  facts.portSettings = "4800 8N1";
  facts.linkState = "otwarty, zalogowany";
  // The second message contains a line break. The report must write it as CR LF and indent the
  // continuation by four spaces instead of two, so that it does not look like a third error.
  facts.errors = {"07:08:00 Brak odpowiedzi z KR-4", "07:08:05 Błąd zapisu\nplik nie jest zwykłym plikiem."};
  const std::string report = DiagnosticReportText(facts, log.Records());
  // Each part is searched for separately, so the order of the sections is left open. The log must
  // appear exactly as TrafficLogText writes it, after a heading with its number of frames.
  for (const std::string& expected : {
           std::string("Utworzony: 2024-03-05 07:08:10\r\n"),
           std::string("Program: kr4-configurator 2.3\r\n"),
           std::string("Qt: 6.4.2\r\n"),
           std::string("System: Debian GNU/Linux 12\r\n"),
           std::string("Port: /dev/ttyUSB0\r\n"),
           std::string("Ustawienia portu: 4800 8N1\r\n"),
           std::string("Stan łącza: otwarty, zalogowany\r\n"),
           std::string("Ostatnie błędy (2):\r\n  07:08:00 Brak odpowiedzi z KR-4\r\n"
                       "  07:08:05 Błąd zapisu\r\n    plik nie jest zwykłym plikiem.\r\n"),
           std::string("Dziennik transmisji (1 ramek):\r\n") + TrafficLogText(log.Records()),
       }) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected;
  }
  // These are the bytes of the access code "5816" from the login frame added above; they must not
  // reach the report in hex.
  EXPECT_EQ(report.find("35 38 31 36"), std::string::npos);
}

}  // namespace
}  // namespace kr4
