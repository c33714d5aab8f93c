/*
 * Composes the titles, texts and rows of three dialogs and shows them through one window class.
 * Each content function returns a DifferencesContent; the window's constructor turns it into
 * widgets and fits the dialog's size, and whoever runs the dialog takes Accepted or Rejected as
 * the answer. Empty members steer the display: no differences hides the list, no confirm text
 * hides the confirm button, and a non-empty set of not-read rows moves Enter to the cancelling
 * button.
 */
#include "ui/configuration/differences_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "config/parameter_table.h"
#include "text/polish_count.h"
#include "ui/common/list_dialog.h"
#include "ui/common/utf8_text.h"
#include "ui/common/field_colours.h"

namespace kr4 {

namespace {

// Rows shown before the list scrolls.
constexpr int kRowsShown = 12;

// "20 parametrów", "1 parametr": how many the table has, or how many differ.
QString ParameterCount(int count) {
  return FromUtf8(CountWithNoun(count, "parametr", "parametry", "parametrów"));
}

}  // namespace

DifferencesContent BeforeWriteContent(std::vector<ValueDifference> differences, std::set<int> notReadRows) {
  // Keeps only the not-read rows that are also listed as differing: with rows 3 and 7 not read and
  // only row 7 in the differences, 7 alone stays. Otherwise a row the list doesn't show would
  // bring up the note below and make Enter cancel. With no differences the set always ends up
  // empty.
  std::erase_if(notReadRows, [&differences](int row) {
    return std::ranges::none_of(differences, [row](const ValueDifference& d) { return d.row == row; });
  });
  const QString all = ParameterCount(static_cast<int>(kParameterCount));
  // The number of differences has to be read here, because the return below moves the vector away.
  // The two-argument arg fills %1 and %2 in a single pass.
  QString heading = differences.empty()
                        ? QStringLiteral(
                              "Pola okna zgadzają się z konfiguracją potwierdzoną przez KR-4: zapis wyśle "
                              "wszystkie %1, ale żadnego nie zmieni.")
                              .arg(all)
                        : QStringLiteral("Zapis wyśle do KR-4 wszystkie %1. Zmieni %2:")
                              .arg(all, ParameterCount(static_cast<int>(differences.size())));
  if (!notReadRows.empty()) {
    heading += QStringLiteral(
        "\nPola oznaczone „(nieodczytane)” nie zostały odczytane z KR-4 ani zmienione: zapis zastąpi "
        "wartości sterownika wartościami, od których okno zaczyna.");
  }
  return {QStringLiteral("Zmiany przed zapisem"),
          heading,
          QStringLiteral("W KR-4"),
          QStringLiteral("Nowa wartość"),
          std::move(differences),
          std::move(notReadRows),
          QStringLiteral("Zapisz"),
          QStringLiteral("Anuluj")};
}

DifferencesContent NothingReadContent() {
  // The difference list is empty and therefore hidden, so the column captions can stay empty too.
  // Accepting this dialog agrees to a read, not to a write.
  return {QStringLiteral("Zmiany przed zapisem"),
          QStringLiteral("W tej sesji nie odczytano konfiguracji z KR-4, więc nie wiadomo, co zmieni zapis.\n"
                         "Odczytać ją najpierw? Pola okna pozostaną takie, jakie są."),
          QString(),
          QString(),
          {},
          {},
          QStringLiteral("Odczytaj"),
          QStringLiteral("Anuluj")};
}

DifferencesContent FileComparisonContent(const QString& fileName, std::vector<ValueDifference> differences) {
  QString heading;
  if (differences.empty()) {
    heading = QStringLiteral("Plik „%1” nie różni się od okna.").arg(fileName);
  } else if (differences.size() == 1) {
    heading = QStringLiteral("Plik „%1” różni się od okna w jednym parametrze:").arg(fileName);
  } else {
    heading =
        QStringLiteral("Plik „%1” różni się od okna w %2 parametrach:").arg(fileName).arg(differences.size());
  }
  // A differing access code arrives here as row 0; with the not-read set empty, no row is marked.
  return {QStringLiteral("Porównanie z plikiem"),
          heading,
          QStringLiteral("W oknie"),
          QStringLiteral("W pliku"),
          std::move(differences),
          {},
          QString(),
          QStringLiteral("Zamknij")};
}

DifferencesWindow::DifferencesWindow(QWidget& parent, const DifferencesContent& content)
    : QDialog(&parent), c_(BuildDifferencesWindowLayout(*this)) {
  setObjectName(QStringLiteral("DifferencesWindow"));
  connect(c_.Confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(c_.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The content is used only during construction and not kept, so a temporary may be passed.
  // Heading and rows are filled in before the fit, which works on both widgets.
  ShowDifferences(content);
  layout::FitDialogToList(*this, *c_.Heading, *c_.List, kRowsShown);
}

// Appends rows without clearing the list, which relies on the constructor calling it once per
// window.
void DifferencesWindow::ShowDifferences(const DifferencesContent& content) {
  setWindowTitle(content.title);
  c_.Heading->setText(content.heading);
  c_.List->setHeaderLabels({QStringLiteral("Parametr"), content.beforeColumn, content.afterColumn});
  for (const ValueDifference& difference : content.differences) {
    const bool notRead = content.notReadRows.contains(difference.row);
    const QString label = notRead ? QStringLiteral("%1 (nieodczytane)").arg(FromUtf8(difference.label))
                                  : FromUtf8(difference.label);
    // Created without a parent: addTopLevelItem below gives the item to the tree, which then owns
    // and deletes it.
    auto* item =
        new QTreeWidgetItem(QStringList{label, FromUtf8(difference.before), FromUtf8(difference.after)});
    if (notRead) {
      // A background belongs to a single column, so all three cells are coloured to mark the whole
      // row.
      for (int column = 0; column < item->columnCount(); ++column) {
        item->setBackground(column, field_colour::kNotRead);
      }
    }
    c_.List->addTopLevelItem(item);
  }
  c_.List->setVisible(!content.differences.empty());
  c_.Confirm->setText(content.confirmText);
  c_.Confirm->setVisible(!content.confirmText.isEmpty());
  c_.Cancel->setText(content.cancelText);
  // Enter presses the button the operator came for; with only a close button, or with values
  // nobody read or typed about to go out, the cancelling one.
  const bool cancelByDefault = content.confirmText.isEmpty() || !content.notReadRows.empty();
  (cancelByDefault ? c_.Cancel : c_.Confirm)->setDefault(true);
}

}  // namespace kr4
