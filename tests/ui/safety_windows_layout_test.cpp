// The differences and the backups windows: everything they show fits, and they fit the screen.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include "layout_shots.h"
#include "main_window_fixture.h"
#include "ui/configuration/backups_window.h"
#include "ui/configuration/differences_window.h"

namespace kr4::testing {
namespace {

// The size checks below read real geometry, so the dialog has to be exposed and its pending layout
// and events processed first. A failed assertion here returns from this helper only; the calling
// test still runs on.
void ShowAndLayOut(QDialog& dialog) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.layout()->activate();
  QCoreApplication::processEvents();
}

// Every button shows its caption, and the list its every column without scrolling across.
void ExpectWholeAndOnTheScreen(QDialog& dialog) {
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
    // A button hidden on purpose, such as Confirm in the file comparison, is not held to its size
    // hint.
    if (button->isHidden()) continue;
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  }
  auto* list = dialog.findChild<QTreeWidget*>("List");
  // With nothing read the list is hidden, so only the buttons and the dialog's size are checked
  // then.
  if (!list->isHidden()) {
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int column = 0; column < list->columnCount(); ++column) {
      for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QString text = list->topLevelItem(row)->text(column);
        // Only the bare text is measured, without the item's margins, so this is the least width
        // that avoids cutting it off.
        EXPECT_GE(list->columnWidth(column), list->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
      }
    }
  }
  // The available area leaves out taskbars, and the frame geometry counts the title bar and
  // borders. Sizes are compared, not positions.
  const QRect screen = dialog.screen()->availableGeometry();
  EXPECT_LE(dialog.frameGeometry().width(), screen.width());
  EXPECT_LE(dialog.frameGeometry().height(), screen.height());
}

using SafetyWindowsLayout = MainWindowTest;

TEST_F(SafetyWindowsLayout, TheDifferencesWindowShowsEveryRowWhole) {
  // The last argument lists parameter numbers, not row indexes: 7 marks the "Brak" row, which
  // stands at index 1. That one unread value is enough to move the default button from Confirm to
  // Cancel.
  DifferencesWindow beforeWrite(*window,
                                BeforeWriteContent(
                                    {
                                        {3, "Telefon nr. 1", "+48600100200", "+48600999999"},
                                        {7, "Brak", "Brak zasilania 230V", "Brak zasilania – żółć ĄĘŚ"},
                                        {13, "Limit SMS", "10, filtr: nie", "12, filtr: tak"},
                                        {14, "Min / Max", "+4 / +10", "+2 / +10"},
                                        {19, "Dzwoń na alarm temepratury", "nie", "tak"},
                                    },
                                    {7}));
  ShowAndLayOut(beforeWrite);
  ExpectWholeAndOnTheScreen(beforeWrite);
  // A value nobody read or typed is about to go out: Enter cancels.
  EXPECT_TRUE(beforeWrite.controls().Cancel->isDefault());
  EXPECT_FALSE(beforeWrite.controls().Confirm->isDefault());
  // Number 7 is in the unread set, so its name gets the suffix; number 3 in row 0 is not and keeps
  // its plain name.
  EXPECT_EQ(beforeWrite.controls().List->topLevelItem(1)->text(0), "Brak (nieodczytane)");
  EXPECT_EQ(beforeWrite.controls().List->topLevelItem(0)->text(0), "Telefon nr. 1");
  EXPECT_EQ(beforeWrite.controls().Confirm->text(), "Zapisz");
  EXPECT_EQ(beforeWrite.controls().Cancel->text(), "Anuluj");
  SaveShotIfAsked(beforeWrite, "differences-window");

  // With an empty unread set the old value of the row is known, so Enter may confirm the write.
  DifferencesWindow allKnown(*window,
                             BeforeWriteContent({{3, "Telefon nr. 1", "+48600100200", "+48600999999"}}, {}));
  ShowAndLayOut(allKnown);
  EXPECT_TRUE(allKnown.controls().Confirm->isDefault());

  DifferencesWindow nothingRead(*window, NothingReadContent());
  ShowAndLayOut(nothingRead);
  ExpectWholeAndOnTheScreen(nothingRead);
  EXPECT_TRUE(nothingRead.controls().List->isHidden());
  EXPECT_EQ(nothingRead.controls().Confirm->text(), "Odczytaj");
  // The heading wraps, so the height it needs depends on the width it was given; a smaller height
  // would cut off its last lines.
  EXPECT_GE(nothingRead.controls().Heading->height(),
            nothingRead.controls().Heading->heightForWidth(nothingRead.controls().Heading->width()));

  // A comparison with a file leaves nothing to confirm: one button remains, it closes the window,
  // and Enter presses it.
  DifferencesWindow file(*window, FileComparisonContent("kr4.kcf", {{0, "Hasło dostępu", "1111", "5816"}}));
  ShowAndLayOut(file);
  ExpectWholeAndOnTheScreen(file);
  EXPECT_TRUE(file.controls().Confirm->isHidden());
  EXPECT_TRUE(file.controls().Cancel->isDefault());
  EXPECT_EQ(file.controls().Cancel->text(), "Zamknij");
}

TEST_F(SafetyWindowsLayout, TheBackupsWindowListsNewestFirstWithoutScrollingAcross) {
  const QString folder = window->configuration().backups().Folder();
  // The path may hold a plain file or a folder; the call that does not match changes nothing, and
  // its result is ignored. Starting from an empty folder makes the count of four below exact.
  QFile::remove(folder);
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  // The files stay empty and are created now, so a 2024 date in a row can come only from the name:
  // "2024-03-05_07-08-09" is shown as "2024-03-05 07:08:09".
  for (const char* name : {"2024-03-05_07-08-09_zapis_2.0.kcf", "2024-03-04_16-40-12_kasowanie_2.0.kcf",
                           "2024-02-28_09-15-30_aktualizacja_1.9.kcf", "2024-02-28_09-02-55_zapis_1.9.kcf"}) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  BackupsWindow backups(*window, window->configuration().backups());
  ShowAndLayOut(backups);
  ExpectWholeAndOnTheScreen(backups);
  ASSERT_EQ(backups.controls().List->topLevelItemCount(), 4);
  EXPECT_EQ(backups.controls().List->topLevelItem(0)->text(0), "2024-03-05 07:08:09");
  // The newest backup is already selected, so Load is enabled at once and Enter acts on that row.
  EXPECT_EQ(backups.controls().List->currentItem(), backups.controls().List->topLevelItem(0));
  EXPECT_TRUE(backups.controls().Load->isEnabled());
  EXPECT_TRUE(backups.controls().Load->isDefault());
  SaveShotIfAsked(backups, "backups-window");
}

}  // namespace
}  // namespace kr4::testing
