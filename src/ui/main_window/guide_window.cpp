#include "ui/main_window/guide_window.h"

#include <QImage>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/keep_on_desktop.h"

namespace kr4 {

namespace {

constexpr QSize kStartSize{880, 700};

// Shows every picture at its own size where the width allows, and narrower, in its own
// proportions, where not: the pictures of the main window are wider than the guide's window
// often is, and would make the guide scroll sideways.
void FitPictures(QTextDocument& document, int width) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto part = block.begin(); !part.atEnd(); ++part) {
      const QTextFragment fragment = part.fragment();
      if (!fragment.charFormat().isImageFormat()) {
        continue;
      }
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage picture =
          document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
      if (picture.isNull()) {
        continue;
      }
      const int shownWidth = std::min(picture.width(), width);
      if (format.width() == shownWidth) {
        continue;
      }
      format.setWidth(shownWidth);
      format.setHeight(static_cast<double>(shownWidth) * picture.height() / picture.width());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

}  // namespace

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("Instrukcja"));
  setWindowTitle(QStringLiteral("Instrukcja obsługi"));
  browser_->setObjectName(QStringLiteral("InstrukcjaTekst"));
  browser_->setOpenExternalLinks(false);
  // The guide and its pictures live in the program's resources; pictures are named relative
  // to the guide.
  browser_->setSource(QUrl(QStringLiteral("qrc:/guide/instrukcja.md")), QTextDocument::MarkdownResource);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(kStartSize);
  KeepOnDesktop(this);
}

void GuideWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  QTextDocument& document = *browser_->document();
  FitPictures(document, browser_->viewport()->width() - 2 * static_cast<int>(document.documentMargin()));
}

}  // namespace kr4
