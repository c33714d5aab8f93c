#include "files/configuration_file.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "config/parameter_table.h"
#include "configuration_window.h"
#include "files/file_image.h"
#include "list_dialog_script.h"
#include "main_window_fixture.h"
#include "platform/widgets/field_filter.h"
#include "text/cp1250.h"
#include "ui/configuration/parameter_controls.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

namespace kr4::testing {
namespace {

const QColor kRed(255, 0, 0);

// Compared letter for letter with the box texts, so the spelling here has to match the program's
// exactly. kWriteFailed is just the beginning of its box; the cause is added after a colon.
const QString kLoaded = QStringLiteral("Odczytano plik konfiguracji");
const QString kWrongFormat = QStringLiteral("Zly format pliku");
const QString kBadChecksum = QStringLiteral("Bląd CRC pliku konfiguracji");
const QString kWriteFailed = QStringLiteral("Błąd zapisu");

Bytes Cp1250(const char* text) { return Utf8ToCp1250(text).value(); }

class ConfigurationFile : public MainWindowTest {
 protected:
  // Gives the path without creating anything, so it also serves for files and folders meant to be
  // absent.
  QString PathOf(const QString& name) { return QDir(folder.path()).filePath(name); }

  void Save(const QString& path) {
    // Queued first, because the dialog asks for its answer while trigger() is still running.
    services.AnswerFileDialog(path);
    Find<QAction>("Zapis1")->trigger();
  }

  void Load(const QString& path) {
    services.AnswerFileDialog(path);
    Find<QAction>("Odczyt1")->trigger();
  }

  Bytes ReadFile(const QString& path) {
    QFile file(path);
    // ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // test is marked failed and the bytes come back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray contents = file.readAll();
    return Bytes(contents.begin(), contents.end());
  }

  void WriteFile(const QString& path, const Bytes& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(contents.data()), static_cast<qint64>(contents.size()));
  }

  // A file that loads: every item set, its texts with Polish letters.
  Bytes GoodFile() {
    // Items not set here keep the record's defaults. The phone numbers are among them, which is
    // why loading this file empties Edit_Tel2. The texts and codes are valid for their fields, so
    // other tests can spoil one item and know that it alone causes the refusal.
    ConfigurationRecord record;
    record.accessPassword = Cp1250("1357");
    record.simPin = Cp1250("2468");
    record.smsCentre = Cp1250("+48601000310");
    record.supplyLostText = Cp1250("Brak zasilania żółć");
    record.smsLimit = {7, true};
    record.tempMinCode = 120;
    record.tempMaxCode = 140;
    record.logIntervalMinutes = 15;
    return EncodeConfigurationFile(record);
  }

