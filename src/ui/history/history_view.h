#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;
class QTextDocument;
class QTextEdit;

namespace kr4 {

struct ColouredLine {
  QString text;
  QColor colour;
};

// Keeps the view's page white and its own text black, as on paper, whatever the desktop's
// palette: the lines' colours (red, green, blue, black) were chosen for a white page, and
// blue and black all but vanish on a dark one.
void KeepWhitePage(QTextEdit& view);

// Appends each line as a paragraph of its own, in its colour, at the end of the view, in one
// edit. The cost stays the same however long the view grows: only the new paragraphs are
// laid out, and the caret and selection of the operator are left where they are.
void AppendColouredLines(QTextEdit& view, const std::vector<ColouredLine>& lines);

// Puts the caret at the end of the view and scrolls it into sight.
void ShowViewEnd(QTextEdit& view);

// The view's text line by line, as the operator sees it (edits included); none when empty.
QStringList ViewLines(const QTextEdit& view);

// Prints the document with its colours over the printable area of each page, page after
// page, with "Strona 2 z 5" centred at the foot of each. False, with nothing printed, when
// the printer cannot be started.
bool PrintDocument(const QTextDocument& document, QPrinter& printer);

}  // namespace kr4
