// The QApplication with a fixed command line, the C library's numbers in the "C" locale, the
// system's Qt translations for the user's language, and the event loop.
#include "tesavor/platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

#include "application_title.h"
#include "font_configuration_reader.h"
#include "loop_end.h"
#include "resources.h"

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
  // QApplication has set the C library's locale from the environment. The program's own
  // numbers never go through it (the core reads and writes them itself, and the separator
  // comes from the environment). fontconfig reads the numbers in its XML with strtod, which
  // aborts in a locale without a decimal point: the font reader does that in the "C" locale on
  // its thread, but where it got no thread, Qt reads the configuration on this one at the first
  // text. So the C library keeps "C" numbers.
  std::setlocale(LC_NUMERIC, "C");
  SetApplicationTitle(title);
  // The desktop entry the package installs, so that docks match the windows to the launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tesavor"));
  // Every window of the program shows the capacitor icon: decoded once, here.
  QApplication::setWindowIcon(qt::WindowIcon());
  if (impl_->QtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&impl_->QtTexts);
  impl_->Fonts.Wait();
}

Application::~Application() { SetApplicationTitle({}); }

int Application::Run() { return qt::AfterLoop(QApplication::exec()); }

}  // namespace tesavor::platform