  // Each test gets a new fixture and with it a new folder, which is deleted with its contents
  // afterwards.
  QTemporaryDir folder;
};

TEST_F(ConfigurationFile, SaveAndLoadGiveTheSameWindow) {
  // The access code is set and compared on its own, because ConfigurationOf does not include it.
  TypeInto(Find<QLineEdit>("Edit_haslo"), "1357");
  FillEveryParameter(*window);
  const auto saved = ConfigurationOf(*window);
  const QString path = PathOf("pelna.kcf");
  Save(path);

  EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(", ").toStdString();
  ASSERT_EQ(services.saveDialogs.size(), 1U);
  const FileDialogSetup& saveDialog = services.saveDialogs.front();
  EXPECT_EQ(saveDialog.defaultExtension, "kcf");
  EXPECT_EQ(saveDialog.folder, FileAccess::DialogFolder("C:"));
  EXPECT_EQ(saveDialog.filter, "KR-4 konfiguracja (*.kcf)");
  EXPECT_TRUE(saveDialog.fileName.isEmpty());
  const Bytes file = ReadFile(path);
  // The window keeps the image it wrote, and the file has to equal it byte for byte.
  EXPECT_EQ(file, window->files().FileImage());
  // The dash and the Polish letters have to reach the file in code page 1250, not as UTF-8.
  EXPECT_EQ(DecodeConfigurationFile(file)->supplyLostText, Cp1250("Brak zasilania – żółć"));

  // Loading into a new window shows that the values come from the file and were not simply still
  // there.
  CreateWindow();
  Load(path);
  EXPECT_EQ(ConfigurationOf(*window), saved);
  EXPECT_EQ(Text("Edit_haslo"), "1357");
  EXPECT_EQ(services.BoxTexts(), QStringList{kLoaded});
  EXPECT_EQ(services.beeps, 1);
  ASSERT_EQ(services.openDialogs.size(), 1U);
  EXPECT_EQ(services.openDialogs.front().filter, "KR-4 konfiguracja (*.kcf)");
  EXPECT_EQ(services.openDialogs.front().folder, FileAccess::DialogFolder("c:\\"));
  // The filled values differ from a new window's, and nothing was read from the controller that
  // they could agree with.
  for (const char* name : kConfigurationEdits) {
    EXPECT_EQ(Colour(name), kRed) << name << " changed by the file is marked edited";
  }
}

// A file that holds what the controller holds brings every field back to agreeing with it.
TEST_F(ConfigurationFile, AFileEqualToTheControllerLeavesNoFieldRed) {
  port.controller().SetParameterValue(10, Cp1250("600100201"));
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  const QString path = PathOf("jak-w-kr4.kcf");
  Save(path);
  TypeInto(Find<QLineEdit>("Edit_Tel2"), "600999999");
  TickAsTheOperatorWould(Find<QCheckBox>("VoiceBox"));
  ASSERT_EQ(Colour("Edit_Tel2"), kRed);

  services.questionAnswers = {true};
  Load(path);

  EXPECT_EQ(services.questions.size(), 1U) << "the red fields are about to be replaced";
  EXPECT_EQ(Text("Edit_Tel2"), "600100201");
  for (const Parameter& parameter : ParameterTable()) {
    for (std::string_view control : {ControlsOf(parameter).control, ControlsOf(parameter).secondControl}) {
      if (!control.empty()) {
        EXPECT_NE(Colour(std::string(control).c_str()), kRed) << control << " agrees with the controller";
      }
    }
  }
  EXPECT_EQ(Colour("Edit_Tel2"), QColor(255, 255, 153));
}

// Red fields hold what the controller does not have yet: nothing replaces them unasked.
TEST_F(ConfigurationFile, RedFieldsAreDroppedOnlyWhenTheOperatorSaysSo) {
  const QString path = PathOf("plik.kcf");
  WriteFile(path, GoodFile());
  TypeInto(Find<QLineEdit>("Edit_Tel2"), "600999999");

  Load(path);  // the question gets "Nie", its default
  ASSERT_EQ(services.questions.size(), 1U);
  EXPECT_EQ(services.questions.front(),
            "Wczytanie pliku zastąpi zmiany zaznaczone na czerwono, których KR-4 jeszcze nie ma.\n"
            "Odrzucić te zmiany?");
  EXPECT_EQ(Text("Edit_Tel2"), "600999999");
  EXPECT_EQ(Text("Edit_pin"), "5816") << "nothing of the file loaded";
  EXPECT_TRUE(services.boxes.empty());

  // Shown first, so that isVisible() below tells whether the refused close kept the window open.
  window->show();
  EXPECT_FALSE(window->close()) << "closing asks too, and Nie keeps the window";
  EXPECT_EQ(services.questions.size(), 2U);
  EXPECT_TRUE(services.questions.back().contains("Zamknąć program i odrzucić te zmiany?"));
  EXPECT_TRUE(window->isVisible());

  services.questionAnswers = {true};
  Load(path);
  // With the yes, the file replaces everything: the PIN takes its value, and the number typed
  // before is emptied because the file has none.
  EXPECT_EQ(Text("Edit_pin"), "2468");
  EXPECT_EQ(Text("Edit_Tel2"), "");
  EXPECT_EQ(services.BoxTexts(), QStringList{kLoaded});
  // The values just loaded are again unknown to the controller, so closing needs its own yes.
  services.questionAnswers = {true};
  EXPECT_TRUE(window->close());
}

// Every text empty but the access code and the PIN, which are four digits or refused.
TEST_F(ConfigurationFile, EmptyTextsAreFortyTwoBytesBesideTheCodesEightDigits) {
  Find<QLineEdit>("Edit_operator")->clear();
  const QString path = PathOf("pusta.kcf");
  Save(path);
  EXPECT_EQ(ReadFile(path).size(), kEmptyConfigurationFileSize + 8);

  for (const char* name : {"Edit_pin", "Edit_haslo"}) {
    SCOPED_TRACE(name);
    const QString text = Text(name);
    Find<QLineEdit>(name)->clear();
    services.boxes.clear();
    Save(PathOf("bez-kodu.kcf"));
    EXPECT_EQ(services.BoxTexts(),
              QStringList{std::string_view(name) == "Edit_pin"
                              ? "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"
                              : "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry"});
    EXPECT_FALSE(QFile::exists(PathOf("bez-kodu.kcf")));
    Find<QLineEdit>(name)->setText(text);
  }
}

TEST_F(ConfigurationFile, ReservedItemsWithContentArePassedOver) {
  // A text in the file is one length byte followed by that many bytes in code page 1250, with no
  // zero at the end.
  const auto text = [](Bytes& file, const char* utf8) {
    const Bytes bytes = Cp1250(utf8);
    file.push_back(static_cast<std::uint8_t>(bytes.size()));
    file.insert(file.end(), bytes.begin(), bytes.end());
  };
  Bytes file = AsciiBytes("kcf");
  // The order is the file's layout, not the window's. The items that appear in no expected value
  // below are filled on purpose: each has to be passed over by its own length, or all that follow
  // would be read from the wrong place.
  for (const char* item :
       {"1357", "2468", "+48601000310", "+481", "+482", "+483", "+484", "Brak", "Wysoka", "Powrót", "Niska",
        "Norma", "zarezerwowane", "STAN", "a", "bb", "ccc", "dddd", "12345"}) {
    text(file, item);
  }
  // 0x87 is bit seven for the ticked filter and 7 for the limit; 44 is the voice limit. The other
  // bytes here are passed over.
  file.insert(file.end(), {9, 9, 9, 0x87, 44, 0xFF});
  text(file, "też zarezerwowane");
  // Both thresholds, the correction and the log interval, shown as -8, +12, -0,50 and 15.
  file.insert(file.end(), {120, 140, 130, 15});
  text(file, "Naładowana");
  text(file, "Rozładowana");
  file.push_back(2);  // anything but 1 leaves the call unticked
  // The last byte is the XOR of all bytes before it, the three magic letters included, so it has
  // to be added after everything else.
  file.push_back(XorChecksum(file.begin(), file.end()));
  const QString path = PathOf("zarezerwowane.kcf");
  WriteFile(path, file);
  // Ticked beforehand, so that the 2 in the file has to untick it.
  Find<QCheckBox>("VoiceBox")->setChecked(true);

  Load(path);
  EXPECT_EQ(services.BoxTexts(), QStringList{kLoaded});
  // The whole map is compared, so a value that slipped into a neighbouring field fails as well.
  // The codes are listed beside the texts they are shown as.
  const std::map<std::string, std::string> expected = {
      {"Edit_pin", "2468"},        {"Edit_operator", "+48601000310"},
      {"Edit_Tel1", "+481"},       {"Edit_Tel2", "+482"},
      {"Edit_Tel3", "+483"},       {"Edit_Tel4", "+484"},
      {"Edit_IN1N", "Brak"},       {"Edit_IN2N", "Wysoka"},
      {"Edit_IN1A", "Powrót"},     {"Edit_IN2A", "Niska"},
      {"Edit_IN3A", "Norma"},      {"Edit_Out2zal", "STAN"},
      {"Edit_LimitSMS", "7"},      {"Edit_LimitVoice", "44"},
      {"Edit_IN4A", "Naładowana"}, {"Edit_IN4N", "Rozładowana"},
      {"TempMin", "-8"},           {"TempMax", "+12"},
      {"TempKorekta", "-0,50"},    {"TempZapisz", "15"},
      {"Combo_operator", "PLUS"},  {"BoxFiltrSMS", "ticked"},
      {"VoiceBox", "unticked"},    {"TempMinCode", "120"},
      {"TempMaxCode", "140"},      {"TempCorrectionCode", "130"},
  };
  EXPECT_EQ(ConfigurationOf(*window), expected);
  EXPECT_EQ(Text("Edit_haslo"), "1357");
}

// A file refused for any reason shows why and leaves every field as it was.
TEST_F(ConfigurationFile, RefusedFilesShowTheirBoxesInOrderAndChangeNoField) {
  const Bytes good = GoodFile();
  Bytes changedText = good;
  const Bytes supplyText = Cp1250("Brak");
  *std::search(changedText.begin(), changedText.end(), supplyText.begin(), supplyText.end()) = 'C';
  Bytes firmware = AsciiBytes("kfw");
  firmware.insert(firmware.end(), 300, 0x5A);
  firmware.push_back(XorChecksum(firmware.begin(), firmware.end()));
  Bytes firmwareBadChecksum = firmware;
  firmwareBadChecksum.back() ^= 0xFF;
  // Magic and checksum are right, but the items end before the last one.
  Bytes truncated(good.begin(), good.begin() + 20);
  truncated.push_back(XorChecksum(truncated.begin(), truncated.end()));
  Bytes tooLarge = AsciiBytes("kcf");
  tooLarge.resize(kFileImageSize + 1, 0);
  // Magic and checksum are right, but bytes follow the last item.
  Bytes trailing(good.begin(), good.end() - 1);
  trailing.push_back(0);
  trailing.push_back(XorChecksum(trailing.begin(), trailing.end()));
  Bytes junk(200, 0);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Values typing could not have put into their fields, the checksum made right.
  const auto fileWith = [this](const std::function<void(ConfigurationRecord&)>& change) {
    ConfigurationRecord record = DecodeConfigurationFile(GoodFile()).value();
    change(record);
    return EncodeConfigurationFile(record);
  };
  const Bytes controlBytePin = fileWith([](ConfigurationRecord& r) { r.simPin = {0x00, 0x1B, 0x0A, 0x7F}; });
  const Bytes oneDigitPin = fileWith([](ConfigurationRecord& r) { r.simPin = Cp1250("1"); });
  const Bytes nineDigitPin = fileWith([](ConfigurationRecord& r) { r.simPin = Cp1250("123456789"); });
  const Bytes smsLimitAbove99 = fileWith([](ConfigurationRecord& r) { r.smsLimit = {100, true}; });
  const Bytes blankInTheWord = fileWith([](ConfigurationRecord& r) { r.statusQueryWord = Cp1250("ST N"); });
  const Bytes longWord = fileWith([](ConfigurationRecord& r) { r.statusQueryWord = Cp1250("ABCDEFGHIJ"); });
  const Bytes longSupplyText = fileWith([](ConfigurationRecord& r) { r.supplyLostText = Bytes(35, 'B'); });
  const Bytes longTelephone = fileWith([](ConfigurationRecord& r) { r.telephones[0] = Bytes(14, '1'); });
  const Bytes longSmsCentre =
      fileWith([](ConfigurationRecord& r) { r.smsCentre = Cp1250("+4850120077712345678"); });
  const Bytes lettersInTheCode = fileWith([](ConfigurationRecord& r) { r.accessPassword = Cp1250("12ab"); });
  const Bytes longCode = fileWith([](ConfigurationRecord& r) { r.accessPassword = Bytes(253, '1'); });
  const QString pinRefused = "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry";
  const QString codeRefused = "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry";

  struct Case {
    const char* name;
    Bytes contents;
    QStringList boxes;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"one text byte changed", changedText, {kBadChecksum}, 1},
      {"a firmware image", firmware, {kWrongFormat}, 0},
      {"wrong magic and checksum", firmwareBadChecksum, {kWrongFormat}, 0},
      {"no configuration file at all", junk, {kWrongFormat}, 0},
      {"a byte after its last item", trailing, {kWrongFormat}, 0},
      {"a PIN of control bytes", controlBytePin, {pinRefused}, 1},
      {"a PIN of one digit", oneDigitPin, {pinRefused}, 1},
      {"a PIN of nine digits", nineDigitPin, {pinRefused}, 1},
      {"an SMS limit above 99", smsLimitAbove99, {"Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"}, 1},
      {"a blank in the status word",
       blankInTheWord,
       {"Nieprawidłowa wartość: Zapytanie o stan „ST N” – niedozwolony znak"},
       1},
      {"a 10-character status word",
       longWord,
       {"Nieprawidłowa wartość: Zapytanie o stan „ABCDEFGHIJ” – 10 znaków, najwyżej 4"},
       1},
      {"a 35-character Brak",
       longSupplyText,
       {"Nieprawidłowa wartość: Brak „" + QString(35, 'B') + "” – 35 znaków, najwyżej 30"},
       1},
      {"a 14-digit telephone",
       longTelephone,
       {"Nieprawidłowa wartość: Telefon nr. 1 „11111111111111” – 14 znaków, najwyżej 13"},
       1},
      {"a 20-character SMS centre",
       longSmsCentre,
       {"Nieprawidłowa wartość: Centrum SMS „+4850120077712345678” – 20 znaków, najwyżej 13"},
       1},
      {"letters in the access code", lettersInTheCode, {codeRefused}, 1},
      {"an access code of 253 digits", longCode, {codeRefused}, 1},
      {"cut before its last item", truncated, {kWrongFormat}, 0},
      {"smaller than magic and checksum", AsciiBytes("kcf"), {kWrongFormat}, 0},
      {"larger than the image", tooLarge, {kWrongFormat}, 0},
  };
  const auto before = ConfigurationOf(*window);
  const QString accessCodeBefore = Text("Edit_haslo");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const QString path = PathOf("zly.kcf");
    WriteFile(path, test.contents);
    services.boxes.clear();
    services.beeps = 0;
    Load(path);
    EXPECT_EQ(services.BoxTexts(), test.boxes);
    EXPECT_EQ(services.beeps, test.beeps);
    EXPECT_EQ(ConfigurationOf(*window), before);
    EXPECT_EQ(Text("Edit_haslo"), accessCodeBefore);
    for (const char* name : kConfigurationEdits) {
      EXPECT_NE(Colour(name), kRed) << name;
    }
  }
  EXPECT_EQ(window->files().FileImage(), truncated) << "files outside the image's sizes are not read into it";

  services.boxes.clear();
  Load(PathOf("nie-ma.kcf"));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Nie można otworzyć pliku"});
}

