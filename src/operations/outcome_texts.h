#pragma once

#include <string>
#include <vector>

#include "common/clock_time.h"
#include "config/parameter_values.h"

namespace kr4 {

class HistoryDownload;

// The words an operator reads for how an operation on the controller ended (UTF-8): the window
// and kr4ctl both take them from here.

inline constexpr const char* kNoReplyText = "Brak odpowiedzi z KR-4";
inline constexpr const char* kWrongPasswordText = "Błędne hasło";
inline constexpr const char* kLoggedOutText = "Wylogowano z KR-4";
inline constexpr const char* kHistoryErasedText = "Historia temperatury skasowana";
inline constexpr const char* kDeclinedNothingChangedText =
    "Przerwano na życzenie operatora: nic nie zmieniono w KR-4.";
inline constexpr const char* kDeclinedNothingSentText = "Przerwano na życzenie operatora: nic nie wysłano do KR-4.";
inline constexpr const char* kNothingErasedText = "Nic nie skasowano w KR-4.";
inline constexpr const char* kNotLoggedInNoBackupText =
    "Nie zalogowano do KR-4, więc nie można odczytać jego konfiguracji do kopii zapasowej.";
// The window notes a request without a reply in its status line; kr4ctl prints a line.
inline constexpr const char* kRestartSentNote = "Wysłano do KR-4 polecenie restartu.";
inline constexpr const char* kRestartingText = "KR-4 uruchamia się ponownie";
inline constexpr const char* kCountersZeroedText = "Wyzerowano dzisiejsze liczniki SMS i połączeń";
// "Wysłano do KR-4 czas komputera: 2026-12-18 07:08:09.", the window's note.
std::string ClockSentNote(const ClockTime& time);
// "Zegar KR-4 ustawiony na …", kr4ctl's line.
std::string ClockSetText(const ClockTime& time);
// "Historia (300 zdarzeń) zapisana w pliku …": the log kept before an erase.
std::string HistoryKeptText(int entries, const std::string& path);

// "… Nic nie zmieniono w KR-4.": no backup could be taken, so the work that needed it was not
// done. `failure` says why there is no backup.
std::string NoBackupText(const std::string& failure);

// "Zapis sprawdzony: 20 parametrów zgodnych"
std::string ReadBackConfirmedText();
// "Zapis niepotwierdzony: …", a line for each parameter the controller holds otherwise than
// it was sent.
std::string ReadBackMismatchText(const std::vector<ValueDifference>& mismatches);

// How far a configuration write got: whether any of its frames reached the port, and the rows
// the controller acknowledged, which are always the first ones of the table.
struct WriteProgress {
  bool anythingSent = false;
  int rowsAcknowledged = 0;
  // The row after them was being written (it may have gone out, whole or in part) and its
  // acknowledgement did not come back.
  bool nextRowSent = false;
};

// "Przerwano odczyt konfiguracji przy 23 %."
std::string ReadCutShortText(int percent);

// A write cut short: that the controller may hold part of the new values, which rows it
// acknowledged, the one it may or may not have taken, and that none after it went out.
// Empty when nothing of the write reached the port, so the controller holds what it held.
std::string WriteCutShortText(int percent, const WriteProgress& progress);

// "Przerwano: 82 z 300": a stopped download's share of the log.
std::string PartialHistoryText(const HistoryDownload& download);
// "Przerwano pobieranie historii: odebrano 82 z 300 zdarzeń.": for a failure's message.
std::string CutShortHistoryText(const HistoryDownload& download);
// "KR-4 przerwał wysyłanie historii. Przerwano: 82 z 300. ": the controller ended the log.
std::string HistoryStoppedText(const HistoryDownload& download);

}  // namespace kr4
