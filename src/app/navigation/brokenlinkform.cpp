/*
 * Shows a waiting dialog while a search supplied by the caller runs on a worker thread, and
 * reports whether it found a path, found none or was cancelled. Execute starts the thread, runs
 * the dialog's event loop, then stops and joins the thread. The worker posts its answer back as a
 * queued call to Finished, which closes the dialog unless Cancel has already set the outcome. The
 * stop flag and the folder counter are atomics shared with the worker; a timer on the dialog's
 * thread reads the counter to refresh the label and step the animation.
 */
#include "app/navigation/brokenlinkform.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialogs/accessiblenames.h"
#include "app/navigation/filesearch.h"
#include "app/shell/hexagonpath.h"

// A lens passing over a few hexagons while the search runs.
class TSearchAnimation : public QWidget {
 public:
  explicit TSearchAnimation(QWidget* parent) : QWidget(parent)
  {
    setFixedSize(64, 64);
    setAccessibleName(QStringLiteral("Searching"));
  }
  void Step()
  {
    // The phase wraps at 48, so one lap of the lens takes 48 timer ticks: at 80 ms a tick, 3.84
    // seconds.
    phase_ = (phase_ + 1) % 48;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {QColor(0xFF, 0xD9, 0x70), QColor(0x9B, 0xC7, 0xEE),
                            QColor(0xB8, 0xE0, 0xB0)};
    const QPointF centres[] = {{20, 22}, {44, 22}, {32, 43}};
    for (int i = 0; i < 3; ++i) {
      p.setPen(QPen(QColor(0x2B, 0x34, 0x40), 1.2));
      p.setBrush(faces[i]);
      p.drawPath(HexagonPath(centres[i], 11));
    }
    // The lens moves on an ellipse 12 wide and 10 high around (32, 32); phase 12 is a quarter
    // turn, giving cos 0 and sin 1, so the lens sits at (32, 42).
    const double angle = phase_ * 2 * M_PI / 48;
    const QPointF lens(32 + 12 * std::cos(angle), 32 + 10 * std::sin(angle));
    p.setBrush(QColor(255, 255, 255, 150));
    p.setPen(QPen(QColor(0x2B, 0x34, 0x40), 2.2));
    p.drawEllipse(lens, 8, 8);
    // 5.7 is about 8 divided by the square root of 2, so the handle starts on the lens's edge at
    // 45 degrees and runs outward.
    p.drawLine(lens + QPointF(5.7, 5.7), lens + QPointF(12, 12));
  }

 private:
  int phase_ = 0;
};

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default window
// buttons, leaving Cancel or Escape as the way out.
TBrokenLinkForm::TBrokenLinkForm(QWidget* parent, const QString& fileName, TSearch search)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      search_(std::move(search))
{
  setObjectName(QStringLiteral("BrokenLinkForm"));
  setWindowTitle(QStringLiteral("Broken Link"));
  // Modal to the main window only: the model that asked cannot change under the search.
  setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  setCursor(Qt::BusyCursor);
  animation_ = new TSearchAnimation(this);
  // The name as it is written: on this system names differ by letter case.
  auto* message =
      new QLabel(QStringLiteral("Mindorra is trying to locate the file %1...").arg(fileName), this);
  message->setObjectName(QStringLiteral("BrokenLinkMessage"));
  message->setWordWrap(true);
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("BrokenLinkProgress"));
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("BrokenLinkCancel"));
  // Only the button gets the arrow cursor, so it stands out as clickable under the busy cursor set
  // on the dialog.
  cancel_->setCursor(Qt::ArrowCursor);
  connect(cancel_, &QPushButton::clicked, this, &TBrokenLinkForm::reject);

  auto* text = new QVBoxLayout;
  text->addWidget(message);
  text->addWidget(progress_);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(animation_, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  setMinimumWidth(420);
  TAccessibleNames::NameControls(this);

  // The timer is a child of the dialog, so it stops and goes with it; it runs on the dialog's
  // thread and only reads the atomic counter.
  auto* timer = new QTimer(this);
  timer->setInterval(80);
  connect(timer, &QTimer::timeout, this, [this] {
    animation_->Step();
    progress_->setText(QStringLiteral("Folders searched: %1").arg(folders_.load()));
  });
  timer->start();
}

TBrokenLinkForm::~TBrokenLinkForm()
{
  // Joining here means the worker, which captured this, never outlives the members it reads and
  // writes.
  StopSearch();
}

void TBrokenLinkForm::StopSearch()
{
  // Setting the flag before the join makes the search return at its next check instead of running
  // to its end.
  stop_ = true;
  // joinable is false before Execute ran and after a first join, so calling this twice does no
  // harm.
  if (worker_.joinable()) worker_.join();
}

TBrokenLinkForm::TResult TBrokenLinkForm::Execute()
{
  worker_ = std::thread([this] {
    const QString found = search_(stop_, folders_);
    // The result is queued to the dialog's thread, so Finished and accept run inside exec's event
    // loop rather than on the worker.
    QMetaObject::invokeMethod(
        this, [this, found] { Finished(found); }, Qt::QueuedConnection);
  });
  exec();
  // After Cancel the flag is already set and the join waits for the search to notice it; after
  // Finished the worker has already returned, so the join is brief.
  StopSearch();
  return result_;
}

void TBrokenLinkForm::Finished(const QString& found)
{
  // A result queued just as the user cancelled is dropped: Cancelled wins.
  if (result_.Outcome == TOutcome::Cancelled) return;
  // An empty string from the search means nothing was found.
  result_ =
      found.isEmpty() ? TResult{TOutcome::NotFound, QString()} : TResult{TOutcome::Found, found};
  accept();
}

void TBrokenLinkForm::reject()
{
  // Cancel, Escape or the window closed: the search stops where it is.
  stop_ = true;
  // The outcome is stored before the base reject ends exec, so Execute returns it.
  result_ = {TOutcome::Cancelled, QString()};
  QDialog::reject();
}

TBrokenLinkForm::TResult TBrokenLinkForm::Run(QWidget* parent, const QString& fileName,
                                              TSearch search)
{
  TBrokenLinkForm form(parent, fileName, std::move(search));
  return form.Execute();
}

TBrokenLinkForm::TResult TBrokenLinkForm::Locate(QWidget* parent, const QString& missingPath,
                                                 const QStringList& roots)
{
  // Only the file name is searched; the missing path's folders are dropped, so
  // "/old/docs/plan.mdl" becomes "plan.mdl".
  const QString name = QFileInfo(missingPath).fileName();
  // roots and name are captured by value, so the worker thread holds its own copies for as long as
  // it runs.
  return Run(parent, name, [roots, name](const std::atomic<bool>& stop, std::atomic<int>& folders) {
    // Default limits apply, and each folder listed is counted in the dialog's counter.
    TFileSearch search(stop, TFileSearch::TLimits{}, &folders);
    return search.Find(roots, name);
  });
}
