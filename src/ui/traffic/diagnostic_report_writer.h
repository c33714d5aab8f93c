#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kr4 {

class ErrorRecordingServices;
class FileAccess;
class TrafficRecorder;

// "Zapisz raport diagnostyczny": one text file for support with the program's and Qt's
// versions, the system, the port and its settings, the last errors and the traffic log.
class DiagnosticReportWriter {
 public:
  // What the report tells of the line as it stands when it is saved.
  struct LineFacts {
    std::function<QString()> port;  // the port the list shows, empty when none
    QString settings;               // "4800 8N1"
    std::function<QString()> state;  // "Zalogowany"…
  };

  DiagnosticReportWriter(TrafficRecorder& traffic, LineFacts line, ErrorRecordingServices& errors, FileAccess& files)
      : traffic_(traffic), line_(std::move(line)), errors_(errors), files_(files) {}

  // Asks for the file over `parent` and writes the report.
  void Save(QWidget* parent);

 private:
  TrafficRecorder& traffic_;
  LineFacts line_;
  ErrorRecordingServices& errors_;
  FileAccess& files_;
};

}  // namespace kr4
