// The QApplication with a fixed command line, the system's Qt translations for the user's
// language, and the event loop.
//
// The first frame draws text, and the first text Qt draws makes it read the system's font
// configuration (some milliseconds of XML and cache files). A second thread reads it while Qt
// connects to the display; Qt then finds it ready.
//
// On Wayland the process ends as soon as the loop does. Qt 6.4's Wayland client can hang for good
// while it disconnects: when its reading thread is stopped before it took up a read the main
// thread prepared for it, the read is never made or cancelled, and the frame thread then waits
// on it forever. By then every window is closed and nothing is left to save.
#include "tesavor/platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "application_title.h"
#include "convert.h"
#include "display.h"
#include "resources.h"

namespace tesavor::platform::qt {
namespace {

QString& StoredTitle() {
  static QString title;
  return title;
}

// Reads the font configuration on its own thread until Wait(); without a thread to spare,
// Qt reads it itself later.
class FontConfigurationReader {
 public:
  FontConfigurationReader() {
    try {
      thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
  }
  ~FontConfigurationReader() { Wait(); }
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

const QString& ApplicationTitle() { return StoredTitle(); }
void SetApplicationTitle(const QString& title) { StoredTitle() = title; }

}  // namespace tesavor::platform::qt

namespace tesavor::platform {

struct Application::Impl {
  qt::FontConfigurationReader Fonts;  // first: it works while the rest is built
  // The program takes no command line: Qt gets only the program's name.
  int Argc = 1;
  char Name[8] = "tesavor";
  char* Argv[2] = {Name, nullptr};
  QApplication App{Argc, Argv};
  QTranslator QtTexts;  // the OK button, the entry's context menu
};

Application::Application(std::u16string_view title) : impl_(std::make_unique<Impl>()) {
  qt::SetApplicationTitle(qt::ToQString(title));
  // The desktop entry the package installs, so that docks match the windows to the launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tesavor"));
  // Every window of the program shows the capacitor icon: decoded once, here.
  QApplication::setWindowIcon(qt::WindowIcon());
  if (impl_->QtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&impl_->QtTexts);
  impl_->Fonts.Wait();
}

Application::~Application() { qt::SetApplicationTitle({}); }

int Application::Run() {
  const int code = QApplication::exec();
  if (qt::OnWayland()) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}

}  // namespace tesavor::platform
