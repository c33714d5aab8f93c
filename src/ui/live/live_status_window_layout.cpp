/*
 * Creates the live status window's widgets, stacks them in the dialog and returns pointers to
 * them. The widgets start without a parent; the dialog's column layout makes the dialog their
 * owner, so the returned struct owns nothing. The chart itself is not made here: ChartPlace is
 * returned so that the caller can put it in.
 */
#include "ui/live/live_status_window_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/desktop_placement.h"
#include "platform/widgets/keep_on_desktop.h"
#include "ui/common/layout_helpers.h"
#include "ui/history/history_chart_window_layout.h"

namespace kr4 {

LiveStatusWindowControls BuildLiveStatusWindowLayout(QDialog& dialog) {
  LiveStatusWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Stan na żywo"));
  dialog.setObjectName(QStringLiteral("LiveStatusWindow"));

  c.NoReplies = new QLabel(
      QStringLiteral("Brak odczytów stanu w tej sesji. Odczyty zbierają się od zalogowania do wylogowania."));
  c.NoReplies->setObjectName(QStringLiteral("NoReplies"));
  c.NoReplies->setAlignment(Qt::AlignCenter);
  c.NoReplies->setWordWrap(true);
  c.ChangeList = new QListWidget;
  c.ChangeList->setObjectName(QStringLiteral("ChangeList"));
  c.ChangeList->setAccessibleName(QStringLiteral("Zmiany w sesji"));
  c.ChangesTitle = new QLabel(QStringLiteral("&Zmiany w sesji:"));
  c.ChangesTitle->setObjectName(QStringLiteral("ChangesTitle"));
  // The ampersand in the title makes Alt+Z move the focus to its buddy, the list.
  c.ChangesTitle->setBuddy(c.ChangeList);
  c.DroppedNote = new QLabel;
  c.DroppedNote->setObjectName(QStringLiteral("DroppedNote"));
  c.DroppedNote->setWordWrap(true);
  // Hidden until ShowDropped finds a count above zero.
  c.DroppedNote->hide();
  c.ZoomHint = new QLabel(ChartZoomHintText());
  c.ZoomHint->setObjectName(QStringLiteral("ZoomHint"));
  c.ZoomHint->setWordWrap(true);
  c.ButtonResetZoom = layout::NewButton("ButtonResetZoom", QStringLiteral("Resetuj powiększenie"));
  c.ButtonSaveCsv = layout::NewButton("ButtonSaveCsv", QStringLiteral("Zapisz CSV"));
  c.ButtonSavePng = layout::NewButton("ButtonSavePng", QStringLiteral("Zapisz jako PNG"));
  c.ButtonPrint = layout::NewButton("ButtonPrint", QStringLiteral("Drukuj"));
  c.ButtonClose = layout::NewButton("ButtonClose", QStringLiteral("Zamknij"));

  c.ChartPlace = new QVBoxLayout;
  c.ChartPlace->addWidget(c.NoReplies, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {c.ButtonResetZoom, c.ButtonSaveCsv, c.ButtonSavePng, c.ButtonPrint}) {
    buttons->addWidget(button);
  }
  // The stretch takes the spare width and pushes the close button to the far side, away from the
  // others.
  buttons->addStretch(1);
  buttons->addWidget(c.ButtonClose);
  auto* column = new QVBoxLayout(&dialog);
  // The plot is where the operator looks, the list what they read: the plot takes most room.
  column->addLayout(c.ChartPlace, 4);
  column->addWidget(c.ZoomHint);
  column->addWidget(c.ChangesTitle);
  // Against the chart's 4, so spare height is shared four to one.
  column->addWidget(c.ChangeList, 1);
  column->addWidget(c.DroppedNote);
  column->addLayout(buttons);
  // The smaller value counts for each side: with room for 1280 by 600 the dialog opens at 960 by
  // 600.
  dialog.resize(QSize(960, 680).boundedTo(RoomOnDesktop(dialog)));
  KeepOnDesktop(&dialog);
  return c;
}

}  // namespace kr4
