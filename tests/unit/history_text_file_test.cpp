/*
 * Checks that lines of UTF-8 text are written as Windows-1250 bytes, each followed by CR LF. The
 * last test sends real header, entry and end lines through the writer to show that none of them
 * loses a character.
 */
#include "history/history_text_file.h"

#include <gtest/gtest.h>

#include "history/history_header.h"
#include "history/history_record.h"
#include "text/cp1250.h"

namespace kr4 {
namespace {

TEST(HistoryTextFileBytes, EveryLineIsWindows1250FollowedByCrLf) {
  EXPECT_TRUE(HistoryTextFileBytes({}).empty());
  EXPECT_EQ(HistoryTextFileBytes({""}), (Bytes{0x0D, 0x0A}));
  EXPECT_EQ(HistoryTextFileBytes({" zdarzeń", "Koniec historii"}),
            (Bytes{' ', 'z', 'd', 'a', 'r', 'z', 'e', 0xF1, 0x0D, 0x0A, 'K', 'o',  'n', 'i',
                   'e', 'c', ' ', 'h', 'i', 's', 't', 'o',  'r',  'i',  'i', 0x0D, 0x0A}));
  EXPECT_EQ(HistoryTextFileBytes({"łąż"}), (Bytes{0xB3, 0xB9, 0xBF, 0x0D, 0x0A}));
}

// The replacement is made per character, not per byte: the three UTF-8 bytes of the Japanese
// letter become a single question mark, while the euro sign has its own byte, 0x80.
TEST(HistoryTextFileBytes, ACharacterWithoutAWindows1250ByteIsWrittenAsAQuestionMark) {
  EXPECT_EQ(HistoryTextFileBytes({"a日b€"}), (Bytes{'a', '?', 'b', 0x80, 0x0D, 0x0A}));
}

TEST(HistoryTextFileBytes, EveryDecodedLineIsWrittenWithoutLoss) {
  const auto header = DecodeHistoryHeader({0xF8, 0x7F}, ClockTime{2024, 3, 5, 7, 8, 9});
  std::vector<std::string> lines(header->lines.begin(), header->lines.end());
  for (int eventCode = 0; eventCode < 16; ++eventCode) {
    const auto entry =
        DecodeHistoryEntry({24, static_cast<std::uint8_t>(eventCode << 4 | 3), 5, 7, 8, 9, 0xCC, 0});
    if (entry) {
      lines.push_back(HistoryViewLine(*entry).text);
    }
  }
  lines.push_back(HistoryEndLine().text);
  // Codes 4 to 13 have events, which makes ten lines between the five header lines and the end
  // line. A change in that number shows up here.
  ASSERT_EQ(lines.size(), 5U + 10U + 1U);

  const Bytes file = HistoryTextFileBytes(lines);
  Bytes expected;
  for (const std::string& line : lines) {
    const auto encoded = Utf8ToCp1250(line);
    ASSERT_TRUE(encoded.has_value()) << line;
    expected.insert(expected.end(), encoded->begin(), encoded->end());
    expected.insert(expected.end(), {0x0D, 0x0A});
  }
  EXPECT_EQ(file, expected);
  EXPECT_EQ(std::count(file.begin(), file.end(), '?'), 0);
}

}  // namespace
}  // namespace kr4
