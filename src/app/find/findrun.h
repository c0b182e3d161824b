// One search over models on a thread of its own, so that the window stays alive while files
// are read: matches come back to the window thread in batches as they are found (the first
// at once, then whatever gathered while the window was busy), progress a few times a second,
// then the end with its summary. Destroying a run stops its search and waits for it.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "io/search/websearch.h"

class TFindRun : public QObject {
  Q_OBJECT

 public:
  explicit TFindRun(TWebSearchRequest request, QObject* parent = nullptr);
  ~TFindRun() override;

  void Start();
  // Asks the search to stop; Finished follows with the summary so far.
  void Cancel() { cancel_ = true; }
  bool Running() const { return running_; }

 Q_SIGNALS:
  void Found(const std::vector<TFindMatch>& matches);
  void Progress(const QString& model, int searched);
  void Unreadable(const QString& model, const QString& message);
  void Finished(const TWebSearchSummary& summary);

 private:
  class TSink;
  void Deliver();

  TWebSearchRequest request_;
  std::atomic<bool> cancel_ = false;
  bool running_ = false;
  std::unique_ptr<TSink> sink_;
  std::thread thread_;
};
