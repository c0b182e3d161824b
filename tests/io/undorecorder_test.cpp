/*
 * Tests drive TUndoRecorder through a document wired to it the way a model window has it,
 * recording an edit by marking a change pending and then calling RecordUndo. Each check compares
 * states byte for byte through the written stream and reads the undo and redo lists, the snapshot
 * files, the recovery file and the observer's counters. The fixture attaches observer and
 * recorder, claims a recovery file and takes the baseline, in that order, before any edit. The
 * last tests follow the Modified flag as undo and redo move the model to and from its saved point.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "document/documenttestsupport.h"
#include "io/iotestsupport.h"
#include "io/modelfile.h"
#include "io/modelstream.h"
#include "io/recovery.h"
#include "io/undorecorder.h"
#include "platform/userfolders.h"

namespace {

// A document wired to a recorder, as a model window has it.
struct TUndoFixture {
  // The baseline is taken last, once observer, recorder and recovery file are in place, so it is
  // the state every history in these tests starts from.
  TUndoFixture()
  {
    document = std::make_unique<TModelDocument>();
    document->SetObserver(&observer);
    document->SetUndoRecorder(&recorder);
    recorder.ClaimRecoveryFile(document->RecoverFileName);
    TUndoRecorder::TakeBaseline(*document);
  }
  // ChangePending must be set first: with nothing pending, RecordUndo only refreshes the controls
  // and adds no entry.
  void Record(const QString& caption)
  {
    document->ChangePending = true;
    document->RecordUndo(caption);
  }
  // The stream without preview pictures; tests treat two states as the same exactly when these
  // bytes are equal.
  QByteArray State() { return TModelStream::WriteModel(*document, false); }

  TRecordingObserver observer;
  TUndoRecorder recorder;
  // Members are destroyed in reverse order, so the document goes before the recorder and observer
  // it points to.
  std::unique_ptr<TModelDocument> document;
};

// The temporary files this process has in the private folder.
QStringList OwnFiles()
{
  // Matching "-pid-" in a name keeps files from other processes sharing the recovery folder out of
  // the before and after comparison.
  const QString pid = QString::number(QCoreApplication::applicationPid());
  QStringList own;
  for (const QString& name : QDir(TUserFolders::RecoveryFolder()).entryList(QDir::Files))
    if (name.contains(QLatin1Char('-') + pid + QLatin1Char('-'))) own << name;
  return own;
}

}  // namespace

TEST(UndoRecorder, CaptionsFollowUndoAndRedo)
{
  TUndoFixture f;
  TModelDocument& d = *f.document;
  // A fresh fixture has empty lists, so both captions are disabled (first is false).
  EXPECT_EQ(TUndoRecorder::UndoCaption(d), std::pair(false, QStringLiteral("Can't Undo")));
  EXPECT_EQ(TUndoRecorder::RedoCaption(d), std::pair(false, QStringLiteral("Can't Redo")));

  // Nothing pending: only the controls are refreshed.
  d.RecordUndo(QStringLiteral("Move Cogis"));
  EXPECT_TRUE(d.UndoList.empty());
  // The controls counter is 1 from the refresh alone; the undo list stays empty.
  EXPECT_EQ(f.observer.controls, 1);

  iotest::AddCogi(d, 2, 2);
  f.Record(QStringLiteral("Create Shapes"));
  d.Objects[0]->X = 5;
  f.Record(QStringLiteral("Move Cogis"));
  EXPECT_TRUE(d.Modified);
  EXPECT_FALSE(d.ChangePending);
  EXPECT_EQ(TUndoRecorder::UndoCaption(d).second, QStringLiteral("Undo Move Cogis"));

  // Undo restores the previous snapshot, so X returns from 5 to 2, and the undone step names the
  // redo caption.
  f.recorder.Undo(d);
  EXPECT_EQ(d.Objects[0]->X, 2);
  EXPECT_EQ(TUndoRecorder::RedoCaption(d).second, QStringLiteral("Redo Move Cogis"));
  EXPECT_EQ(TUndoRecorder::UndoCaption(d).second, QStringLiteral("Undo Create Shapes"));
  f.recorder.Undo(d);
  EXPECT_TRUE(d.Objects.empty());
  EXPECT_FALSE(TUndoRecorder::UndoCaption(d).first);
  f.recorder.Redo(d);
  f.recorder.Redo(d);
  EXPECT_EQ(d.Objects.size(), 1u);
  EXPECT_EQ(d.Objects[0]->X, 5);
  f.recorder.Redo(d);  // nothing left: nothing happens
  EXPECT_EQ(d.Objects[0]->X, 5);
}

TEST(UndoRecorder, ANewEditAfterUndoDropsTheRedoFiles)
{
  TUndoFixture f;
  TModelDocument& d = *f.document;
  iotest::AddCogi(d, 1, 1);
  f.Record(QStringLiteral("Create Shapes"));
  iotest::AddCogi(d, 3, 1);
  f.Record(QStringLiteral("Create Shapes"));
  f.recorder.Undo(d);
  ASSERT_EQ(d.RedoList.size(), 1u);
  // Redo steps live in files on disk; the name is kept to check that the file is deleted.
  const QString redoFile = d.RedoList[0].FileName;
  EXPECT_TRUE(QFile::exists(redoFile));
  d.Objects[0]->Y = 4;
  f.Record(QStringLiteral("Move Cogis"));
  EXPECT_TRUE(d.RedoList.empty());
  EXPECT_FALSE(QFile::exists(redoFile));
  // Every snapshot file has a name of its own.
  QStringList names;
  for (const TUndoEntry& entry : d.UndoList)
    names << entry.FileName;
  // If two entries shared a file, removing duplicates would leave fewer names than entries.
  names.removeDuplicates();
  EXPECT_EQ(names.size(), static_cast<qsizetype>(d.UndoList.size()));
}

TEST(UndoRecorder, TheViewNeverMovesAndReadOnlyModelsStayUnmodified)
{
  TUndoFixture f;
  TModelDocument& d = *f.document;
  // While read-only, recording an edit leaves Modified false.
  d.ReadOnly = true;
  iotest::AddCogi(d, 1, 1);
  f.Record(QStringLiteral("Create Shapes"));
  EXPECT_FALSE(d.Modified);
  // Zoom and view origin are set after the snapshot; undo and redo must leave them as they are.
  d.Zoom = 150;
  d.ViewOrigin = {3, 4};
  f.recorder.Undo(d);
  EXPECT_EQ(d.Zoom, 150);
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{3, 4}));
  f.recorder.Redo(d);
  EXPECT_FALSE(d.Modified);
  EXPECT_EQ(d.ViewOrigin, (TModelPoint{3, 4}));

  // After a save, undoing makes the model differ from its file again.
  d.ReadOnly = false;
  // MarkSaved makes this state the saved point, so undoing away from it sets Modified again.
  d.MarkSaved();
  d.Named = true;
  f.recorder.Undo(d);
  EXPECT_TRUE(d.Modified);
  EXPECT_TRUE(d.Named);  // whether the window has a file is not part of the history
}

TEST(UndoRecorder, RecoveryFileFollowsEveryRecordedChange)
{
  TUndoFixture f;
  TModelDocument& d = *f.document;
  iotest::AddCogi(d, 1, 1);
  f.Record(QStringLiteral("Create Shapes"));
  QFile recovery(d.RecoverFileName);
  ASSERT_TRUE(recovery.open(QIODevice::ReadOnly));
  // After each recorded change and each undo, the recovery file holds exactly the current
  // Snapshot.
  EXPECT_EQ(recovery.readAll(), d.Snapshot);
  recovery.close();
  f.recorder.Undo(d);
  ASSERT_TRUE(recovery.open(QIODevice::ReadOnly));
  EXPECT_EQ(recovery.readAll(), d.Snapshot);
}

TEST(UndoRecorder, AnUnreadableSnapshotLeavesTheModelWhole)
{
  TUndoFixture f;
  TModelDocument& d = *f.document;
  iotest::AddCogi(d, 1, 1);
  f.Record(QStringLiteral("Create Shapes"));
  iotest::AddCogi(d, 3, 1);
  f.Record(QStringLiteral("Create Shapes"));
  const QByteArray before = f.State();
  // A damaged snapshot: the undo is refused and reported, nothing changes.
  QFile snapshot(d.UndoList.back().FileName);
  ASSERT_TRUE(snapshot.open(QIODevice::WriteOnly));
  // The newest snapshot file is overwritten with bytes the test expects the reader to refuse.
  snapshot.write(QByteArray::fromHex("14AE47E17A140040") + QByteArray(30, '\x01'));
  snapshot.close();
  f.recorder.Undo(d);
  EXPECT_EQ(f.State(), before);
  EXPECT_EQ(d.UndoList.size(), 2u);
  EXPECT_EQ(f.observer.errors.size(), 1);
}

TEST(UndoRecorder, AFolderThatCannotBeWrittenIsReportedOnceAndTheEditStays)
{
  TUndoFixture f;
  TModelDocument& d = *f.document;
  d.RecoverFileName = QStringLiteral("/proc/mindorra-cannot-write/recover.MDL");
  iotest::AddCogi(d, 1, 1);
  f.Record(QStringLiteral("Create Shapes"));
  iotest::AddCogi(d, 2, 1);
  f.Record(QStringLiteral("Create Shapes"));
  EXPECT_EQ(d.Objects.size(), 2u);
  EXPECT_FALSE(d.ChangePending);
  // Two recordings failed to reach the recovery file, yet the observer holds one error, and both
  // edits stayed.
  EXPECT_EQ(f.observer.errors.size(), 1);
  d.RecoverFileName.clear();
}

TEST(UndoRecorder, RandomEditsUndosAndRedosMatchTheirHistory)
{
  const QStringList before = OwnFiles();
  {
    TUndoFixture f;
    TModelDocument& d = *f.document;
    // A fixed seed makes a failing run repeat; the step number in each assert locates it.
    std::mt19937 random(20261209);
    // The history holds each distinct state and at indexes the current one, so at must equal the
    // undo list size and the states after it the redo list size.
    std::vector<QByteArray> history{f.State()};
    std::size_t at = 0;
    const auto pick = [&](std::size_t n) {
      return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int step = 0; step < 300; ++step) {
      const int action = static_cast<int>(pick(10));
      // Actions 0–1 undo and 2–3 redo when the list allows; otherwise, for example a 1 with an
      // empty undo list, the step falls through to an edit.
      if (action < 2 && !d.UndoList.empty()) {
        f.recorder.Undo(d);
        --at;
      } else if (action < 4 && !d.RedoList.empty()) {
        f.recorder.Redo(d);
        ++at;
      } else {
        const std::size_t count = d.Objects.size();
        const int edit = static_cast<int>(pick(6));
        // With fewer than two objects the edit is always an addition, so the other edits have
        // objects to pick.
        if (edit == 0 || count < 2) {
          iotest::AddCogi(d, static_cast<double>(pick(20)), static_cast<double>(pick(15)),
                          static_cast<int>(pick(17)));
        } else if (edit == 1) {
          d.Objects[pick(count)]->MoveTo(&d.Objects, static_cast<double>(pick(20)), 3.5);
        } else if (edit == 2) {
          d.StingObject(d.Objects[pick(count)]);
        } else if (edit == 3) {
          if (auto* filled = dynamic_cast<TFilled*>(d.Objects[pick(count)]))
            filled->FaceColor = static_cast<TColorRef>(random() & 0xFFFFFF);
        } else if (edit == 4) {
          d.Objects[pick(count)]->Selected = true;
          d.RenumberSelection(static_cast<int>(pick(50)));
          d.DeselectAll(false);
        } else {
          d.Objects[pick(count)]->Selected = true;
          d.BringSelectionToFront();
          d.DeselectAll(false);
        }
        f.Record(QStringLiteral("Edit"));
        // An edit that changed nothing (a renumber to the same number, the top object
        // brought to the front) is no step, and keeps the steps to redo.
        if (f.State() != history[at]) {
          history.resize(at + 1);
          history.push_back(f.State());
          ++at;
        }
      }
      ASSERT_EQ(f.State(), history[at]) << "step " << step;
      ASSERT_EQ(d.UndoList.size(), at);
      ASSERT_EQ(d.RedoList.size(), history.size() - 1 - at);
      // Only the first state, as the window began, is the unsaved model's own.
      ASSERT_EQ(d.Modified, at != 0) << "step " << step;
    }
  }
  // The window is gone: so is every file it made.
  EXPECT_EQ(OwnFiles(), before);
}

TEST(UndoRecorder, UndoingBackToTheSavedPointLeavesNothingToSave)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("saved.mdl"));
  TUndoFixture f;
  TModelDocument& d = *f.document;
  iotest::AddCogi(d, 1, 1);
  f.Record(QStringLiteral("Create Shapes"));
  iotest::AddCogi(d, 3, 1);
  f.Record(QStringLiteral("Create Shapes"));
  TModelFile::SaveModelFile(d, path);
  EXPECT_FALSE(d.Modified);
  d.Objects[0]->Y = 4;
  f.Record(QStringLiteral("Move Cogis"));
  EXPECT_TRUE(d.Modified);
  // Back to the saved state from either side, and away from it again.
  const std::vector<std::pair<bool, bool>> steps = {
      {true, false}, {true, true}, {false, false}, {false, true}, {true, false}};
  for (const auto& [undo, modified] : steps) {
    undo ? f.recorder.Undo(d) : f.recorder.Redo(d);
    EXPECT_EQ(d.Modified, modified) << (undo ? "undo" : "redo") << " to " << d.UndoList.size();
  }
  // Below the saved point a new edit drops it with the steps to redo: no state of the
  // history is the file's now.
  f.recorder.Undo(d);
  d.Objects[0]->X = 6;
  f.Record(QStringLiteral("Move Cogis"));
  ASSERT_EQ(d.UndoList.size(), 2u);
  EXPECT_TRUE(d.Modified);
  f.recorder.Undo(d);
  EXPECT_TRUE(d.Modified);
  f.recorder.Redo(d);
  EXPECT_TRUE(d.Modified);

  // An opened model is at its saved point from the start.
  TUndoFixture g;
  TModelFile::OpenModelFile(*g.document, path, false);
  EXPECT_FALSE(g.document->Modified);
  g.document->Objects[1]->X = 8;
  g.Record(QStringLiteral("Move Cogis"));
  EXPECT_TRUE(g.document->Modified);
  g.recorder.Undo(*g.document);
  // Undoing back to the opened state is the saved point again, so Modified is false.
  EXPECT_FALSE(g.document->Modified);
}

TEST(UndoRecorder, ARecoveredModelStaysChangedUntilSaved)
{
  // What a crashed window left: its recovery file, claimed by this copy.
  QByteArray stream;
  {
    TUndoFixture crashed;
    iotest::AddCogi(*crashed.document, 2, 2);
    crashed.Record(QStringLiteral("Create Shapes"));
    // The crashed window's Snapshot becomes the contents of the recovery file below.
    stream = crashed.document->Snapshot;
  }
  TRecoveryClaim claim;
  claim.File = TUserFolders::UniqueFileName(TUserFolders::RecoveryFolder(),
                                            QStringLiteral("CGP Recover "), QStringLiteral(".MDL"));
  claim.Lock = std::make_unique<TFileLock>(TRecovery::LockFile(claim.File));
  // The claim holds a lock on its file, so the adopting window owns it.
  ASSERT_TRUE(claim.Lock->TryLock());
  QFile file(claim.File);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(stream);
  file.close();

  TUndoFixture f;
  TModelDocument& d = *f.document;
  // The adopted state comes from a recovery file, not a model file, so the model counts as
  // modified.
  TRecovery::Adopt(d, f.recorder, claim);
  ASSERT_EQ(d.Objects.size(), 1u);
  EXPECT_TRUE(d.Modified);
  d.Objects[0]->X = 5;
  f.Record(QStringLiteral("Move Cogis"));
  f.recorder.Undo(d);
  EXPECT_TRUE(d.Modified);  // the state recovered is still in no file
  QTemporaryDir folder;
  TModelFile::SaveModelFile(d, folder.filePath(QStringLiteral("kept.mdl")));
  EXPECT_FALSE(d.Modified);
  // The save moved the saved point to the state after the undo: redo leaves it (true), undo
  // returns to it (false).
  f.recorder.Redo(d);
  EXPECT_TRUE(d.Modified);
  f.recorder.Undo(d);
  EXPECT_FALSE(d.Modified);
}
