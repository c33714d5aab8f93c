#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "main_window_fixture.h"
#include "ui/main_window/guide_window.h"

namespace kr4::testing {
namespace {

using GuideWindowTest = MainWindowTest;

// Every picture the shown guide names, each as the document loaded it.
std::vector<std::pair<QString, QImage>> PicturesShown(QTextDocument& document) {
  std::vector<std::pair<QString, QImage>> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.isImageFormat()) {
        const QString name = format.toImageFormat().name();
        pictures.emplace_back(name, document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>());
      }
    }
  }
  return pictures;
}

// F1 in the main window opens the guide in a window of the program, with its pictures; a second
// press brings back the same window.
TEST_F(GuideWindowTest, F1OpensTheGuideWithItsPictures) {
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F1);
  auto* guide = window->findChild<GuideWindow*>();
  ASSERT_NE(guide, nullptr) << "F1 opened no guide";
  EXPECT_TRUE(guide->isVisible());
  QTextDocument& document = *guide->Browser()->document();
  EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("Konfigurator KR-4 – instrukcja obsługi")))
      << document.toPlainText().left(80).toStdString();
  for (const char* section : {"Odczyt kontrolny", "Kopie zapasowe", "CSV Excel (średnik)", "kr4ctl",
                              "Brak odpowiedzi z KR-4"}) {
    EXPECT_TRUE(document.toPlainText().contains(QString::fromUtf8(section))) << section;
  }
  const auto pictures = PicturesShown(document);
  EXPECT_GE(pictures.size(), 5U);
  for (const auto& [name, picture] : pictures) {
    EXPECT_FALSE(picture.isNull()) << "picture not found: " << name.toStdString();
    EXPECT_GT(picture.width(), 100) << name.toStdString();
  }
  // The pictures of the main window are wider than the guide's window: they are shown smaller,
  // so that the guide never scrolls sideways.
  QApplication::processEvents();
  EXPECT_EQ(guide->Browser()->horizontalScrollBar()->maximum(), 0);

  guide->close();
  window->findChild<QAction*>("Instrukcja1")->trigger();
  EXPECT_EQ(window->findChildren<GuideWindow*>().size(), 1);
  EXPECT_TRUE(guide->isVisible());
}

}  // namespace
}  // namespace kr4::testing
