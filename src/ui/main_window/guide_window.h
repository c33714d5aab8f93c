#pragma once

#include <QDialog>

class QTextBrowser;

namespace kr4 {

// The operator's guide, in a window of the program: the Polish guide with its pictures, built
// into the program, so it is there wherever the program is, with no browser needed.
class GuideWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GuideWindow(QWidget* parent);

  QTextBrowser* Browser() const { return browser_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTextBrowser* browser_;
};

}  // namespace kr4
