/*
 * Reads the PC's local clock through Qt and unpacks it into the program's own plain time structs.
 */
#include "platform/host/local_clock.h"

#include <QDateTime>

namespace kr4 {

ClockTime LocalClockNow() {
  // One reading supplies both parts; separate ones could straddle midnight and pair the old date
  // with 00:00:00.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return ClockTime{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

TimeOfDay LocalTimeOfDay() {
  const QTime now = QTime::currentTime();
  return {now.hour(), now.minute(), now.second(), now.msec()};
}

}  // namespace kr4
