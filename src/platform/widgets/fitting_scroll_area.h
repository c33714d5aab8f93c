#pragma once

#include <QScrollArea>

namespace kr4 {

// Holds a window's content at the size its layout gives it, and scrolls only where the
// desktop has no room for that, as on a small or highly scaled screen. The area asks for the
// content's whole size and needs its whole minimum, up to the largest minimum it is given,
// so that on a large enough desktop the window sizes itself as without the area. It has no
// frame and takes no focus of its own, so at a normal size it is not seen.
class FittingScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  // Takes the content, which keeps at least its minimum size and grows with the area.
  explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

  // The room the desktop leaves for the area; the content scrolls where it needs more.
  void setLargestMinimumSize(const QSize& size);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // Tab brings the whole control it reaches into sight, not only its text cursor as
  // QScrollArea does for text fields: a tall field such as the history view would otherwise
  // stay half hidden whenever its font makes it taller than the scroll's margin allows.
  bool focusNextPrevChild(bool next) override;

 private:
  QSize largestMinimum_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

}  // namespace kr4
