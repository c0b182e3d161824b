// The thoughts the Oblique Thought window shows. The full collection is a file the program
// ships and never writes; the pool is the user's own file of the short thoughts not yet shown,
// rewritten after every thought taken, so that each is shown once before any comes again.
// Both hold one thought a line as thought "=" author, in UTF-8.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TQuotes {
 public:
  // Longer thoughts do not fit a hexagon and are never taken into the pool.
  static constexpr int kMaxThoughtLength = 40;
  // Bounds of what is read from either file.
  static constexpr qint64 kMaxFileBytes = 4LL * 1024 * 1024;
  static constexpr int kMaxLines = 100'000;
  static constexpr QLatin1String kNoQuotes{"No quotes found!"};

  struct TThought {
    QString Text;
    QString Author;
    bool Found = false;  // false: the collection gave nothing and Text is kNoQuotes
  };
  // Gives a whole number from 0 to below its argument.
  using TPicker = std::function<int(int)>;

  TQuotes(QString collectionPath, QString poolPath);

  // The pool from its file when there is one, else refilled from the collection.
  void Load();
  // The pool becomes every line of the collection whose thought is short enough.
  void Refill();
  // Takes a thought at random from the pool (refilled first when empty), removes its line
  // and saves the pool.
  TThought Take(const TPicker& pick);

  const QStringList& Lines() const { return lines_; }
  const QString& PoolPath() const { return poolPath_; }
  // Why the pool could not be saved the last time, or empty.
  const QString& SaveProblem() const { return saveProblem_; }

  // The text before the first "=" of a line and the text after it; a line without "=" has
  // neither.
  static QString ThoughtOf(const QString& line);
  static QString AuthorOf(const QString& line);
  static int Length(const QString& thought);

 private:
  static QStringList ReadLines(const QString& path);
  void SavePool();

  QString collectionPath_;
  QString poolPath_;
  QStringList lines_;
  QString saveProblem_;
};
