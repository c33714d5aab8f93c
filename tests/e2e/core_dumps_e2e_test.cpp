#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "settings.h"
#include "sim_process.h"

namespace kr4::testing {
namespace {

// The soft limit of core files of a running process, as /proc tells every user.
QString CoreLimitOf(qint64 pid) {
  QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
  if (!limits.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QRegularExpression(QStringLiteral("Max core file size +(\\S+)"))
      .match(QString::fromLatin1(limits.readAll()))
      .captured(1);
}

// Both programs hold the access code and the SIM PIN: started with core files allowed, each
// turns them off for itself.
TEST(CoreDumps, NeitherProgramLeavesACoreFile) {
  rlimit allowed{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &allowed), 0);
  if (allowed.rlim_max == 0) {
    GTEST_SKIP() << "core files are forbidden to this user already, so no program could turn them on";
  }
  SimProcess silent({QStringLiteral("--silent")});  // kr4ctl waits for its login's answer
  ASSERT_TRUE(silent.Started());
  struct Program {
    const char* name;
    QString path;
    QStringList arguments;
  };
  const Program programs[] = {
      {"kr4ctl", QStringLiteral(KR4CTL_PATH), {"status", "--port", silent.PortPath()}},
      {"kr4-configurator", QStringLiteral(KR4_CONFIGURATOR_PATH), {}},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.name);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KR4_CODE"), QString::fromLatin1(settings::kDefaultAccessCode));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([allowed] {
      const rlimit all{allowed.rlim_max, allowed.rlim_max};
      setrlimit(RLIMIT_CORE, &all);
    });
    process.start(program.path, program.arguments);
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return CoreLimitOf(process.processId()) == QStringLiteral("0"); }, 10000))
        << CoreLimitOf(process.processId()).toStdString();
    process.kill();
    process.waitForFinished();
  }
}

}  // namespace
}  // namespace kr4::testing
