#include "ui/history/history_view.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

namespace kr4 {

void KeepWhitePage(QTextEdit& view) {
  QPalette palette = view.palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  view.setPalette(palette);
}

void AppendColouredLines(QTextEdit& view, const std::vector<ColouredLine>& lines) {
  QTextDocument& document = *view.document();
  // A cursor of its own, so what the operator has selected stays selected; one edit block,
  // so the layout hears of one change and lays out only the new paragraphs. The block begins
  // before the cursor moves: outside one, moving also works out the caret's position on the
  // screen, which nothing here needs and which costs a sixth of the whole append.
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::End);
  for (const ColouredLine& line : lines) {
    QTextCharFormat format;
    format.setForeground(line.colour);
    if (document.isEmpty()) {
      cursor.setBlockFormat(QTextBlockFormat());
      cursor.setBlockCharFormat(format);
    } else {
      cursor.insertBlock(QTextBlockFormat(), format);
    }
    cursor.insertText(line.text, format);
  }
  cursor.endEditBlock();
}

void ShowViewEnd(QTextEdit& view) {
  view.moveCursor(QTextCursor::End);
  view.ensureCursorVisible();
}

QStringList ViewLines(const QTextEdit& view) {
  if (view.document()->isEmpty()) {
    return {};
  }
  return view.toPlainText().split(QLatin1Char('\n'));
}

bool PrintDocument(const QTextDocument& document, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  // A copy laid out for the printer, so the view keeps its own layout and margins.
  const std::unique_ptr<QTextDocument> pages(document.clone());
  pages->documentLayout()->setPaintDevice(&printer);
  pages->setDocumentMargin(0);
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  // The page number takes a line and a half of the document's font at the foot of each page.
  const QFontMetricsF footMetrics(pages->defaultFont(), &printer);
  const qreal footHeight = footMetrics.height() * 1.5;
  pages->setPageSize(QSizeF(area.width(), area.height() - footHeight));
  const qreal pageHeight = area.height() - footHeight;
  const int pageCount = pages->pageCount();
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) {
      printer.newPage();
    }
    const QRectF onPage(0, page * pageHeight, area.width(), pageHeight);
    painter.save();
    painter.translate(0, -onPage.top());
    painter.setClipRect(onPage);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = onPage;
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    painter.restore();
    painter.setFont(QFont(pages->defaultFont(), &printer));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, pageHeight, area.width(), footHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pageCount));
  }
  return painter.end();
}

}  // namespace kr4
