#include "interaction/modelviewport.h"

#include <QGridLayout>
#include <QScrollBar>

#include "document/modeldocument.h"
#include "document/modelview.h"
#include "interaction/modelpaintbox.h"

TModelViewport::TModelViewport(TModelDocument& document, QWidget* parent)
    : QWidget(parent),
      box_(new TModelPaintBox(document, this)),
      across_(new QScrollBar(Qt::Horizontal, this)),
      down_(new QScrollBar(Qt::Vertical, this))
{
  across_->setAccessibleName(QStringLiteral("Scroll the model sideways"));
  down_->setAccessibleName(QStringLiteral("Scroll the model up and down"));
  // The bars never take the keyboard from the model, whose keys scroll it too.
  across_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(box_, 0, 0);
  grid->addWidget(down_, 0, 1);
  grid->addWidget(across_, 1, 0);
  setFocusProxy(box_);
  connect(box_, &TModelPaintBox::ViewChanged, this, &TModelViewport::SyncBars);
  connect(across_, &QScrollBar::valueChanged, this,
          [this](int value) { BarMoved(Qt::Horizontal, value); });
  connect(down_, &QScrollBar::valueChanged, this,
          [this](int value) { BarMoved(Qt::Vertical, value); });
  // A drag of a bar's handle shows fast paints; its release paints fully once.
  for (QScrollBar* bar : {across_, down_})
    connect(bar, &QScrollBar::sliderReleased, this, [this] { box_->Machine().ViewMoved(); });
  SyncBars();
}

void TModelViewport::SyncBars()
{
  const TModelView view(box_->Document());
  syncing_ = true;
  for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    QScrollBar& bar = Bar(orientation);
    const TModelView::TScrollAxis axis = view.ScrollAxis(orientation);
    bar.setRange(axis.Minimum, axis.Maximum);
    bar.setPageStep(axis.Page);
    bar.setSingleStep(std::max(1, axis.Page / 20));
    bar.setValue(axis.Value);
  }
  syncing_ = false;
}

void TModelViewport::BarMoved(Qt::Orientation orientation, int value)
{
  if (syncing_) return;
  TModeMachine& machine = box_->Machine();
  TModelView view(box_->Document());
  // A handler at work or a gesture that cannot follow keeps the view: the bar goes back.
  if (!machine.ViewMayMove()) {
    SyncBars();
    return;
  }
  if (!view.SetScrollValue(orientation, value)) return;
  if (Bar(orientation).isSliderDown())
    box_->PaintNow(true);
  else
    machine.ViewMoved();
}
