/*
 * Chooses firmware files in the bootloader window and checks what it then shows and whether Start
 * is enabled. An image is the three bytes "kfw", the data and one checksum byte, so a file is four
 * bytes longer than its data. From 1 to 16381 data bytes are accepted. The tests build real files,
 * answer the open dialog with their path and read the window's controls; a refused file must
 * disable Start even when a good one was chosen before.
 */
#include <QLabel>

#include "firmware_window_fixture.h"
#include "platform/widgets/clamped_gauge.h"

namespace kr4::testing {
namespace {

using FirmwareImageChoice = FirmwareWindowTest;
using Kind = ScriptedServices::Kind;

const QString kWrongFormat = QStringLiteral("Zly format pliku");
const QString kBadChecksum = QStringLiteral("Bląd CRC pliku konfiguracji");

// Flips one bit of the last byte, which is the checksum, so the format stays right and only the
// check fails. The image is taken by value, leaving the caller's copy as it was, and must not be
// empty.
Bytes WithChecksumBroken(Bytes image) {
  image.back() ^= 0x01;
  return image;
}

TEST_F(FirmwareImageChoice, WindowStartsWithoutImageAndAsksForFirmwareFiles) {
  auto boot = OpenFirmwareWindow();
  EXPECT_EQ(boot->objectName(), "TFboot");
  EXPECT_EQ(boot->windowTitle(), "Bootloader");
  EXPECT_TRUE(boot->controls().LabelNazwaPliku->text().isEmpty());
  EXPECT_TRUE(boot->controls().Button1->isEnabled());
  EXPECT_FALSE(boot->controls().ButtonStart->isEnabled());
  EXPECT_TRUE(boot->controls().BarBoot->isHidden());

  const QString path = ImageFile("update.kfw", FirmwareImageWithData(128));
  ChooseImage(*boot, path);
  ASSERT_EQ(services.openDialogs.size(), 1U);
  EXPECT_EQ(services.openDialogs[0].filter, "KR-4 firmware (*.kfw)");
  EXPECT_TRUE(services.openDialogs[0].folder.isEmpty());
  EXPECT_TRUE(boot->controls().ButtonStart->isEnabled());
  EXPECT_EQ(boot->controls().LabelNazwaPliku->text(), QDir::toNativeSeparators(path));
  EXPECT_TRUE(services.boxes.empty());
  // The image is kept whole, with its leading letters and checksum, not just the data.
  EXPECT_EQ(window->files().FileImage(), FirmwareImageWithData(128));
}

// The window names the chosen file's size, in Polish with its thousands apart, and the
// firmware the controller runs now, as its login reply gave it.
TEST_F(FirmwareImageChoice, ShowsTheChosenImagesSizeAndTheControllersVersion) {
  struct Case {
    const char* what;
    bool loggedIn;
    Bytes image;
    QString size;
    QString version;
  };
  // The sizes are picked for the Polish plural: numbers ending in 2, 3 or 4 take "bajty", as 22,
  // 132 and 1 004 do, and 5, 12 345 and 16 385 take "bajtów". Numbers ending in 12 to 14 would be
  // the exception. The size counts the whole file, so 18 data bytes give 22, and it is shown even
  // when the file is refused.
  const Case cases[] = {
      {"logged in, the smallest image", true, FirmwareImageWithData(1), "5 bajtów", "KR-4 v 2.0"},
      {"logged out, 22 bytes", false, FirmwareImageWithData(18), "22 bajty", "nieznana"},
      {"one block", true, FirmwareImageWithData(128), "132 bajty", "KR-4 v 2.0"},
      {"thousands", false, FirmwareImageWithData(12341), "12 345 bajtów", "nieznana"},
      {"the largest image", true, FirmwareImageWithData(16381), "16 385 bajtów", "KR-4 v 2.0"},
      {"a file that fails its check", false, FirmwareImageWithData(1000, "kcf"), "1 004 bajty", "nieznana"},
  };
  for (const Case& c : cases) {
    // The port is closed and the main window made again, so that a login from the case before
    // cannot supply the version.
    port.Close();
    CreateWindow();
    if (c.loggedIn) {
      Login();
    }
    auto boot = OpenFirmwareWindow();
    auto* size = boot->findChild<QLabel*>("LabelRozmiar");
    auto* version = boot->findChild<QLabel*>("LabelWersja");
    ASSERT_NE(size, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), c.version) << c.what;
    EXPECT_FALSE(size->text().contains("bajt")) << c.what << ": a size before any file";
    ChooseImage(*boot, ImageFile("update.kfw", c.image));
    EXPECT_EQ(size->text(), c.size) << c.what;
    EXPECT_EQ(version->text(), c.version) << c.what;
  }
}

// The two ends of the accepted range: 16381 data bytes make a file of 16385 bytes, and one byte
// more is refused in the next test.
TEST_F(FirmwareImageChoice, SmallestAndLargestImagesAreAccepted) {
  auto boot = OpenFirmwareWindow();
  for (const std::size_t dataBytes : {std::size_t{1}, std::size_t{16381}}) {
    ChooseImage(*boot,
                ImageFile(QStringLiteral("data%1.kfw").arg(dataBytes), FirmwareImageWithData(dataBytes)));
    EXPECT_TRUE(boot->controls().ButtonStart->isEnabled()) << dataBytes << " data bytes";
  }
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(FirmwareImageChoice, FailedImageAfterGoodOneDisablesStartWithItsMessages) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<ScriptedServices::Box> boxes;
    int beeps;
  };
  // Only a wrong checksum beeps; a wrong format shows its box without a sound. The letters at the
  // start are compared with their case, so "KFW" is refused. The three-byte file has the right
  // letters but no room for data or a checksum.
  const Case cases[] = {
      {"bad_checksum.kfw", WithChecksumBroken(FirmwareImageWithData(128)), {{Kind::kError, kBadChecksum}}, 1},
      {"configuration.kcf", FirmwareImageWithData(128, "kcf"), {{Kind::kError, kWrongFormat}}, 0},
      // A file of another format is told so alone.
      {"both_wrong.kfw",
       WithChecksumBroken(FirmwareImageWithData(128, "KFW")),
       {{Kind::kError, kWrongFormat}},
       0},
      // Magic and checksum are right, but there is no data byte to send.
      {"no_data.kfw", FirmwareImageWithData(0), {{Kind::kError, kWrongFormat}}, 0},
      {"three_bytes.kfw", AsciiBytes("kfw"), {{Kind::kError, kWrongFormat}}, 0},
      {"too_large.kfw", FirmwareImageWithData(16382), {{Kind::kError, kWrongFormat}}, 0},
  };
  const QString good = ImageFile("good.kfw", FirmwareImageWithData(200));
  auto boot = OpenFirmwareWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The good image is chosen again before each case, so Start is known to be enabled and it is
    // the bad file that disables it.
    ChooseImage(*boot, good);
    ASSERT_TRUE(boot->controls().ButtonStart->isEnabled());
    services.boxes.clear();
    services.beeps = 0;

