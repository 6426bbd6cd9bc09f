// The QApplication with a fixed command line, the system's Qt translations for the user's
// language, and the event loop.
#include "tesavor/platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "application_title.h"
#include "convert.h"
#include "resources.h"

namespace tesavor::platform::qt {
namespace {

QString& StoredTitle() {
  static QString title;
  return title;
}

}  // namespace

const QString& ApplicationTitle() { return StoredTitle(); }
void SetApplicationTitle(const QString& title) { StoredTitle() = title; }

}  // namespace tesavor::platform::qt

namespace tesavor::platform {

struct Application::Impl {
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
}

Application::~Application() { qt::SetApplicationTitle({}); }

int Application::Run() { return QApplication::exec(); }

}  // namespace tesavor::platform
