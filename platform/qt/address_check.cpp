// Run when the build is configured: whether Qt's strict reading of the maker's address gives
// back the same address, so that the About window's link opens exactly what it shows.
#include <QFile>
#include <QUrl>

#include <cstdio>

// The address comes in a file, as a command line would split it at semicolons on its way here.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QString address = QString::fromUtf8(file.readAll());
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid()) {
    std::printf("Qt cannot read it (%s)", qPrintable(url.errorString()));
    return 1;
  }
  const QString back = url.toString(QUrl::FullyEncoded);
  if (back != address) {
    std::printf("Qt reads it back as '%s'", qPrintable(back));
    return 1;
  }
  return 0;
}
