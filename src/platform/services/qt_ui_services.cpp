/*
 * Shows the program's boxes and dialogs with Qt widgets, each run modally, so a call returns only
 * after the operator has answered. Simple messages use QMessageBox's static functions. Questions
 * and confirmations share one two-button box, and opening and saving share one file dialog, so
 * each pair differs only in the values passed in.
 */
#include "platform/services/qt_ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace kr4 {

namespace {

// A box with a button that goes on and one that does not; Escape always does not.
struct TwoButtonBox {
  QMessageBox::Icon icon;
  QString title;
  QString text;
  QString goOn;
  QString stop;
  // Yes/No for a question, Accept/Reject for a warning: the platform orders buttons by role.
  QMessageBox::ButtonRole goOnRole;
  QMessageBox::ButtonRole stopRole;
  // Which button Enter presses: Ask passes false, so a hasty Enter answers "Nie"; ConfirmWarning
  // passes true, so Enter goes on.
  bool goOnByDefault;
};

bool RunTwoButtonBox(QWidget* parent, const TwoButtonBox& setup) {
  QMessageBox box(setup.icon, setup.title, setup.text, QMessageBox::NoButton, parent);
  QPushButton* goOn = box.addButton(setup.goOn, setup.goOnRole);
  QPushButton* stop = box.addButton(setup.stop, setup.stopRole);
  box.setDefaultButton(setup.goOnByDefault ? goOn : stop);
  // Named outright, so that Escape gives the stop button even when the other one is the default.
  box.setEscapeButton(stop);
  box.exec();
  // With buttons of one's own, exec's result does not tell which was pressed, so the clicked
  // button is compared. Anything but the go-on button counts as false.
  return box.clickedButton() == goOn;
}

// "csv" of "CSV UTF-8 (*.csv)"; empty for a filter without one extension.
QString FilterExtension(const QString& filter) {
  // The closing bracket is optional, so "KR-4 konfiguracja (*.kcf)" gives "kcf" and a bare "*.txt"
  // gives "txt". "(*)" has no dot after the star and gives nothing. Static, so the pattern is
  // built only once.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)\\)?$"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

// Returns one path, or nothing on cancel. The caller's setup is const, yet the string chosenFilter
// points to is written, and only after the operator accepts.
std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSetup& setup,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  // Saving must allow a name that does not exist yet; opening takes only a file that is there.
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDirectory(setup.folder);
  dialog.setNameFilter(setup.filter);
  // The caller's extension holds until the operator picks another type.
  dialog.setDefaultSuffix(setup.defaultExtension);
  // With several types offered, a name typed without an extension takes the chosen type's.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    const QString extension = FilterExtension(filter);
    // A type without an extension leaves the suffix as it was.
    if (!extension.isEmpty()) {
      dialog.setDefaultSuffix(extension);
    }
  });
  if (!setup.fileName.isEmpty()) {
    dialog.selectFile(setup.fileName);
  }
  // The check for an empty list guards the first() below, which needs at least one entry.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  if (setup.chosenFilter != nullptr) {
    *setup.chosenFilter = dialog.selectedNameFilter();
  }
  return dialog.selectedFiles().first();
}

}  // namespace

void QtUiServices::Beep() { QApplication::beep(); }

void QtUiServices::ShowError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QStringLiteral("Błąd"), text);
}

void QtUiServices::ShowWarning(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QStringLiteral("Uwaga"), text);
}

void QtUiServices::ShowInformation(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Informacja"), text);
}

bool QtUiServices::Ask(QWidget* parent, const QString& text) {
  return RunTwoButtonBox(parent,
                         {QMessageBox::Question, QStringLiteral("Pytanie"), text, QStringLiteral("Tak"),
                          QStringLiteral("Nie"), QMessageBox::YesRole, QMessageBox::NoRole, false});
}

bool QtUiServices::ConfirmWarning(QWidget* parent, const QString& text) {
  return RunTwoButtonBox(parent,
                         {QMessageBox::Warning, QStringLiteral("Uwaga"), text, QStringLiteral("OK"),
                          QStringLiteral("Anuluj"), QMessageBox::AcceptRole, QMessageBox::RejectRole, true});
}

std::optional<QString> QtUiServices::ChooseOpenFile(QWidget* parent, const FileDialogSetup& setup) {
  return RunFileDialog(parent, setup, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUiServices::ChooseSaveFile(QWidget* parent, const FileDialogSetup& setup) {
  return RunFileDialog(parent, setup, QFileDialog::AcceptSave);
}

int QtUiServices::RunDialog(QDialog& dialog) { return dialog.exec(); }

bool QtUiServices::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  // The dialog works on the caller's printer, so the choices made are there for the printing that
  // follows.
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtUiServices::PreviewPrint(QWidget* parent, QPrinter& printer,
                                const std::function<void(QPrinter&)>& paint) {
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Podgląd wydruku"));
  // May run many times, as the preview redraws its pages. Capturing paint by reference holds
  // because exec returns before this function, and with it the dialog and the connection, ends.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&paint](QPrinter* pages) { paint(*pages); });
  dialog.exec();
}

void QtUiServices::OpenUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

}  // namespace kr4
