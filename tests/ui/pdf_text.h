#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace kr4::testing {

// The text of a PDF file as poppler's pdftotext reads it, page after page.
inline QString PdfText(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << path.toStdString() << ": "
                  << reader.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(reader.readAllStandardOutput());
}

// Pages of a PDF file: its page objects, not the page tree ("/Type /Pages").
inline int PdfPages(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
  return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

}  // namespace kr4::testing
