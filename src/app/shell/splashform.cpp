/*
 * Draws the start-up splash, the About picture and the program icon entirely in code with
 * QPainter. The picture is rendered once into an image when the form is made, and each paint event
 * copies that image. A static QPointer keeps track of the one form on screen, so ShowSplash
 * replaces any earlier form and HideSplash removes it. The start-up form is shown without blocking
 * and returns at once. The About form runs modally until a left click accepts it.
 */
#include "app/shell/splashform.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/shell/hexagonpath.h"

// QPointer nulls itself when the form it points to is deleted, so a form removed through
// WA_DeleteOnClose leaves no dangling pointer for HideSplash.
QPointer<TSplashForm> TSplashForm::current_;

namespace {

// A small honeycomb of ideas, some joined by arrows, as the program's emblem.
void DrawHoneycomb(QPainter& painter, QPointF origin, double radius)
{
  // Columns are 1.5 radii apart and rows radius·√3 apart. With radius 30 that is 45 and about
  // 51.96.
  const double dx = radius * 1.5;
  const double dy = radius * std::sqrt(3.0);
  const QPoint cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 0}};
  const QColor faces[] = {QColor(255, 214, 51),  QColor(255, 236, 140), QColor(250, 190, 40),
                          QColor(255, 248, 200), QColor(255, 222, 90),  QColor(245, 175, 30),
                          QColor(255, 240, 170)};
  int n = 0;
  for (const QPoint& cell : cells) {
    const QPointF centre(origin.x() + cell.x() * dx,
                         origin.y() + cell.y() * dy + (cell.x() % 2 ? dy / 2.0 : 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // The shadow is the same hexagon moved by (4,5) in translucent black, drawn before the face so
    // the face covers most of it. Scaling to 0.92 leaves a gap between neighbours.
    painter.drawPath(HexagonPath(centre + QPointF(4, 5), radius * 0.92));
    // Moving the gradient's centre up and left by a third of the radius puts the lighter spot
    // toward the top-left of each face.
    QRadialGradient face(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    face.setColorAt(0.0, faces[n].lighter(115));
    face.setColorAt(1.0, faces[n]);
    painter.setBrush(face);
    painter.setPen(QPen(QColor(90, 60, 10), 1.6));
    painter.drawPath(HexagonPath(centre, radius * 0.92));
    // n walks the colour table in step with cells; both arrays hold seven entries.
    ++n;
  }
}

void DrawBackground(QPainter& painter, const QRectF& area)
{
  QLinearGradient sky(area.topLeft(), area.bottomRight());
  sky.setColorAt(0.0, QColor(18, 44, 84));
  sky.setColorAt(1.0, QColor(28, 110, 120));
  painter.fillRect(area, sky);
  painter.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
  painter.setBrush(Qt::NoBrush);
  // The loop starts at -20 and runs 40 past the far edges, so hexagons cut by the border still
  // fill the edges.
  for (double x = -20; x < area.width() + 40; x += 42)
    for (double y = -20; y < area.height() + 40; y += 48)
      painter.drawPath(HexagonPath(QPointF(x + (int(y / 48) % 2) * 21, y), 16));
}

void DrawTitle(QPainter& painter, QPointF at, int pixelSize)
{
  QFont title(QStringLiteral("DejaVu Sans"));
  title.setPixelSize(pixelSize);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(0, 0, 0, 90));
  // The dark copy, offset by (2,2), is drawn first so the yellow title lands on top of it as a
  // drop shadow.
  painter.drawText(at + QPointF(2, 2), QStringLiteral("Mindorra"));
  painter.setPen(QColor(255, 226, 92));
  painter.drawText(at, QStringLiteral("Mindorra"));
}

void DrawLine(QPainter& painter, QPointF at, int pixelSize, const QString& text, QColor colour)
{
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(at, text);
}

}  // namespace

