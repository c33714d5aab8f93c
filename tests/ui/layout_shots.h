#pragma once

#include <QByteArray>
#include <QDir>
#include <QWidget>

namespace kr4::testing {

// Set KR4_LAYOUT_SHOTS to a folder to get a picture of every window the tests lay out.
inline void SaveShotIfAsked(QWidget& widget, const char* name) {
  const QByteArray folder = qgetenv("KR4_LAYOUT_SHOTS");
  if (!folder.isEmpty()) {
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name) + ".png"));
  }
}

}  // namespace kr4::testing
