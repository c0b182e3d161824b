/*
 * Runs the main window's status bar. A stretching hint label sits on the left, and on the right
 * are a progress caption, a gauge and four tool-button panels for grid, shape, pages and zoom,
 * each with a drawn icon. The bar has two modes: ShowProgress hides the panels and shows the
 * gauge, and NormalMode reverses that. Every setter except ShowProgress ends in NormalMode, so any
 * hint or state update ends a progress display. Panel clicks go out as signals, and the zoom
 * signal carries the panel's position on screen.
 */
#include "app/shell/statuspanel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/dialogs/accessiblenames.h"
#include "app/shell/hexagonpath.h"

namespace {

// Icons are 16 logical pixels; PanelPicture draws them on a 32-pixel pixmap with device pixel
// ratio 2.
constexpr int kIcon = 16;

// Our own panel pictures, drawn at twice their size for sharp screens.
QPixmap PanelPicture(const std::function<void(QPainter&)>& draw)
{
  QPixmap pixmap(kIcon * 2, kIcon * 2);
  pixmap.setDevicePixelRatio(2.0);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

QIcon GridIcon()
{
  return QIcon(PanelPicture([](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 160));
    // Dots sit at 2, 6, 10 and 14 on each axis, 16 in all. The square spans 5.5 to 10.5, centred
    // on 8.
    for (int x = 2; x < kIcon; x += 4)
      for (int y = 2; y < kIcon; y += 4)
        p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    p.setBrush(QColor(230, 180, 20));
    p.drawRect(QRectF(5.5, 5.5, 5, 5));
  }));
}

QIcon ShapeIcon()
{
  return QIcon(PanelPicture([](QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(QColor(255, 230, 60));
    // Two hexagons edge to edge, as snapping to a shape leaves them.
    p.drawPath(HexagonPath(QPointF(4.8, 5.6), 4.3));
    p.setBrush(QColor(255, 245, 170));
    p.drawPath(HexagonPath(QPointF(4.8 + 6.45, 5.6 + 3.72), 4.3));
  }));
}

QIcon PageIcon(int orientation)
{
  return QIcon(PanelPicture([orientation](QPainter& p) {
    // Orientation 1 gives a page wider than tall, 13 by 9; any other value gives 9 by 13.
    const QRectF page = orientation == 1 ? QRectF(1.5, 4.5, 13, 9) : QRectF(3.5, 1.5, 9, 13);
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(QPen(QColor(150, 150, 150), 1.0));
    // For the wide page (top 4.5, bottom 13.5), lines fall at 7.5 and 10, since 12.5 fails the
    // test. The tall page gets four lines, at 4.5, 7, 9.5 and 12.
    for (double y = page.top() + 3; y < page.bottom() - 1; y += 2.5)
      p.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - 2, y));
  }));
}

QString LongPart(const QString& hint)
{
  // The text after the first '|', or the whole hint if there is none. For example, "|Zoom.  Click
  // to set." gives "Zoom.  Click to set.".
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.mid(bar + 1);
}

}  // namespace

