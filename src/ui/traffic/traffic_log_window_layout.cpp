/*
 * Creates the widgets of the traffic log window, lays them out in the dialog and returns pointers
 * to them. The widgets start without a parent and become the dialog's children through its layout,
 * so the dialog deletes them and the returned struct owns nothing. Column widths and the window's
 * starting size are both reckoned from character counts in the table's font.
 */
#include "ui/traffic/traffic_log_window_layout.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/widgets/desktop_placement.h"
#include "platform/widgets/keep_on_desktop.h"
#include "traffic/traffic_log.h"
#include "ui/common/layout_helpers.h"

namespace kr4 {

namespace {

constexpr int kTimeCharacters = 12;      // 07:08:09.123
constexpr int kDirectionCharacters = 9;  // KR-4 → PC
constexpr int kTypeCharacters = 36;      // 40 Odczyt: Dzwoń na alarm temepratury

// Width in pixels of that many zeros in the table's font, with 12 to spare: at 8 pixels a digit,
// 12 characters give 12 * 8 + 12 = 108. One digit can stand for the other characters because the
// font is fixed-width.
int ColumnWidth(const QTableView& table, int characters) {
  return table.fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 12;
}

}  // namespace

void SizeTrafficColumns(QTableView& table) {
  table.horizontalHeader()->resizeSection(0, ColumnWidth(table, kTimeCharacters));
  table.horizontalHeader()->resizeSection(1, ColumnWidth(table, kDirectionCharacters));
  table.horizontalHeader()->resizeSection(2, ColumnWidth(table, kTypeCharacters));
}

TrafficLogWindowControls BuildTrafficLogWindowLayout(QDialog& dialog) {
  TrafficLogWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Dziennik transmisji"));
  dialog.setObjectName(QStringLiteral("TrafficLogWindow"));

  c.TrafficTable = new QTableView;
  c.TrafficTable->setObjectName(QStringLiteral("TrafficTable"));
  c.TrafficTable->setAccessibleName(dialog.windowTitle());
  // Set before anything is measured: the row height and the column widths are taken from this
  // font, and would be wrong if it changed afterwards.
  c.TrafficTable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  c.TrafficTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  c.TrafficTable->setAlternatingRowColors(true);
  c.TrafficTable->setWordWrap(false);
  c.TrafficTable->verticalHeader()->hide();
  c.TrafficTable->horizontalHeader()->setStretchLastSection(true);
  // Every row one line of the fixed font: no row is measured, so ten thousand stay quick.
  c.TrafficTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  c.TrafficTable->verticalHeader()->setDefaultSectionSize(c.TrafficTable->fontMetrics().height() + 4);

  // The number comes from the log's own capacity constant, so the note follows when that changes;
  // the Polish locale formats it whatever the system's language.
  c.MaskNote = new QLabel(
      QStringLiteral("Ostatnie %1 ramek w obie strony. Hasło dostępu i PIN karty SIM są zamaskowane (**).")
          .arg(QLocale(QLocale::Polish).toString(static_cast<qulonglong>(TrafficLog::kCapacity))));
  c.MaskNote->setObjectName(QStringLiteral("MaskNote"));
  c.MaskNote->setWordWrap(true);
  c.ButtonSaveLog = layout::NewButton("ButtonSaveLog", QStringLiteral("Zapisz do pliku"));
  c.ButtonSaveReport = layout::NewButton("ButtonSaveReport", QStringLiteral("Zapisz raport diagnostyczny…"));
  c.ButtonClose = layout::NewButton("ButtonClose", QStringLiteral("Zamknij"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(c.ButtonSaveLog);
  buttons->addWidget(c.ButtonSaveReport);
  // The stretch takes the spare width, which keeps the closing button at the far edge, apart from
  // the two that save.
  buttons->addStretch(1);
  buttons->addWidget(c.ButtonClose);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(c.TrafficTable, 1);
  column->addWidget(c.MaskNote);
  column->addLayout(buttons);
  // Room for a status reply's bytes on one line beside the other columns, where the desktop
  // has it; on a smaller one the table scrolls and the buttons stay on the desktop.
  const QSize wished(
      ColumnWidth(*c.TrafficTable, kTimeCharacters + kDirectionCharacters + kTypeCharacters + 62) + 40, 520);
  // The wished width is 12 + 9 + 36 + 62 = 119 characters plus 52 pixels. boundedTo takes the
  // smaller value in each direction by itself: 1100 by 520 wished with room for 900 by 800 gives
  // 900 by 520.
  dialog.resize(wished.boundedTo(RoomOnDesktop(dialog)));
  KeepOnDesktop(&dialog);
  return c;
}

}  // namespace kr4
