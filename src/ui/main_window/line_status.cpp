/*
 * Builds four permanent panels in the window's status bar and keeps them in step with the session.
 * Port, state and last reply follow signals from the port list, two line edits and the traffic
 * recorder; these signals carry no data onward. They all go through RefreshSoon, which queues a
 * single Refresh, and Refresh reads each value afresh from its source. The settings panel is
 * filled once, in the constructor.
 */
#include "ui/main_window/line_status.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

#include "ui/main_window/main_window_layout.h"
#include "ui/session/session_controller.h"
#include "ui/traffic/traffic_recorder.h"

namespace kr4 {

namespace {

// The label starts without a parent; addPermanentWidget hands it to the bar, which then owns it.
// As a permanent widget it stays visible while showMessage texts come and go.
QLabel* NewPanel(QStatusBar& bar, const char* name, const QString& spokenName) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setAccessibleName(spokenName);
  // A sunken panel each, as the group's own status bar draws its modem stage.
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setContentsMargins(4, 0, 4, 0);
  bar.addPermanentWidget(label);
  return label;
}

void SetTextIfChanged(QLabel* label, const QString& text) {
  if (label->text() != text) {
    label->setText(text);
  }
}

}  // namespace

// Only references are kept, so controls, session and recorder must outlive this object.
LineStatus::LineStatus(QMainWindow& window, const MainWindowControls& controls, SessionController& session,
                       TrafficRecorder& traffic)
    : c_(controls), session_(session), traffic_(traffic) {
  QStatusBar& bar = *window.statusBar();
  bar.setObjectName(QStringLiteral("LineStatusBar"));
  port_ = NewPanel(bar, "LinePort", QStringLiteral("Port"));
  settings_ = NewPanel(bar, "LineSettings", QStringLiteral("Ustawienia portu"));
  state_ = NewPanel(bar, "LineState", QStringLiteral("Stan łącza"));
  lastReply_ = NewPanel(bar, "LineLastReply", QStringLiteral("Ostatnia odpowiedź"));
  settings_->setText(SessionController::LineSettings());
  // Wide enough for a time, so the line does not move when the first reply comes.
  lastReply_->setMinimumWidth(
      lastReply_->fontMetrics().horizontalAdvance(QStringLiteral("Ostatnia odpowiedź: 00:00:00")) +
      lastReply_->contentsMargins().left() + lastReply_->contentsMargins().right() +
      2 * lastReply_->frameWidth());
  connect(c_.ComCombo, &QComboBox::currentTextChanged, this, &LineStatus::RefreshSoon);
  connect(c_.Edit_status, &QLineEdit::textChanged, this, &LineStatus::RefreshSoon);
  connect(c_.Edit_logon, &QLineEdit::textChanged, this, &LineStatus::RefreshSoon);
  connect(&traffic_, &TrafficRecorder::ReplyRecorded, this, &LineStatus::RefreshSoon);
  // Called directly, so the panels have their texts before any signal comes.
  Refresh();
}

void LineStatus::RefreshSoon() {
  // Several signals within one handler end in one Refresh.
  if (refreshQueued_) {
    return;
  }
  refreshQueued_ = true;
  QMetaObject::invokeMethod(this, &LineStatus::Refresh, Qt::QueuedConnection);
}

void LineStatus::Refresh() {
  // Cleared before the reading, so a change that comes during it queues another Refresh.
  refreshQueued_ = false;
  const QString port = c_.ComCombo->currentText();
  SetTextIfChanged(port_, QStringLiteral("Port: %1").arg(port.isEmpty() ? QStringLiteral("brak") : port));
  SetTextIfChanged(state_, session_.LinkStateText());
  // A null time means no reply yet and shows "brak"; a reply at 9:05:07 shows as 09:05:07.
  const QTime lastReply = traffic_.LastReplyTime();
  SetTextIfChanged(lastReply_, QStringLiteral("Ostatnia odpowiedź: %1")
                                   .arg(lastReply.isNull() ? QStringLiteral("brak")
                                                           : lastReply.toString(QStringLiteral("HH:mm:ss"))));
}

}  // namespace kr4
