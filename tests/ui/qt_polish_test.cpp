#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "modal_script.h"
#include "platform/services/qt_ui_services.h"
#include "platform/system/qt_translation.h"

namespace kr4::testing {
namespace {

// The texts of a dialog's buttons without their shortcut marks, sorted: their order on the
// screen is the platform's.
QStringList ButtonTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
    texts << button->text().remove(QLatin1Char('&'));
  }
  texts.sort();
  return texts;
}

// The real save dialog, as the history and configuration saves show it, over a file that is
// already there: its buttons and its overwrite question are Qt's own texts.
TEST(QtPolish, TheSaveDialogAndItsOverwriteQuestionSpeakPolish) {
  QTranslator translator;
  ASSERT_TRUE(InstallQtPolishTranslation(translator)) << "Qt's Polish translation (qt6-translations-l10n)";
  QTemporaryDir folder;
  QFile existing(folder.filePath(QStringLiteral("historia.txt")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();

  QStringList dialogButtons;
  QString question;
  QStringList questionButtons;
  OnNextModalDialog<QFileDialog>([&](QFileDialog& dialog) {
    dialogButtons = ButtonTexts(dialog);
    OnNextModalDialog<QMessageBox>([&](QMessageBox& box) {
      question = box.text();
      questionButtons = ButtonTexts(box);
      box.button(QMessageBox::No)->click();
    });
    QPushButton* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
    ASSERT_NE(save, nullptr);
    save->click();
  });
  QtUiServices services;
  const std::optional<QString> chosen = services.ChooseSaveFile(
      nullptr,
      {folder.path(), QStringLiteral("historia.txt"), QStringLiteral("*.txt"), QStringLiteral("txt")});

  EXPECT_EQ(dialogButtons, (QStringList{"Anuluj", "Zachowaj"}));
  EXPECT_EQ(question, "historia.txt już istnieje.\nCzy chcesz go zastąpić?");
  EXPECT_EQ(questionButtons, (QStringList{"Nie", "Tak"}));
  EXPECT_EQ(chosen, std::nullopt) << "No keeps the dialog open; closing it then chooses nothing";
}

}  // namespace
}  // namespace kr4::testing
