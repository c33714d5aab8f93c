#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "platform/services/ui_services.h"

namespace kr4::bench {

// Closes every box at once, as an operator who only presses OK would, and keeps its text;
// file dialogs take the paths queued for them, and the program's own dialogs are accepted.
class BenchServices : public UiServices {
 public:
  void Beep() override {}
  void ShowError(QWidget*, const QString& text) override { Shown(text); }
  void ShowWarning(QWidget*, const QString& text) override { Shown(text); }
  void ShowInformation(QWidget*, const QString& text) override { Shown(text); }
  bool Ask(QWidget*, const QString& text) override {
    Shown(text);
    return false;
  }
  bool ConfirmWarning(QWidget*, const QString& text) override {
    Shown(text);
    return true;
  }
  std::optional<QString> ChooseOpenFile(QWidget*, const FileDialogSetup&) override { return NextPath(); }
  std::optional<QString> ChooseSaveFile(QWidget*, const FileDialogSetup&) override { return NextPath(); }
  int RunDialog(QDialog& dialog) override {
    dialog.accept();
    return dialog.result();
  }
  bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }
  void PreviewPrint(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
  void OpenUrl(const QString&) override {}

  void AnswerFileDialog(const QString& path) { paths_.push_back(path); }

  QStringList boxes;
  // Called after each box, so a wait can end on it.
  std::function<void()> onBox;

 private:
  void Shown(const QString& text) {
    boxes << text;
    if (onBox) {
      onBox();
    }
  }

  std::optional<QString> NextPath() {
    if (paths_.empty()) {
      return std::nullopt;
    }
    QString path = paths_.front();
    paths_.pop_front();
    return path;
  }

  std::deque<QString> paths_;
};

}  // namespace kr4::bench
