// What screen readers learn about the program's own widgets beyond what Qt tells them: the
// link and button roles of clickable labels, the About window as a dialog, and the
// notification object through which news is said without moving the focus.
#pragma once

#include <QString>
#include <QWidget>

namespace tesavor::platform::qt {

// Puts the program's accessible interfaces before the toolkit's own; call before the first
// widget is shown. Later calls do nothing.
void InstallAccessibleInterfaces();

// An empty, unpainted widget that a screen reader knows as a notification: each Say() names it
// with the message and reports it shown anew, and the screen reader reads it out where the
// focus stays.
class Notifier final : public QWidget {
 public:
  explicit Notifier(QWidget* window);
  ~Notifier() override;

  void Say(const QString& message);
};

}  // namespace tesavor::platform::qt
