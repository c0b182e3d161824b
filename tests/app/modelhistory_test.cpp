// The history of visited models: To Last Model's stack and the browser's Back and Forward over
// the same entries.
#include "app/navigation/modelhistory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TWhich = TModelHistory::TWhich;

class ModelHistory : public ::testing::Test {
 protected:
  QObject* Window(const char* name)
  {
    windows.push_back(std::make_unique<QObject>());
    windows.back()->setObjectName(QString::fromLatin1(name));
    return windows.back().get();
  }
  // The windows' names, oldest first, "-" for an entry whose window closed, and the current
  // entry in brackets.
  QString Show() const
  {
    QStringList names;
    for (int i = 0; i < history.Size(); ++i) {
      const TModelHistory::TEntry& entry = history.Entries()[i];
      QString name =
          entry.Window ? entry.Window->objectName() : QStringLiteral("-") + entry.FileName;
      names << (i == history.Position() ? QStringLiteral("[%1]").arg(name) : name);
    }
    return names.join(QLatin1Char(' '));
  }
  QString Name(const std::optional<TModelHistory::TEntry>& entry) const
  {
    if (!entry) return QStringLiteral("none");
    return entry->Window ? entry->Window->objectName() : entry->FileName;
  }

  std::vector<std::unique_ptr<QObject>> windows;
  TModelHistory history;
};

TEST_F(ModelHistory, AWindowHasOneEntryAndGoesToTheTopWhenActivatedAgain)
{
  QObject* a = Window("A");
  QObject* b = Window("B");
  history.Push(a, "a.mdl");
  history.Push(b, "b.mdl");
  history.Push(b, "b.mdl");
  EXPECT_EQ(Show(), "A [B]");
  history.Push(a, "a.mdl");
  EXPECT_EQ(Show(), "B [A]");
  EXPECT_EQ(Name(history.Peek(TWhich::Top)), "A");
  EXPECT_EQ(Name(history.Peek(TWhich::Second)), "B");
}

TEST_F(ModelHistory, PoppingTwiceAfterABCLeavesAAndBThenOnlyA)
{
  QObject* a = Window("A");
  QObject* b = Window("B");
  QObject* c = Window("C");
  for (QObject* w : {a, b, c})
    history.Push(w, w->objectName());
  // To Last Model: the current entry and the one before go, then the one before comes back.
  history.Pop();
  history.Pop();
  history.Push(b, "B");
  EXPECT_EQ(Show(), "A [B]");
  history.Pop();
  history.Pop();
  history.Push(a, "A");
  EXPECT_EQ(Show(), "[A]");
  EXPECT_FALSE(history.Peek(TWhich::Second));
}

TEST_F(ModelHistory, BackAndForwardMoveThroughTheEntriesWithoutReorderingThem)
{
  QObject* a = Window("A");
  QObject* b = Window("B");
  QObject* c = Window("C");
  for (QObject* w : {a, b, c})
    history.Push(w, w->objectName());
  EXPECT_FALSE(history.ForwardEntry());
  const auto step = [this](const std::optional<TModelHistory::TEntry>& entry) {
    ASSERT_TRUE(entry);
    history.BeginStep(entry->Id);
    history.Push(entry->Window, entry->FileName);
    history.EndStep();
  };
  step(history.BackEntry());
  EXPECT_EQ(Show(), "A [B] C");
  step(history.BackEntry());
  EXPECT_EQ(Show(), "[A] B C");
  EXPECT_FALSE(history.BackEntry());
  step(history.ForwardEntry());
  step(history.ForwardEntry());
  EXPECT_EQ(Show(), "A B [C]");

  // Going somewhere new after a step back drops what lay ahead, as a browser does.
  step(history.BackEntry());
  QObject* d = Window("D");
  history.Push(d, "D");
  EXPECT_EQ(Show(), "A B [D]");
  // So does To Last Model, which forgets the model it leaves.
  step(history.BackEntry());
  history.Pop();
  EXPECT_EQ(Show(), "[A]");
}

TEST_F(ModelHistory, AStepTakesTheWindowOpenedForAClosedEntryEvenAfterOthersWentMeanwhile)
{
  QObject* a = Window("A");
  QObject* b = Window("B");
  QObject* c = Window("C");
  for (QObject* w : {a, b, c})
    history.Push(w, w->objectName());
  history.ForgetWindow(a, "/models/a.mdl");
  EXPECT_EQ(Show(), "-/models/a.mdl B [C]");
  history.BeginStep(history.Entries()[0].Id);
  // Opening the file closed B on the way (the open-model limit).
  history.RemoveWindow(b);
  QObject* reopened = Window("A2");
  history.Push(reopened, "Model 3");
  history.EndStep();
  EXPECT_EQ(Show(), "[A2] C");
  EXPECT_EQ(history.Entries()[0].FileName, "/models/a.mdl");
  EXPECT_EQ(Name(history.ForwardEntry()), "C");
}

TEST_F(ModelHistory, ClosedWindowsKeepTheirFileOrGoAndTheCurrentEntryFollows)
{
  QObject* a = Window("A");
  QObject* b = Window("B");
  QObject* c = Window("C");
  for (QObject* w : {a, b, c})
    history.Push(w, w->objectName());
  history.RemoveWindow(c);
  EXPECT_EQ(Show(), "A [B]");
  history.ForgetWindow(b, "/m/b.mdl");
  EXPECT_EQ(Show(), "A [-/m/b.mdl]");
  history.RemoveWindow(a);
  EXPECT_EQ(Show(), "[-/m/b.mdl]");
  history.Remove(history.Entries()[0].Id);
  EXPECT_EQ(history.Position(), -1);
  history.Pop();  // an empty history stays empty
  EXPECT_EQ(history.Size(), 0);
  // A window destroyed without being told leaves an entry without a window, not a dangling one.
  QObject* d = Window("D");
  history.Push(d, "d.mdl");
  windows.pop_back();
  EXPECT_FALSE(history.Peek(TWhich::Top)->Window);
}

}  // namespace
