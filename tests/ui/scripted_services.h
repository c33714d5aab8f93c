#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/ui_services.h"

namespace kr4::testing {

// Answers every box and dialog at once and keeps a record, so window tests run without a
// modal loop and can check each message the operator would have seen.
class ScriptedServices : public UiServices {
 public:
  enum class Kind { kError, kWarning, kInformation };
  struct Box {
    Kind kind;
    QString text;
    bool operator==(const Box&) const = default;
  };

  void Beep() override { ++beeps; }
  void ShowError(QWidget*, const QString& text) override { boxes.push_back({Kind::kError, text}); }
  void ShowWarning(QWidget*, const QString& text) override { boxes.push_back({Kind::kWarning, text}); }
  void ShowInformation(QWidget*, const QString& text) override {
    boxes.push_back({Kind::kInformation, text});
  }
  // Answers from questionAnswers in turn; "Nie", the default button, when none is left.
  bool Ask(QWidget*, const QString& text) override {
    questions.push_back(text);
    if (questionAnswers.empty()) return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
  }
  // Shown as a warning box; answered from warningAnswers in turn.
  bool ConfirmWarning(QWidget*, const QString& text) override {
    boxes.push_back({Kind::kWarning, text});
    if (warningAnswers.empty()) return true;
    const bool answer = warningAnswers.front();
    warningAnswers.pop_front();
    return answer;
  }
  std::optional<QString> ChooseOpenFile(QWidget*, const FileDialogSetup& setup) override {
    openDialogs.push_back(setup);
    return NextAnswer();
  }
  std::optional<QString> ChooseSaveFile(QWidget*, const FileDialogSetup& setup) override {
    saveDialogs.push_back(setup);
    if (setup.chosenFilter != nullptr && !filterAnswers.empty()) {
      *setup.chosenFilter = filterAnswers.front();
      filterAnswers.pop_front();
    }
    return NextAnswer();
  }
  // Runs the next script of dialogScripts on the dialog, which may read it and press its
  // buttons; with none left, the dialog's default button is pressed, as Enter would. The
  // dialog's result: Rejected unless a button accepted it.
  int RunDialog(QDialog& dialog) override;
  bool SetUpPrinter(QWidget*, QPrinter& printer) override;
  // Lays the pages out in Qt's own preview, on the scripted printer's paper, and keeps how
  // many pages it shows.
  void PreviewPrint(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
  void OpenUrl(const QString& url) override { openedUrls.push_back(url); }

  // The next file dialog picks this path; nothing cancels it.
  void AnswerFileDialog(std::optional<QString> path) { fileAnswers.push_back(std::move(path)); }
  // The next save dialog that tells its chosen type tells this one.
  void AnswerFileType(const QString& filter) { filterAnswers.push_back(filter); }

  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& box : boxes) texts << box.text;
    return texts;
  }

  int beeps = 0;
  std::vector<Box> boxes;
  std::vector<FileDialogSetup> openDialogs;
  std::vector<FileDialogSetup> saveDialogs;
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<QString> filterAnswers;
  std::vector<QString> questions;
  std::deque<bool> questionAnswers;
  // Answers to the warnings with OK and Anuluj, in turn: true for OK. OK, the default
  // button, when none is left.
  std::deque<bool> warningAnswers;
  std::deque<std::function<void(QDialog&)>> dialogScripts;
  // The window title of every dialog run, in turn.
  std::vector<QString> dialogTitles;
  // Printer set-up: cancelled when empty, else the PDF file the printer writes to, on A4
  // with 15 mm margins at 1200 dpi.
  std::optional<QString> printToPdf;
  std::vector<QString> openedUrls;
  std::vector<int> previewPages;

 private:
  std::optional<QString> NextAnswer() {
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
};

}  // namespace kr4::testing
