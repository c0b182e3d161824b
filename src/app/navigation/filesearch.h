// The search for a linked file that has moved: depth first through folder trees, never
// through a symbolic link (a loop would never end) nor into hidden folders below a root, to
// a bounded depth and number of folders, stopping as soon as the stop flag is set. It may run
// on a thread of its own: it only reads the flag and the file system.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>

// How far a search may go.
struct TFileSearchLimits {
  int MaxDepth = 12;       // folders below a root
  int MaxFolders = 40000;  // folders listed in all
};

class TFileSearch {
 public:
  using TLimits = TFileSearchLimits;

  // progress, when given, counts the folders listed as the search goes (for a window that
  // shows it from another thread).
  explicit TFileSearch(const std::atomic<bool>& stop, TLimits limits = {},
                       std::atomic<int>* progress = nullptr)
      : stop_(stop), limits_(limits), progress_(progress)
  {
  }

  // Where to look for a missing file: the linking model's folder, the nearest folder of the
  // link's own path that exists, then the home folder; each once, in that order.
  static QStringList Roots(const QString& missingPath, const QString& modelFolder,
                           const QString& home);

  // The first file of that name (a file of the same name in other letter case counts when no
  // exact one is in the same folder), searched root by root; empty when none was found or
  // the search stopped.
  QString Find(const QStringList& roots, const QString& name);
  // One folder's tree.
  QString SearchFolderTree(const QString& folder, const QString& name, int depth);

  int FoldersSearched() const { return searched_.load(); }
  bool Stopped() const { return stop_.load(); }

 private:
  const std::atomic<bool>& stop_;
  TLimits limits_;
  std::atomic<int>* progress_;
  std::atomic<int> searched_{0};
  // Folders already listed, so that overlapping roots are not searched twice.
  QSet<QString> listed_;
};