TStatusPanel::TStatusPanel(QWidget* parent) : QStatusBar(parent)
{
  setSizeGripEnabled(true);
  hint_ = new QLabel(this);
  hint_->setAccessibleName(QStringLiteral("Hint"));
  // A minimum width of 1 lets a long hint be squeezed instead of widening the bar.
  hint_->setMinimumWidth(1);
  addWidget(hint_, 1);
  progressCaption_ = new QLabel(this);
  gauge_ = new QProgressBar(this);
  // The 0–100 range matches the clamp in ShowProgress.
  gauge_->setRange(0, 100);
  gauge_->setMaximumWidth(220);
  gauge_->setAccessibleName(QStringLiteral("Progress"));
  // Permanent widgets are added left to right, so the caption and gauge come before the panels
  // added next.
  addPermanentWidget(progressCaption_);
  addPermanentWidget(gauge_);
  grid_ = AddPanel(QStringLiteral("|Snap To Grid.  Click to toggle."));
  shape_ = AddPanel(QStringLiteral("|Snap To Shape.  Click to toggle."));
  pages_ = AddPanel(QStringLiteral("|Model page size && orientation.  Click to set."));
  zoom_ = AddPanel(QStringLiteral("|Zoom.  Click to set."));
  grid_->setIcon(GridIcon());
  shape_->setIcon(ShapeIcon());
  pages_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  zoom_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  zoom_->setMinimumWidth(56);
  grid_->setAccessibleName(QStringLiteral("Snap To Grid"));
  shape_->setAccessibleName(QStringLiteral("Snap To Shape"));
  pages_->setAccessibleName(QStringLiteral("Model page size & orientation"));
  zoom_->setAccessibleName(QStringLiteral("Zoom"));
  connect(grid_, &QToolButton::clicked, this, &TStatusPanel::GridClicked);
  connect(shape_, &QToolButton::clicked, this, &TStatusPanel::ShapeClicked);
  connect(pages_, &QToolButton::clicked, this, &TStatusPanel::PagesClicked);
  connect(zoom_, &QToolButton::clicked, this,
          [this] { Q_EMIT ZoomClicked(zoom_->mapToGlobal(QPoint(0, 0))); });
  NormalMode();
  // The bar starts in normal mode with the panels disabled and blank until a model is shown.
  ShowModel(false);
}

QToolButton* TStatusPanel::AddPanel(const QString& hint)
{
  auto* panel = new QToolButton(this);
  panel->setAutoRaise(true);
  panel->setIconSize(QSize(kIcon, kIcon));
  // A click on a panel leaves the keyboard focus where it was.
  panel->setFocusPolicy(Qt::NoFocus);
  // The "&&" of the hint stands for one "&".
  panel->setStatusTip(TAccessibleNames::Plain(LongPart(hint)));
  addPermanentWidget(panel);
  return panel;
}

void TStatusPanel::NormalMode()
{
  inProgress_ = false;
  progressCaption_->hide();
  gauge_->hide();
  for (QToolButton* panel : {grid_, shape_, pages_, zoom_})
    panel->show();
}

void TStatusPanel::SetHint(const QString& longHint)
{
  // The two leading spaces are part of the label text, so HintText returns them too.
  hint_->setText(QStringLiteral("  ") + longHint);
  NormalMode();
}

QString TStatusPanel::HintText() const
{
  return hint_->text();
}

void TStatusPanel::ShowModel(bool present)
{
  for (QToolButton* panel : {grid_, shape_, pages_, zoom_})
    panel->setEnabled(present);
  if (!present) {
    // Without a model the page and zoom texts are blanked; the icons are kept.
    pages_->setText(QString());
    zoom_->setText(QString());
  }
}

void TStatusPanel::SetSnapToGrid(bool on)
{
  // Off is the same picture greyed.
  grid_->setIcon(on ? GridIcon() : QIcon(GridIcon().pixmap(kIcon, QIcon::Disabled)));
  NormalMode();
}

void TStatusPanel::SetSnapToShape(bool on)
{
  shape_->setIcon(on ? ShapeIcon() : QIcon(ShapeIcon().pixmap(kIcon, QIcon::Disabled)));
  NormalMode();
}

void TStatusPanel::SetPages(int across, int down, int orientation)
{
  // For example, 2 across and 3 down gives "2 x 3".
  pages_->setText(QStringLiteral("%1 x %2").arg(across).arg(down));
  pages_->setIcon(PageIcon(orientation));
  NormalMode();
}

void TStatusPanel::SetZoom(double percent)
{
  // std::lround rounds halves away from zero, so 99.5 shows as "100 %".
  zoom_->setText(QStringLiteral("%1 %").arg(std::lround(percent)));
  NormalMode();
}

void TStatusPanel::ShowProgress(int percent, const QString& caption)
{
  inProgress_ = true;
  for (QToolButton* panel : {grid_, shape_, pages_, zoom_})
    panel->hide();
  progressCaption_->setText(caption);
  progressCaption_->show();
  // Out-of-range values are clamped, so -5 shows as 0 and 130 as 100.
  gauge_->setValue(std::clamp(percent, 0, 100));
  gauge_->show();
}

void TStatusPanel::EndProgress()
{
  // Ending progress is the same as entering normal mode: the gauge and caption hide and the panels
  // return.
  NormalMode();
}
