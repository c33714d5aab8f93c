// port-holder PATH: holds the serial port open, as another terminal program would (Qt's lock
// file and an exclusive open), prints "held" and lets go when its standard input closes.

#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("Usage: port-holder PATH\n", stderr);
    return 2;
  }
  QSerialPort port(QString::fromLocal8Bit(argv[1]));
  if (!port.open(QIODevice::ReadWrite)) {
    std::fprintf(stderr, "port-holder: %s\n", qPrintable(port.errorString()));
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}
