/*
 * Runs the rocker's repeated zoom. Begin pushes the view once and takes one step at once, then
 * starts the timer; the first timeout switches the interval to the repeat rate. Each Step zooms
 * through form_, a QPointer, so a closed window ends the loop.
 */
#include "app/view/quickzoom.h"

#include "app/modelform.h"
#include "document/modelview.h"

TQuickZoom::TQuickZoom(QObject* parent) : QObject(parent)
{
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The first step after Begin waits 250 ms, and every later step follows 60 ms after the one
    // before.
    timer_.setInterval(kRepeatMs);
    Step();
  });
}

void TQuickZoom::Begin(TModelForm* form, bool in)
{
  // Calling End first means a second Begin stops the earlier run, emitting Ended if it was
  // running.
  End();
  if (!form) return;
  form_ = form;
  in_ = in;
  TModelView(form->Document()).PushView();
  // When the first step fails, the timer is never started.
  if (!Step()) return;
  timer_.start(kFirstDelayMs);
}

void TQuickZoom::End()
{
  // Ended is emitted only when a run was active, so repeated End calls signal once.
  const bool running = timer_.isActive() || form_;
  timer_.stop();
  form_.clear();
  if (running) Q_EMIT Ended();
}

bool TQuickZoom::Step()
{
  if (!form_) {
    End();
    return false;
  }
  TModelView(form_->Document()).ZoomStep(in_);
  form_->Repaint();
  Q_EMIT Stepped();
  return true;
}