// A text longer than its field takes comes only from the controller now, which shows it
// whole; neither a write nor a save takes it further: the box names the field and the value.
TEST_F(ConfigurationFile, ATextLongerThanItsFieldIsShownButNeitherWrittenNorSaved) {
  struct Case {
    const char* field;
    std::uint8_t readCode;
    std::size_t length;
    QString refusal;
  };
  const std::vector<Case> cases = {
      {"Edit_IN1N", 16, 35,
       "Nieprawidłowa wartość: Brak „" + QString(35, 'x') + "” – 35 znaków, najwyżej 30"},
      {"Edit_IN4A", 38, 80,
       "Nieprawidłowa wartość: Naład. „" + QString(20, 'x') + "…" + QString(19, 'x') +
           "” – 80 znaków, najwyżej 30"},
      {"Edit_Tel2", 10, 40,
       "Nieprawidłowa wartość: Telefon nr. 2 „" + QString(40, '1') + "” – 40 znaków, najwyżej 13"},
  };
  Login();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.field);
    const Bytes text(test.length, test.readCode == 10 ? '1' : 'x');
    port.controller().SetParameterValue(test.readCode, text);
    QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Text(test.field).size() == static_cast<qsizetype>(test.length); }, 10000));

    services.boxes.clear();
    services.beeps = 0;
    services.dialogTitles.clear();
    services.dialogScripts = {Press("Confirm", nullptr)};
    port.ClearWritten();
    QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
    EXPECT_EQ(services.BoxTexts(), QStringList{test.refusal});
    EXPECT_EQ(services.beeps, 1);
    EXPECT_TRUE(services.dialogTitles.empty()) << "refused before the differences are shown";
    for (const Bytes& frame : port.Written()) {
      EXPECT_EQ(frame[1], 80) << "nothing but the status poll goes out";
    }
    EXPECT_TRUE(window->session().LoggedIn());
    EXPECT_TRUE(Find("Icon_put")->isEnabled());
    services.dialogScripts.clear();

    const QString saved = PathOf("zapisany.kcf");
    Save(saved);
    EXPECT_EQ(services.BoxTexts(), (QStringList{test.refusal, test.refusal}));
    EXPECT_FALSE(QFile::exists(saved));
    port.controller().SetParameterValue(test.readCode, {});
  }
}

