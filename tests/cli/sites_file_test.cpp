/*
 * Feeds small sites-file texts to ParseSitesFile and checks that the outcome is all or nothing:
 * either the refusal is empty and each row gives a port, its settings and perhaps a PIN, or the
 * site list is empty and the refusal explains why. Refusals are user-facing Polish text, matched
 * whole where a row or value must be named and by fragment elsewhere. A separate test covers
 * WithPortName, which puts a port's name into an output path. No serial port or process is
 * involved.
 */
#include "cli/sites_file.h"

#include <gtest/gtest.h>

namespace kr4 {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

TEST(SitesFile, RowsGiveEachControllerItsPortAndItsOwnSettings) {
  // Two spellings of the same table: the first has a UTF-8 byte order mark, commas, CRLF line
  // ends, a quoted cell and a trailing blank line, the second has semicolons and bare LF. With
  // semicolons the comma in "Brak, 230V" needs no quotes.
  for (const char* text : {"\xEF\xBB\xBFport,tel1,sms-supply-lost\r\n/dev/"
                           "ttyUSB0,600100200,\r\nCOM4,600300,\"Brak, 230V\"\r\n\r\n",
                           "port;tel1;sms-supply-lost\n/dev/ttyUSB0;600100200;\nCOM4;600300;Brak, 230V\n"}) {
    const SitesResult result = ParseSitesFile(text);
    ASSERT_EQ(result.refusal, "") << text;
    ASSERT_EQ(result.sites.size(), 2U);
    EXPECT_EQ(result.sites[0].port, "/dev/ttyUSB0");
    // The empty sms-supply-lost cell yields no pair at all, not a pair with an empty value.
    EXPECT_EQ(result.sites[0].settings, (Settings{{"tel1", "600100200"}}));
    EXPECT_EQ(result.sites[1].port, "COM4");
    EXPECT_EQ(result.sites[1].settings, (Settings{{"tel1", "600300"}, {"sms-supply-lost", "Brak, 230V"}}));
  }
}

// The PIN is a secret, so no setting: it stays apart, and its refusal never shows it.
TEST(SitesFile, APinColumnGivesEachRowItsOwnPinOrNone) {
  const SitesResult result = ParseSitesFile("port;pin;tel1\nCOM3;2468;600\nCOM4;;700\n");
  ASSERT_EQ(result.refusal, "");
  ASSERT_EQ(result.sites.size(), 2U);
  EXPECT_EQ(result.sites[0].simPin, "2468");
  EXPECT_EQ(result.sites[0].settings, (Settings{{"tel1", "600"}}));
  EXPECT_EQ(result.sites[1].simPin, "");
  // Too short, too long, a letter among the digits, and a leading space: the last shows that a PIN
  // cell is not trimmed before it is checked.
  for (const char* pin : {"246", "24680", "24a8", " 2468"}) {
    const SitesResult refused = ParseSitesFile("port;pin\nCOM3;1357\nCOM4;" + std::string(pin) + "\n");
    // The valid COM3 row is dropped as well, so one bad row leaves nothing to work on.
    EXPECT_TRUE(refused.sites.empty()) << pin;
    EXPECT_EQ(refused.refusal, "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry (wiersz 3 pliku sterowników)")
        << pin;
  }
}

TEST(SitesFile, AFileThatCannotBeTakenWholeIsRefusedSayingWhy) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"tel1\n600\n", "kolumny „port”"},
      {"port,phone\nCOM3,600\n", "Nieznana kolumna „phone”"},
      {"port,tel1\n,600\n", "Wiersz 2"},
      {"port,tel1\nCOM3,600\nCOM3,700\n", "Port COM3 występuje"},
      {"port,tel1\nCOM3,600,extra\n", "więcej pól"},
      {"port,tel1\n", "żadnego sterownika"},
  };
  for (const Case& c : cases) {
    const SitesResult result = ParseSitesFile(c.text);
    EXPECT_TRUE(result.sites.empty()) << c.text;
    EXPECT_NE(result.refusal.find(c.says), std::string::npos) << result.refusal;
  }
}

// A cell is checked as `--set` checks its value, before any controller is worked on, and the
// message names the row as a spreadsheet numbers it (the header is row 1).
TEST(SitesFile, ACellItsFieldCouldNotHoldRefusesTheFileNamingTheRowAndTheValue) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Blank lines count towards the row number: in the second case COM3 is row 2, the empty line row
  // 3 and COM4 row 4. In the third, the line break inside the quoted cell does not end row 2, and
  // the message shows it as "?".
  const Case cases[] = {
      {"port;tel1\nCOM3;600100200\nCOM4;12345678901234\n",
       "Nieprawidłowa wartość: Telefon nr. 1 „12345678901234” – 14 znaków, najwyżej 13 (wiersz 3 pliku "
       "sterowników)"},
      {"port,status-query,limit-sms\nCOM3,,\n\nCOM4,STAN,100\n",
       "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99 (wiersz 4 pliku sterowników)"},
      {"port,sms-supply-lost\nCOM3,\"linia\ndruga\"\n",
       "Nieprawidłowa wartość: Brak „linia?druga” – niedozwolony znak (wiersz 2 pliku sterowników)"},
  };
  for (const Case& c : cases) {
    const SitesResult result = ParseSitesFile(c.text);
    EXPECT_TRUE(result.sites.empty()) << c.text;
    EXPECT_EQ(result.refusal, c.message);
  }
}

TEST(SitesFile, PortNamesBecomeFileNames) {
  // Only the last component of the port path is used, and characters such as ":" and "*" turn into
  // "-". A name of ".." is replaced by "port". The template's own slashes stay, as "COM3/COM3.csv"
  // shows.
  EXPECT_EQ(WithPortName("konfiguracja-{port}.kcf", "/dev/ttyUSB0"), "konfiguracja-ttyUSB0.kcf");
  EXPECT_EQ(WithPortName("{port}/{port}.csv", "COM3"), "COM3/COM3.csv");
  EXPECT_EQ(WithPortName("a-{port}.kcf", "\\\\.\\COM12"), "a-COM12.kcf");
  EXPECT_EQ(WithPortName("a-{port}.kcf", "/dev/.."), "a-port.kcf");
  EXPECT_EQ(WithPortName("a-{port}.kcf", "tty:weird*"), "a-tty-weird-.kcf");
  EXPECT_EQ(WithPortName("plain.kcf", "COM3"), "plain.kcf");
}

}  // namespace
}  // namespace kr4
