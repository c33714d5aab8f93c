#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace kr4 {

class ProgramSettings;

// The last configuration files at the foot of the "Plik" menu, newest first, each opened
// again with a click.
class RecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  RecentFilesMenu(QMenu& menu, ProgramSettings& settings);

  // Runs with the path of the file clicked.
  void OnChosen(std::function<void(const QString&)> chosen) { chosen_ = std::move(chosen); }
  // A file opened or saved: it comes first in the list.
  void Add(const QString& path);

 private:
  void Show();

  QMenu& menu_;
  ProgramSettings& settings_;
  QAction* separator_;
  std::vector<QAction*> items_;
  std::function<void(const QString&)> chosen_;
};

}  // namespace kr4