TEST_F(ConfigurationFile, CancelledDialogsChangeAndWriteNothing) {
  TypeInto(Find<QLineEdit>("Edit_Tel1"), "+48600");
  const auto before = ConfigurationOf(*window);
  // An empty answer stands for a dialog closed with cancel.
  services.AnswerFileDialog(std::nullopt);
  Find<QAction>("Zapis1")->trigger();
  services.AnswerFileDialog(std::nullopt);
  Find<QAction>("Odczyt1")->trigger();
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(services.beeps, 0);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_EQ(ConfigurationOf(*window), before);
  // The image is built before the dialog opens, so it exists although nothing was saved. Added to
  // the empty size are the access code and PIN with 4 bytes each, the SMS centre with 12 and the
  // typed "+48600" with 6.
  EXPECT_EQ(window->files().FileImage().size(), kEmptyConfigurationFileSize + 4 + 4 + 12 + 6)
      << "the image built for the cancelled save stays";
}

TEST_F(ConfigurationFile, AFileThatCannotBeCreatedIsReported) {
  // The folder "brak" does not exist, and saving is not expected to create it.
  const QString path = PathOf("brak/katalogu.kcf");
  Save(path);
  EXPECT_EQ(services.BoxTexts(), QStringList{kWriteFailed + ": folder nie istnieje"});
  EXPECT_FALSE(QFileInfo::exists(path));
}

