#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QTableView;

namespace kr4 {

// The controls of the traffic log window, each named (objectName) as the member.
struct TrafficLogWindowControls {
  QTableView* TrafficTable;       // time, direction, type, bytes
  QLabel* MaskNote;               // the code and the PIN are masked
  QPushButton* ButtonSaveLog;     // "Zapisz do pliku"
  QPushButton* ButtonSaveReport;  // "Zapisz raport diagnostyczny…"
  QPushButton* ButtonClose;       // "Zamknij"
};

TrafficLogWindowControls BuildTrafficLogWindowLayout(QDialog& dialog);

// The time, direction and type columns as wide as their longest texts, the bytes the rest;
// once the table has its model, as only then has it columns.
void SizeTrafficColumns(QTableView& table);

}  // namespace kr4
