// The self-drawn title strip: icon, title, minimise and close, and dragging the window by it.
#include "title_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include "on_wayland.h"

namespace tesavor::platform::qt {
namespace {

// Puts a strip across the top of a window and lets the user drag, minimise and close the window by
// it. The constructor lays it out once from the window's current width, so the window needs its
// final size first. Icon, title and font are read from the window at each paint, not kept here.
constexpr int kHeight = 26;
constexpr int kButton = 22;
constexpr int kGap = 2;

QToolButton* Button(TitleBar& bar, QStyle::StandardPixmap icon, const QString& name, int right) {
  auto* button = new QToolButton(&bar);
  button->setIcon(bar.style()->standardIcon(icon, nullptr, &bar));
  button->setAutoRaise(true);
  // Clicking a button leaves the keyboard focus on the control that had it.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAccessibleName(name);
  button->setToolTip(name);
  button->setGeometry(right - kButton, (kHeight - kButton) / 2, kButton, kButton);
  return button;
}

}  // namespace

TitleBar::TitleBar(QWidget& window, bool minimise) : QWidget(&window) {
  setObjectName(QStringLiteral("TitleBar"));
  setGeometry(0, 0, window.width(), kHeight);
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, colors.color(QPalette::Active, QPalette::Midlight));
  setPalette(colors);
  int right = window.width() - kGap;
  QToolButton* close = Button(*this, QStyle::SP_TitleBarCloseButton, QStringLiteral("Zavřít"), right);
  connect(close, &QToolButton::clicked, &window, &QWidget::close);
  // At a window width of 300, close spans x 276 to 298 and minimise 252 to 274.
  right -= kButton + kGap;
  if (minimise) {
    QToolButton* down = Button(*this, QStyle::SP_TitleBarMinButton, QStringLiteral("Minimalizovat"), right);
    connect(down, &QToolButton::clicked, &window, &QWidget::showMinimized);
  }
}

int TitleBar::Height() { return kHeight; }

bool TitleBar::Wanted() { return OnWayland(); }

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && window()->windowHandle())
    window()->windowHandle()->startSystemMove();
  // Accepting keeps the press from going on to the parent window.
  event->accept();
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int icon = 16;
  window()->windowIcon().paint(&painter, QRect(6, (kHeight - icon) / 2, icon, icon));
  painter.setPen(palette().color(QPalette::WindowText));
  QFont font = window()->font();
  font.setBold(true);
  painter.setFont(font);
  // The text starts at 28 and ends 54 before the right edge, 6 short of a minimise button; that
  // room is kept even when there is none.
  painter.drawText(QRect(6 + icon + 6, 0, width() - 2 * (kButton + kGap) - icon - 18, kHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, window()->windowTitle());
}

}  // namespace tesavor::platform::qt
