#pragma once

#include <QWidget>

class QAbstractButton;
class QToolButton;

namespace kr4 {

// A compact vertical pair of small arrow buttons beside a read-only field, stepping its value
// up or down. Holding a button repeats its step.
class SpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit SpinButton(QWidget* parent = nullptr);

  QAbstractButton* upButton() const;
  QAbstractButton* downButton() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void upClicked();
  void downClicked();

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace kr4