QImage TSplashForm::Picture(bool about)
{
  // The chosen size also fixes the window's size, through setFixedSize in the constructor.
  const QSize size = about ? QSize(450, 378) : QSize(575, 371);
  // A new QImage's pixels are not initialised and RGB32 has no alpha, so the background must fill
  // the whole area before anything else is drawn.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawBackground(painter, QRectF(QPointF(0, 0), size));
  const QColor soft(220, 235, 245);
  // The version text comes from the MINDORRA_VERSION macro by string-literal concatenation, so the
  // macro must expand to a string literal.
  const QString version = QStringLiteral("Version " MINDORRA_VERSION);
  if (about) {
    DrawHoneycomb(painter, QPointF(150, 52), 30);
    DrawTitle(painter, QPointF(40, 250), 52);
    DrawLine(painter, QPointF(42, 280), 16,
             QStringLiteral("A desktop tool for structured thinking"), soft);
    DrawLine(painter, QPointF(42, 318), 13, version, soft);
    DrawLine(painter, QPointF(42, 352), 12, QStringLiteral("Click to close"),
             QColor(255, 255, 255, 150));
  } else {
    DrawHoneycomb(painter, QPointF(430, 92), 34);
    DrawTitle(painter, QPointF(36, 150), 60);
    DrawLine(painter, QPointF(40, 186), 18, QStringLiteral("Ideas in hexagons, models in a web"),
             soft);
    DrawLine(painter, QPointF(40, 330), 13, version, soft);
    DrawLine(painter, QPointF(40, 350), 12, QStringLiteral("Starting..."),
             QColor(255, 255, 255, 160));
  }
  painter.setPen(QPen(QColor(255, 255, 255, 70), 2.0));
  painter.setBrush(Qt::NoBrush);
  // Inset by one pixel, so the 2-pixel pen stays inside the image.
  painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
  return image;
}

QIcon TSplashForm::ProgramIcon()
{
  QIcon icon;
  // One pixmap per size lets Qt pick the closest one for each place the icon appears.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a 32-pixel icon, r is about 7.62. The cell offsets are in units of r, and all four are
    // shifted left by 0.2r.
    const double r = size / 4.2;
    const QPointF centre(size / 2.0, size / 2.0);
    const QPointF cells[] = {{0, 0}, {1.5, -0.866}, {1.5, 0.866}, {-1.5, 0.866}};
    const QColor faces[] = {QColor(255, 214, 51), QColor(255, 236, 140), QColor(250, 190, 40),
                            QColor(255, 245, 190)};
    for (int i = 0; i < 4; ++i) {
      // The pen grows with the icon, 8 at 256, but never falls below 1.
      painter.setPen(QPen(QColor(90, 60, 10), std::max(1.0, size / 32.0)));
      painter.setBrush(faces[i]);
      painter.drawPath(HexagonPath(centre + cells[i] * r - QPointF(r * 0.2, 0), r * 0.9));
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

// The form has no parent, so it is a top-level window.
TSplashForm::TSplashForm(bool about) : QDialog(nullptr), about_(about), picture_(Picture(about))
{
  // The start-up form takes the splash-screen window type and the About form the dialog type; both
  // are frameless and stay on top.
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 (about ? Qt::Dialog : Qt::SplashScreen));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(about ? QStringLiteral("About Mindorra") : QStringLiteral("Mindorra"));
  setAccessibleName(windowTitle());
  setFixedSize(picture_.size());
  // The form is centred on the primary screen's available area; when there is no screen it stays
  // where Qt placed it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::ShowSplash(bool about)
{
  // Any earlier form goes first, so only one is ever on screen.
  HideSplash();
  current_ = new TSplashForm(about);
  if (!about) {
    current_->show();
    // The start-up picture shows before the program goes on with its start.
    current_->repaint();
    // Pending paint events run here, but input is held back, so no click or key acts while
    // start-up continues.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  current_->setWindowModality(Qt::ApplicationModal);
  // exec blocks the caller until mousePressEvent accepts.
  current_->exec();
}

void TSplashForm::HideSplash()
{
  if (!current_) return;
  TSplashForm* splash = current_;
  // current_ is cleared before the form is hidden, and deletion waits for the event loop through
  // deleteLater.
  current_ = nullptr;
  splash->hide();
  splash->deleteLater();
}

void TSplashForm::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  // The fixed size equals the picture's size, so the image is copied without scaling.
  painter.drawImage(rect(), picture_);
}

void TSplashForm::mousePressEvent(QMouseEvent* event)
{
  // Only the About form reacts to a click; the start-up form ignores the mouse.
  if (about_ && event->button() == Qt::LeftButton) accept();
}