    const QString bad = ImageFile(QString::fromLatin1(c.name), c.bytes);
    ChooseImage(*boot, bad);
    EXPECT_FALSE(boot->controls().ButtonStart->isEnabled());
    // The label names the refused file, not the good one chosen before it.
    EXPECT_EQ(boot->controls().LabelNazwaPliku->text(), QDir::toNativeSeparators(bad));
    EXPECT_EQ(services.boxes, c.boxes);
    EXPECT_EQ(services.beeps, c.beeps);
  }
}

TEST_F(FirmwareImageChoice, CancelledChoiceChangesNothing) {
  auto boot = OpenFirmwareWindow();
  const QString path = ImageFile("update.kfw", FirmwareImageWithData(128));
  ChooseImage(*boot, path);
  // No path stands for a cancelled dialog. The earlier image, its name and the enabled Start must
  // all stay, although the dialog did open a second time.
  ChooseImage(*boot, std::nullopt);
  EXPECT_TRUE(boot->controls().ButtonStart->isEnabled());
  EXPECT_EQ(boot->controls().LabelNazwaPliku->text(), QDir::toNativeSeparators(path));
  EXPECT_EQ(services.openDialogs.size(), 2U);
  EXPECT_TRUE(services.boxes.empty());
}

}  // namespace
}  // namespace kr4::testing
