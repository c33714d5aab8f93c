#include "platform/widgets/spin_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kr4 {

namespace {

QToolButton* NewArrowButton(Qt::ArrowType arrow, const QString& spokenName, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAccessibleName(spokenName);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  // The two halves share whatever height the row gives the pair.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  return button;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent),
      up_(NewArrowButton(Qt::UpArrow, QStringLiteral("Zwiększ"), this)),
      down_(NewArrowButton(Qt::DownArrow, QStringLiteral("Zmniejsz"), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  connect(up_, &QToolButton::clicked, this, &SpinButton::upClicked);
  connect(down_, &QToolButton::clicked, this, &SpinButton::downClicked);
}

QAbstractButton* SpinButton::upButton() const { return up_; }

QAbstractButton* SpinButton::downButton() const { return down_; }

QSize SpinButton::sizeHint() const {
  // As tall as a one-line field and about as wide as a character cell is high, so each arrow
  // stays big enough to hit at any scale.
  const int lineHeight = fontMetrics().height();
  return {lineHeight + 2, lineHeight + 10};
}

QSize SpinButton::minimumSizeHint() const {
  const int lineHeight = fontMetrics().height();
  return {lineHeight + 2, lineHeight};
}

}  // namespace kr4
