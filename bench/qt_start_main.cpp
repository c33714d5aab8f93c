// kr4-bench-qt-start: what a program built as kr4ctl is (QCoreApplication and a serial port)
// costs before it sends anything. kr4-bench times it from start to exit beside the floor
// client's whole read, so that the table shows how much of a command's CPU time is Qt's start
// alone, which no change to the command can take away.
//
// Usage: kr4-bench-qt-start   (no arguments; exits with 0)

#include <QCoreApplication>
#include <QSerialPort>

int main(int argc, char* argv[]) {
  const QCoreApplication application(argc, argv);
  const QSerialPort port;
  return 0;
}
