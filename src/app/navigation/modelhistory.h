// The models visited in this run, newest last: To Last Model steps back through them and
// forgets the model it leaves; Back and Forward walk them as a browser does, keeping every
// entry. Each entry holds a model window, while it is open, and the file name it had when it
// closed. A window has at most one entry. The history only holds windows; it never looks
// inside them.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>

class TModelHistory {
 public:
  struct TEntry {
    QPointer<QObject> Window;  // none once the window has closed
    QString FileName;          // kept for a window that closed with a file of its own
    std::uint64_t Id = 0;
  };
  enum class TWhich { Top, Second };

  // A window became the active one. An entry of it goes to the top, after the entries a step
  // back left ahead of the current one are dropped (as a browser drops them), unless a step
  // back or forward is under way: then the stepped-to entry takes the window and becomes the
  // current one, and nothing is reordered.
  void Push(QObject* window, const QString& fileName);
  // The current entry, or the one before it; none when there is no such entry.
  std::optional<TEntry> Peek(TWhich which) const;
  // Drops the entries ahead of the current one, then the current one.
  void Pop();
  // A named window closes: its entries keep the file name and lose the window.
  void ForgetWindow(QObject* window, const QString& fileName);
  // A window without a file closes: its entries go.
  void RemoveWindow(QObject* window);
  void Clear();
  // An entry that can no longer be reached (its file is gone).
  void Remove(std::uint64_t entryId);

  // ---- Back and Forward
  std::optional<TEntry> BackEntry() const { return At(position_ - 1); }
  std::optional<TEntry> ForwardEntry() const { return At(position_ + 1); }
  // A step to an entry begins: the next Push takes that entry (by id, so entries removed
  // meanwhile do not confuse it). EndStep ends it, taken or not.
  void BeginStep(std::uint64_t entryId) { stepTarget_ = entryId; }
  void EndStep() { stepTarget_ = 0; }

  int Size() const { return static_cast<int>(entries_.size()); }
  // The current entry's index; -1 when empty.
  int Position() const { return position_; }
  const QList<TEntry>& Entries() const { return entries_; }

 private:
  std::optional<TEntry> At(int index) const;
  int IndexOfId(std::uint64_t id) const;
  // Removes the entries of a window but the one at keep, moving the position with them.
  void RemoveEntriesOf(QObject* window, int keep = -1);

  QList<TEntry> entries_;
  int position_ = -1;
  std::uint64_t nextId_ = 1;
  std::uint64_t stepTarget_ = 0;
};
