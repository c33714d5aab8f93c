#include "ui/main_window/recent_files_menu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "platform/system/program_settings.h"

namespace kr4 {

RecentFilesMenu::RecentFilesMenu(QMenu& menu, ProgramSettings& settings)
    : menu_(menu), settings_(settings), separator_(menu.addSeparator()) {
  // The items stay for the whole run and only change their files: the one clicked may be
  // what makes the list change.
  for (int i = 0; i < ProgramSettings::kRecentFiles; ++i) {
    QAction* item = menu_.addAction(QString());
    item->setObjectName(QStringLiteral("OstatniPlik%1").arg(i + 1));
    connect(item, &QAction::triggered, this, [this, item] {
      if (chosen_) {
        chosen_(item->data().toString());
      }
    });
    items_.push_back(item);
  }
  Show();
}

void RecentFilesMenu::Add(const QString& path) {
  settings_.AddRecentConfigurationFile(path);
  Show();
}

void RecentFilesMenu::Show() {
  const QStringList files = settings_.RecentConfigurationFiles();
  separator_->setVisible(!files.isEmpty());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    QAction* item = items_[i];
    const bool used = static_cast<qsizetype>(i) < files.size();
    item->setVisible(used);
    item->setData(used ? files[static_cast<qsizetype>(i)] : QString());
    QString shown = used ? QDir::toNativeSeparators(files[static_cast<qsizetype>(i)]) : QString();
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a "&" of the path is no shortcut
    item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
  }
}

}  // namespace kr4