#ifdef Q_OS_UNIX
// Files may grow only to the given size while it lives, as on a full disk; the signal
// that would end the process is ignored, so the write fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Ignored before the limit is set: by default this signal ends the process, while ignored it
    // lets the write return an error.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Just the soft limit is lowered. The hard limit stays, as an ordinary process could not raise
    // it again and the destructor would fail to restore the old state.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so that no write can meet the low limit with the
    // signal active again.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(ConfigurationFile, AFailedWriteLeavesTheOldFileAsItWas) {
  const QString path = PathOf("stara.kcf");
  const Bytes old = GoodFile();
  WriteFile(path, old);
  {
    // 16 bytes is less than the file needs, so the write breaks off part way. The limit holds for
    // the whole process, hence the narrow block: it is lifted before the checks below run.
    FileSizeLimit fullDisk(16);
    Save(path);
  }
  EXPECT_EQ(services.BoxTexts(), QStringList{kWriteFailed + ": plik przekracza dopuszczalny rozmiar"});
  // The new contents must not be written straight over the old file, or the failure would have cut
  // it short.
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"stara.kcf"})
      << "no half-written file left";
}

TEST_F(ConfigurationFile, SavedFileIsReadableByItsOwnerOnly) {
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  const QString fresh = PathOf("nowa.kcf");
  const QString existing = PathOf("dla-wszystkich.kcf");
  WriteFile(existing, GoodFile());
  // Made readable for everybody first, so that saving over it has to withdraw rights and not just
  // create a file with few of them.
  ASSERT_TRUE(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
  Save(fresh);
  Save(existing);
  EXPECT_TRUE(services.boxes.empty());
  // A new file and a replaced one have to end up alike. Nothing was edited between the two saves,
  // so one image serves for comparing both.
  for (const QString& path : {fresh, existing}) {
    SCOPED_TRACE(path.toStdString());
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    EXPECT_TRUE(permissions.testFlag(QFileDevice::WriteOwner));
    EXPECT_FALSE(permissions & others);
    EXPECT_EQ(ReadFile(path), window->files().FileImage());
  }
}
#endif

}  // namespace
}  // namespace kr4::testing
