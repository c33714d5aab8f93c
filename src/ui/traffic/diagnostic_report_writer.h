#pragma once

class QWidget;

namespace kr4 {

class ErrorRecordingServices;
class FileAccess;
class SessionController;

// "Zapisz raport diagnostyczny": one text file for support with the program's and Qt's
// versions, the system, the port and its settings, the last errors and the traffic log.
class DiagnosticReportWriter {
 public:
  DiagnosticReportWriter(SessionController& session, ErrorRecordingServices& errors, FileAccess& files)
      : session_(session), errors_(errors), files_(files) {}

  // Asks for the file over `parent` and writes the report.
  void Save(QWidget* parent);

 private:
  SessionController& session_;
  ErrorRecordingServices& errors_;
  FileAccess& files_;
};

}  // namespace kr4
