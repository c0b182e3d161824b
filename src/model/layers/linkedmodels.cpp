/*
 * Keeps a process-wide, two-way map between model documents and numbers, guarded by one mutex so
 * that any thread may use it. Numbers start at 1 and only go up, so 0 can stand for "none" in IdOf
 * and in saved snapshots.
 */
#include "model/layers/linkedmodels.h"

#include <QHash>
#include <mutex>

namespace {

struct TRegistry {
  std::mutex Lock;
  std::int32_t Next = 1;
  QHash<const TModelDocument*, std::int32_t> Ids;
  QHash<std::int32_t, TModelDocument*> Documents;
};

TRegistry& Registry()
{
  static TRegistry registry;
  return registry;
}

}  // namespace

void TLinkedModels::Register(TModelDocument* document)
{
  TRegistry& r = Registry();
  const std::lock_guard lock(r.Lock);
  // Registering the same document twice keeps its first number.
  if (r.Ids.contains(document)) return;
  const std::int32_t id = r.Next++;
  r.Ids.insert(document, id);
  r.Documents.insert(id, document);
}

void TLinkedModels::Unregister(TModelDocument* document)
{
  TRegistry& r = Registry();
  const std::lock_guard lock(r.Lock);
  const auto it = r.Ids.constFind(document);
  if (it == r.Ids.constEnd()) return;
  // Both maps lose the entry together, so IdOf and Find stay consistent with each other.
  r.Documents.remove(*it);
  r.Ids.erase(it);
}

std::int32_t TLinkedModels::IdOf(const TModelDocument* document)
{
  TRegistry& r = Registry();
  const std::lock_guard lock(r.Lock);
  return r.Ids.value(document, 0);
}

TModelDocument* TLinkedModels::Find(std::int32_t id)
{
  TRegistry& r = Registry();
  const std::lock_guard lock(r.Lock);
  return r.Documents.value(id, nullptr);
}
