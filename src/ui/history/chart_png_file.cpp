#include "ui/history/chart_png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <optional>

#include "platform/host/whole_file_writer.h"
#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/history/history_chart_view.h"

namespace kr4 {

void SaveChartAsPng(QWidget& window, HistoryChartView& view, FileAccess& files, UiServices& services,
                    const QString& dialogKey, const QString& fileName) {
  const FileDialogSetup setup{FileAccess::DialogFolder(QStringLiteral("C:")), fileName,
                              QStringLiteral("Obraz PNG (*.png)"), QStringLiteral("png")};
  const std::optional<QString> path = files.ChooseSaveFile(&window, dialogKey, setup);
  if (!path) {
    return;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  view.grab().save(&buffer, "PNG");
  if (files.ReportWrite(WriteWholeFile(*path, Bytes(png.begin(), png.end())), *path)) {
    services.ShowInformation(&window, QStringLiteral("Zapisano wykres"));
  }
}

}  // namespace kr4
