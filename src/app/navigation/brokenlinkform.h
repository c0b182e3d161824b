// The "Broken Link" window: it says which file Mindorra is looking for, plays a small search
// animation, counts the folders searched and offers Cancel. The search runs on a thread of its
// own while the window, modal to the main window, keeps the program responsive; nothing of a
// model is touched until the search has ended.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <thread>

class QLabel;
class QPushButton;
class TSearchAnimation;

class TBrokenLinkForm : public QDialog {
  Q_OBJECT

 public:
  enum class TOutcome { Found, NotFound, Cancelled };
  struct TResult {
    TOutcome Outcome = TOutcome::NotFound;
    QString Path;
  };
  // The search the window runs: it returns the path found, or empty; it reads stop and
  // counts the folders it has listed.
  using TSearch = std::function<QString(const std::atomic<bool>& stop, std::atomic<int>& folders)>;

  // Looks for the file a missing path names in the folder trees given (see TFileSearch).
  static TResult Locate(QWidget* parent, const QString& missingPath, const QStringList& roots);
  // The window over a search of the caller's.
  static TResult Run(QWidget* parent, const QString& fileName, TSearch search);

  ~TBrokenLinkForm() override;

 protected:
  void reject() override;

 private:
  TBrokenLinkForm(QWidget* parent, const QString& fileName, TSearch search);
  TResult Execute();
  void Finished(const QString& found);
  void StopSearch();

  TSearch search_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<int> folders_{0};
  TResult result_;
  TSearchAnimation* animation_ = nullptr;
  QLabel* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
