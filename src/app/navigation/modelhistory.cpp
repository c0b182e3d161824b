/*
 * Keeps the visited model windows in order, with a current position and ids that stay fixed while
 * entries are removed. Every change adjusts position_ so that it is -1 only when the list is
 * empty. A step target set by BeginStep is consumed by the next Push, whether or not its entry
 * still exists.
 */
#include "app/navigation/modelhistory.h"

std::optional<TModelHistory::TEntry> TModelHistory::At(int index) const
{
  if (index < 0 || index >= entries_.size()) return std::nullopt;
  return entries_[index];
}

int TModelHistory::IndexOfId(std::uint64_t id) const
{
  for (int i = 0; i < entries_.size(); ++i)
    if (entries_[i].Id == id) return i;
  return -1;
}

void TModelHistory::RemoveEntriesOf(QObject* window, int keep)
{
  // Walks backwards so that removeAt never shifts entries not yet visited. Each removal at or
  // before the current entry moves position_ down. For example, position 3 with entries 1 and 3
  // removed ends at 1.
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    if (i == keep || entries_[i].Window != window) continue;
    entries_.removeAt(i);
    if (i <= position_) --position_;
  }
  // Removing the first entry while it was current leaves -1, so the entry that is now first
  // becomes current.
  if (position_ < 0 && !entries_.isEmpty()) position_ = 0;
}

void TModelHistory::Push(QObject* window, const QString& fileName)
{
  if (!window) return;
  // Cleared before the lookup, so a step whose entry was removed meanwhile falls through to an
  // ordinary push.
  if (stepTarget_ != 0) {
    const int target = IndexOfId(stepTarget_);
    stepTarget_ = 0;
    if (target >= 0) {
      entries_[target].Window = window;
      position_ = target;
      // The window's other entries go, so it keeps a single entry. Entries before the target that
      // go also move the position down.
      RemoveEntriesOf(window, target);
      return;
    }
  }
  // The current window again (a dialog closed, the main window came back): nothing moves.
  if (position_ >= 0 && entries_[position_].Window == window) return;
  // The forward entries go, as a new page in a browser drops them.
  while (entries_.size() > position_ + 1)
    entries_.removeLast();
  RemoveEntriesOf(window);
  // Ids start at 1, so 0 can stand for "no step under way".
  entries_.append({window, fileName, nextId_++});
  position_ = static_cast<int>(entries_.size()) - 1;
}

std::optional<TModelHistory::TEntry> TModelHistory::Peek(TWhich which) const
{
  return At(which == TWhich::Top ? position_ : position_ - 1);
}

void TModelHistory::Pop()
{
  if (position_ < 0) return;
  // From entries A B C at position 1, C goes and then B, leaving A current at 0.
  while (entries_.size() > position_ + 1)
    entries_.removeLast();
  entries_.removeLast();
  position_ = static_cast<int>(entries_.size()) - 1;
}

void TModelHistory::ForgetWindow(QObject* window, const QString& fileName)
{
  if (!window) return;
  for (TEntry& entry : entries_)
    if (entry.Window == window) {
      entry.Window = nullptr;
      entry.FileName = fileName;
    }
}

void TModelHistory::RemoveWindow(QObject* window)
{
  if (window) RemoveEntriesOf(window);
}

void TModelHistory::Remove(std::uint64_t entryId)
{
  const int index = IndexOfId(entryId);
  if (index < 0) return;
  entries_.removeAt(index);
  // Removing the current entry makes the one before it current.
  if (index <= position_) --position_;
  if (position_ < 0 && !entries_.isEmpty()) position_ = 0;
}

void TModelHistory::Clear()
{
  entries_.clear();
  position_ = -1;
  stepTarget_ = 0;
}
