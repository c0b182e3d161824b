/*
 * Runs TWebSearch::Run on a std::thread. A TSink gathers the search's callbacks under a mutex, and
 * each callback posts at most one queued Deliver to the run's thread. Deliver takes everything
 * gathered so far in one go and emits progress, then unreadable models, then matches, then the
 * summary. cancel_ reaches the search through the request's Cancel pointer. Finished is emitted
 * only after the thread has been joined.
 */
#include "app/find/findrun.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <mutex>
#include <optional>

// Gathers what the search finds on its thread until the window thread takes it.
class TFindRun::TSink : public IFindSink {
 public:
  explicit TSink(TFindRun& run) : run_(run) { sinceProgress_.start(); }

  void ModelStarted(const QString& shown, int searched) override
  {
    const std::lock_guard lock(mutex_);
    model_ = shown;
    searched_ = searched;
    // The first model at once, then a few times a second.
    if (!progressSaid_ || sinceProgress_.elapsed() > 150) {
      progressSaid_ = true;
      progress_ = true;
      sinceProgress_.restart();
      PostLocked();
    }
  }
  void Found(const TFindMatch& match) override
  {
    const std::lock_guard lock(mutex_);
    matches_.push_back(match);
    PostLocked();
  }
  // The last argument, whether the root failed, is not used here; the window lists every
  // unreadable model in the same way.
  void Unreadable(const QString& shown, const QString& message, bool) override
  {
    const std::lock_guard lock(mutex_);
    unreadable_.emplace_back(shown, message);
    PostLocked();
  }
  void Finish(const TWebSearchSummary& summary)
  {
    const std::lock_guard lock(mutex_);
    summary_ = summary;
    PostLocked();
  }

  // What gathered since the last delivery, taken on the window thread.
  struct TBatch {
    std::vector<TFindMatch> Matches;
    std::vector<std::pair<QString, QString>> Unreadable;
    std::optional<std::pair<QString, int>> Progress;
    std::optional<TWebSearchSummary> Summary;
  };
  TBatch Take()
  {
    const std::lock_guard lock(mutex_);
    // The vectors are moved out and then cleared, which gives the next gathering a known empty
    // start.
    TBatch batch{std::move(matches_), std::move(unreadable_), std::nullopt, summary_};
    if (progress_) batch.Progress = {model_, searched_};
    matches_.clear();
    unreadable_.clear();
    progress_ = false;
    summary_.reset();
    // posted_ is cleared under the same lock, so the next callback posts a new delivery.
    posted_ = false;
    return batch;
  }

 private:
  // One delivery waits in the window's queue at a time; what comes meanwhile joins it.
  void PostLocked()
  {
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        &run_, [run = &run_] { run->Deliver(); }, Qt::QueuedConnection);
  }

  TFindRun& run_;
  std::mutex mutex_;
  bool posted_ = false;
  std::vector<TFindMatch> matches_;
  std::vector<std::pair<QString, QString>> unreadable_;
  QString model_;
  int searched_ = 0;
  bool progress_ = false;
  bool progressSaid_ = false;
  QElapsedTimer sinceProgress_;
  std::optional<TWebSearchSummary> summary_;
};

TFindRun::TFindRun(TWebSearchRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)), sink_(std::make_unique<TSink>(*this))
{
  // The search reads cancel_ through this pointer, so Cancel and the destructor can stop it from
  // the window thread.
  request_.Cancel = &cancel_;
}

TFindRun::~TFindRun()
{
  // The thread is stopped and joined before the members, sink_ among them, are destroyed.
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void TFindRun::Start()
{
  // A run starts only once; later calls do nothing.
  if (running_ || thread_.joinable()) return;
  running_ = true;
  // Finish is the thread's last step, so a batch that carries a summary means the thread is
  // ending.
  thread_ = std::thread([this] { sink_->Finish(TWebSearch::Run(request_, *sink_)); });
}

void TFindRun::Deliver()
{
  TSink::TBatch batch = sink_->Take();
  if (batch.Progress) Q_EMIT Progress(batch.Progress->first, batch.Progress->second);
  for (const auto& [model, message] : batch.Unreadable)
    Q_EMIT Unreadable(model, message);
  if (!batch.Matches.empty()) Q_EMIT Found(batch.Matches);
  if (batch.Summary) {
    running_ = false;
    // The join is short, because the summary is posted at the very end of the thread.
    if (thread_.joinable()) thread_.join();
    Q_EMIT Finished(*batch.Summary);
  }
}
