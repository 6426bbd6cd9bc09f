// Start-up: loads the main window and runs the event loop until no window is left.
#include "form1.h"
#include "tesavor/platform/application.h"

int main() {
  tesavor::platform::Application application(u"Tesavor");
  tesavor::Form1 form1;
  form1.Show();
  return application.Run();
}
