#pragma once

#include <QColor>
#include <QWidget>

namespace kr4::testing {

// The colour a label draws its text in.
inline QColor ShownTextColour(const QWidget* label) {
  return label->palette().color(label->foregroundRole());
}

}  // namespace kr4::testing
