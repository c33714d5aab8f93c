#include "ui/main_window/guide_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/widgets/keep_on_desktop.h"

namespace kr4 {

namespace {

// Wide enough for the guide's pictures of the main window beside its text.
constexpr QSize kStartSize{880, 700};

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

}  // namespace kr4
