/*
 * Builds the one-line description of the host from /proc/cpuinfo, uname and the UTC clock; a CPU
 * or kernel name that cannot be read is replaced by a placeholder, so the line still has all its
 * parts.
 */
#include "machine_info.h"

#include <sys/utsname.h>

#include <QDateTime>
#include <QFile>
#include <thread>

namespace kr4::bench {

namespace {

QString CpuModel() {
  QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
  if (!cpuinfo.open(QIODevice::ReadOnly)) {
    return QStringLiteral("unknown CPU");
  }
  // The entry is repeated for each logical CPU, so the first match is enough.
  for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
    if (line.startsWith("model name")) {
      return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
  }
  return QStringLiteral("unknown CPU");
}

QString KernelName() {
  utsname names{};
  if (uname(&names) != 0) {
    return QStringLiteral("unknown system");
  }
  return QStringLiteral("%1 %2").arg(QString::fromUtf8(names.sysname), QString::fromUtf8(names.release));
}

}  // namespace

QString MachineLine() {
  return QStringLiteral("%1, %2 cores, %3; %4")
      .arg(CpuModel())
      .arg(std::thread::hardware_concurrency())
      .arg(KernelName(), QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")));
}

}  // namespace kr4::bench
