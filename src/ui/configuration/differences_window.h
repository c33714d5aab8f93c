#pragma once

#include <QDialog>
#include <QString>
#include <set>
#include <vector>

#include "config/parameter_values.h"
#include "ui/configuration/differences_window_layout.h"

namespace kr4 {

// What a differences window shows and offers.
struct DifferencesContent {
  QString title;
  QString heading;
  QString beforeColumn;  // the values the list starts from, such as "W KR-4"
  QString afterColumn;   // and what they would become, such as "Nowa wartość"
  std::vector<ValueDifference> differences;
  // Rows whose new value is only what the window started with: never read from the
  // controller, never typed. Shown marked, and Enter then cancels.
  std::set<int> notReadRows;
  QString confirmText;  // empty: the window only shows, and its one button closes it
  QString cancelText;
};

// Before a write: each parameter whose field differs from what the controller confirmed.
DifferencesContent BeforeWriteContent(std::vector<ValueDifference> differences, std::set<int> notReadRows);
// Before a write when nothing of the controller's configuration is known yet: the offer to
// read it first.
DifferencesContent NothingReadContent();
// "Plik → Porównaj z plikiem…": the window against the file named.
DifferencesContent FileComparisonContent(const QString& fileName, std::vector<ValueDifference> differences);

// A list of differing parameters with a question or a note above it: "Zapisz" or "Odczytaj"
// accept, "Anuluj" or "Zamknij" reject. Created for every showing.
class DifferencesWindow : public QDialog {
  Q_OBJECT

 public:
  DifferencesWindow(QWidget& parent, const DifferencesContent& content);

  const DifferencesWindowControls& controls() const { return c_; }

 private:
  void ShowDifferences(const DifferencesContent& content);

  DifferencesWindowControls c_;
};

}  // namespace kr4
