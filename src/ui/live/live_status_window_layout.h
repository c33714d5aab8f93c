#pragma once

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kr4 {

// The controls of the live status window, each named (objectName) as the member.
struct LiveStatusWindowControls {
  QVBoxLayout* ChartPlace;  // holds the chart view, or NoReplies while there is nothing to draw
  QLabel* NoReplies;        // no reply yet in this session
  QLabel* ChangesTitle;     // "Zmiany w sesji:"
  QListWidget* ChangeList;  // the session's changes, each with its time
  QLabel* DroppedNote;      // shown once the oldest replies have gone
  QLabel* ZoomHint;
  QPushButton* ButtonResetZoom;  // "Resetuj powiększenie"
  QPushButton* ButtonSaveCsv;    // "Zapisz CSV"
  QPushButton* ButtonSavePng;    // "Zapisz jako PNG"
  QPushButton* ButtonPrint;      // "Drukuj"
  QPushButton* ButtonClose;      // "Zamknij"
};

LiveStatusWindowControls BuildLiveStatusWindowLayout(QDialog& dialog);

}  // namespace kr4
