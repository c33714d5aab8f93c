/*
 * Shows the listed ports and their device names in two parallel views and lets a cursor move in
 * either choose a port. The list and the choice belong to PortChooser: a cursor move goes to it
 * through ChooseLineOf, and its Updated signal comes back through ShowPorts, which refills the
 * views if the list changed and marks the chosen line again. The copy in shown_ ties line numbers
 * to ports for both directions.
 */
#include "ui/session/port_list_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>

#include "platform/services/exception_hook.h"
#include "ui/common/utf8_text.h"
#include "ui/session/port_chooser.h"

namespace kr4 {

PortListWindow::PortListWindow(QWidget& parent, PortChooser& ports, ExceptionHook& hook)
    : QDialog(&parent), ports_(ports), c_(BuildPortListWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFormJakieCOM"));
  setModal(false);
  connect(c_.Button1, &QPushButton::clicked, this,
          [this, &hook] { hook.Run(c_.Button1, [this] { ShowFreshList(); }); });
  for (QPlainTextEdit* view : {c_.PortyCom, c_.DevCom}) {
    connect(view, &QPlainTextEdit::cursorPositionChanged, this,
            [this, &hook, view] { hook.Run(view, [this, view] { ChooseLineOf(*view); }); });
  }
  connect(&ports_, &PortChooser::Updated, this,
          [this, &hook] { hook.Run(this, [this] { ShowPorts(); }); });
  ShowPorts();
}

void PortListWindow::ShowFreshList() {
  show();
  // Refresh emits Updated, and that signal refills the views.
  ports_.Refresh();
}

void PortListWindow::ShowPorts() {
  const PortLists& lists = ports_.lists();
  if (lists != shown_) {
    shown_ = lists;
    c_.PortyCom->setToolTip(FromUtf8(lists.note));
    // Refilling can move the cursor, which would otherwise reach ChooseLineOf and choose a port
    // nobody picked.
    const QSignalBlocker portsQuiet(c_.PortyCom);
    const QSignalBlocker devicesQuiet(c_.DevCom);
    c_.PortyCom->clear();
    c_.DevCom->clear();
    // One index serves both lists, so deviceNames must be at least as long as portNames.
    for (std::size_t i = 0; i < lists.portNames.size(); ++i) {
      c_.PortyCom->appendPlainText(QString::fromStdString(lists.portNames[i]));
      c_.DevCom->appendPlainText(QString::fromStdString(lists.deviceNames[i]));
    }
  }
  MarkChosenLine();
}

void PortListWindow::ChooseLineOf(const QPlainTextEdit& view) {
  const auto line = static_cast<std::size_t>(view.textCursor().blockNumber());
  if (line >= shown_.portNames.size()) {
    return;
  }
  const QString portName = QString::fromStdString(shown_.portNames[line]);
  // Another place on the chosen line is no new choice: choosing again would reopen the port.
  if (portName != ports_.ChosenPort()) {
    // During a login the chooser keeps the session's port, and its Updated signal moves mark and
    // cursor back to that line.
    ports_.ChooseListedPort(portName);
  }
}

void PortListWindow::MarkChosenLine() {
  const auto chosen = std::ranges::find(shown_.portNames, ports_.ChosenPort().toStdString());
  // With COM3 and COM5 listed and COM5 chosen, line is 1; a chosen port that is unplugged gives
  // -1, and the empty marks below clear the old highlight.
  const int line =
      chosen == shown_.portNames.end() ? -1 : static_cast<int>(chosen - shown_.portNames.begin());
  for (QPlainTextEdit* view : {c_.PortyCom, c_.DevCom}) {
    QList<QTextEdit::ExtraSelection> marks;
    if (line >= 0) {
      QTextEdit::ExtraSelection mark;
      mark.cursor = QTextCursor(view->document()->findBlockByNumber(line));
      mark.format.setProperty(QTextFormat::FullWidthSelection, true);
      mark.format.setBackground(view->palette().highlight());
      mark.format.setForeground(view->palette().highlightedText());
      marks.append(mark);
      // The cursor starts from the chosen line, for the arrow keys.
      if (view->textCursor().blockNumber() != line) {
        const QSignalBlocker quiet(view);
        view->setTextCursor(mark.cursor);
      }
    }
    view->setExtraSelections(marks);
  }
}

}  // namespace kr4
