#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QPrinter;
class QTextDocument;
class QTextEdit;

namespace kr4 {

// Appends one line as a paragraph of its own, in the given colour, at the end of the view.
// The cost stays the same however long the view grows: only the new paragraph is laid out,
// and the caret and selection of the operator are left where they are.
void AppendColouredLine(QTextEdit& view, const QString& text, const QColor& colour);

// Puts the caret at the end of the view and scrolls it into sight.
void ShowViewEnd(QTextEdit& view);

// The view's text line by line, as the operator sees it (edits included); none when empty.
QStringList ViewLines(const QTextEdit& view);

// Prints the document with its colours over the whole printable area of each page, page
// after page. Prints nothing when the printer cannot be started.
void PrintDocument(const QTextDocument& document, QPrinter& printer);

}  // namespace kr4
