/*
 * Implements one open model's operations: building it from the printer's page geometry, creating
 * and appending objects, the selection, stacking order, deleting, renumbering, current attributes,
 * and placing hexagons, clipart and shortcuts. The observer, undo recorder and mode controller are
 * optional connections, and each notification or mode step does nothing or falls back when one is
 * absent. Commands follow one sequence: change the objects, set ChangePending, call RecordUndo
 * with a caption, then repaint. Destroying an object always runs ForgetObject first, so no region,
 * visible list, context pointer or gesture still points at freed memory.
 */
#include "document/modeldocument.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

#include "document/documentobserver.h"
#include "document/modecontroller.h"
#include "document/undorecorder.h"
#include "model/arrow.h"
#include "model/cluster.h"
#include "model/cogi.h"
#include "model/embedded/clipart.h"
#include "model/embedded/olecogi.h"
#include "model/embedded/shortcut.h"
#include "model/kindcast.h"
#include "model/layers/linkedmodels.h"
#include "model/objectfactory.h"
#include "model/outlines/shapegenerator.h"
#include "model/shapes/label.h"
#include "platform/measurecanvas.h"
#include "platform/printerinfo.h"
#include "platform/streams/datetimevalue.h"
#include "platform/text/richtext.h"
#include "platform/text/rtfwriter.h"
#include "platform/userfolders.h"

// A null printer falls back to the program's current printer, so printer_ is never null
// afterwards.
TModelDocument::TModelDocument(IPrinterInfo* printer)
    : printer_(printer ? printer : &TPrinterService::Current())
{
  CreatedBy = TUserFolders::CurrentUserName();
  CreatedTime = TDateTimeValue::Now();
  SavedTime = CreatedTime;
  RecoverFileName = TUserFolders::UniqueFileName(
      TUserFolders::RecoveryFolder(), QStringLiteral("CGP Recover "), QStringLiteral(".MDL"));
  // Orientation and page size come from the printer before SetModelSize, because the model size is
  // pages times PageWidth and PageHeight; with the defaults the model starts two pages by two.
  Orientation = static_cast<std::uint8_t>(printer_->Orientation());
  UpdatePageSize();
  Objects.reserve(50);
  SetModelSize(2, 2);
  TLinkedModels::Register(this);
}

TModelDocument::~TModelDocument()
{
  // Unregistered before the objects are freed, so the linked-model registry never reaches a
  // half-destroyed document.
  TLinkedModels::Unregister(this);
  ClearModel();
  DeleteTemporaryFiles();
}

void TModelDocument::DeleteTemporaryFiles()
{
  // Files already gone are simply skipped.
  if (!RecoverFileName.isEmpty()) {
    // The recovery file and its two companions; each undo and redo step's snapshot file is removed
    // through the writer and both lists are emptied.
    QFile::remove(RecoverFileName);
    QFile::remove(RecoverFileName + QStringLiteral(".name"));
    QFile::remove(RecoverFileName + QStringLiteral(".undo"));
  }
  for (const TUndoEntry& entry : UndoList)
    SnapshotWriter.Remove(entry.FileName);
  for (const TUndoEntry& entry : RedoList)
    SnapshotWriter.Remove(entry.FileName);
  UndoList.clear();
  RedoList.clear();
}

// ---- Change protocol ----------------------------------------------------------------------

void TModelDocument::RecordUndo(const QString& caption)
{
  // With a recorder the whole step belongs to it, including what happens to ChangePending.
  if (undoRecorder_) {
    undoRecorder_->RecordUndo(*this, caption);
    return;
  }
  // Without a recorder the change is accepted as it stands.
  if (ChangePending) {
    ChangePending = false;
    NotifyRepaint();
  }
  NotifyControls();
}

void TModelDocument::MarkSaved()
{
  // The saved point is the undo depth; if a save happens with 3 entries and one more step is
  // recorded, UpdateModified compares 4 with 3 and sets Modified, and undoing back to 3 clears it.
  SavedDepth = static_cast<int>(UndoList.size());
  ChangePending = false;
  Modified = false;
}

void TModelDocument::UpdateModified()
{
  // A read-only model leaves Modified as it is.
  if (!ReadOnly) Modified = SavedDepth != static_cast<int>(UndoList.size());
}

void TModelDocument::NotifyRepaint()
{
  if (observer_) observer_->Repaint();
}

void TModelDocument::NotifyControls()
{
  if (observer_) observer_->UpdateControls();
}

void TModelDocument::NotifySelection()
{
  if (observer_) observer_->SyncTextToolbar();
}

void TModelDocument::Beep()
{
  if (observer_) observer_->Beep();
}

// ---- Operation mode -----------------------------------------------------------------------

void TModelDocument::ChangeMode(TOperationMode mode)
{
  // With a controller the switch runs the leave and entry actions; otherwise the code is simply
  // stored.
  if (modeController_)
    modeController_->SetMode(mode);
  else
    Mode = mode;
}

bool TModelDocument::ObjectsMayBeDeleted() const
{
  // No controller means no running gesture, so deleting is allowed.
  return !modeController_ || modeController_->ObjectsMayBeDeleted();
}

// ---- Objects ------------------------------------------------------------------------------

CGPObject* TModelDocument::CreateObject(int kind)
{
  CGPObject* object = TObjectFactory::Create(kind);
  // Serial is unique per document, while Number is the list size after appending: with two objects
  // present the new one is numbered 3 whatever its serial.
  object->Serial = NextSerial;
  // A serial read from a file may be the largest there is; stay there rather than overflow.
  if (NextSerial < std::numeric_limits<std::int32_t>::max()) ++NextSerial;
  Objects.push_back(object);
  object->Number = static_cast<std::int32_t>(Objects.size());
  return object;
}

void TModelDocument::AppendObject(CGPObject* object)
{
  // Null and duplicate pointers are ignored; others go on top, painted last.
  if (object && IndexOf(object) < 0) Objects.push_back(object);
}

int TModelDocument::IndexOf(const CGPObject* object) const
{
  const auto found = std::find(Objects.begin(), Objects.end(), object);
  return found == Objects.end() ? -1 : static_cast<int>(found - Objects.begin());
}

// ---- Selection ----------------------------------------------------------------------------

int TModelDocument::SelectedCount() const
{
  return static_cast<int>(
      std::count_if(Objects.begin(), Objects.end(), [](CGPObject* o) { return o->Selected; }));
}

CGPObject* TModelDocument::FirstSelected() const
{
  const auto found =
      std::find_if(Objects.begin(), Objects.end(), [](CGPObject* o) { return o->Selected; });
  return found == Objects.end() ? nullptr : *found;
}

void TModelDocument::SelectObject(CGPObject* object, bool notify)
{
  // Only an actual change of state notifies; null objects are ignored.
  if (!object || object->Selected) return;
  object->Selected = true;
  if (notify) NotifySelection();
}

void TModelDocument::DeselectObject(CGPObject* object, bool notify)
{
  if (!object || !object->Selected) return;
  object->Selected = false;
  if (notify) NotifySelection();
}

void TModelDocument::DeselectAll(bool notify)
{
  // An empty model sends no notification.
  if (Objects.empty()) return;
  for (CGPObject* object : Objects)
    object->Selected = false;
  if (notify) NotifySelection();
}

void TModelDocument::SelectAll()
{
  // A held gesture works on the selection it began with (a move's pending places); a new
  // selection under it would take places meant for other objects.
  if (modeController_ && modeController_->ButtonHeld()) {
    Beep();
    return;
  }
  // Unlike single selection changes, this always notifies and repaints.
  for (CGPObject* object : Objects)
    object->Selected = true;
  NotifySelection();
  NotifyRepaint();
}

// ---- Stacking order -----------------------------------------------------------------------

void TModelDocument::SendSelectionToBack()
{
  // Scanning down from the top and moving each selected object to the bottom; the moved
  // ones gather below the scan, so it stops when it reaches them.
  int moved = 0;
  // Trace of [A, B*, C*]: C moves to the front giving [C, A, B], then B gives [B, C, A]; moved is
  // 2 and A is unselected, so i drops to 1 and the loop ends, keeping B before C.
  int i = static_cast<int>(Objects.size()) - 1;
  while (i >= moved) {
    CGPObject* object = Objects[static_cast<std::size_t>(i)];
    if (object->Selected) {
      Objects.erase(Objects.begin() + i);
      Objects.insert(Objects.begin(), object);
      ++moved;
    } else {
      --i;
    }
  }
}

void TModelDocument::BringSelectionToFront()
{
  // limit shrinks with each object moved to the end so moved ones are not visited again, and i
  // stays put after an erase because the next object shifts into it; [A*, B, C*] becomes [B, A,
  // C].
  int limit = static_cast<int>(Objects.size());
  int i = 0;
  while (i < limit) {
    CGPObject* object = Objects[static_cast<std::size_t>(i)];
    if (object->Selected) {
      Objects.erase(Objects.begin() + i);
      Objects.push_back(object);
      --limit;
    } else {
      ++i;
    }
  }
}

void TModelDocument::BringToFrontCommand()
{
  if (SelectedCount() == 0) {
    Beep();
    return;
  }
  BringSelectionToFront();
  // ChangePending is set before recording, so that without a recorder RecordUndo still repaints.
  ChangePending = true;
  RecordUndo(QStringLiteral("Bring to Front"));
  NotifyRepaint();
}

void TModelDocument::SendToBackCommand()
{
  if (SelectedCount() == 0) {
    Beep();
    return;
  }
  SendSelectionToBack();
  ChangePending = true;
  RecordUndo(QStringLiteral("Send to Back"));
  NotifyRepaint();
}

// ---- Deleting -----------------------------------------------------------------------------

void TModelDocument::ForgetObject(CGPObject* object)
{
  // Every occurrence is removed from the painted list, not only the first.
  VisibleObjects.erase(std::remove(VisibleObjects.begin(), VisibleObjects.end(), object),
                       VisibleObjects.end());
  ObjectRegion.Forget(object);
  HandleRegion.Forget(object);
  if (ContextObject == object) ContextObject = nullptr;
  if (modeController_) modeController_->ObjectDestroyed(object);
}

void TModelDocument::DestroyObject(CGPObject* object)
{
  ForgetObject(object);
  delete object;
}

void TModelDocument::StingObject(CGPObject* object)
{
  // Nothing happens while text is edited, for null, or for an object not in the list.
  if (Mode == opEditText || !object) return;
  const int index = IndexOf(object);
  if (index < 0) return;
  // The cluster is read before the object is destroyed, since the member pointer is freed by
  // DestroyObject.
  auto* member = dynamic_cast<TClusteredObject*>(object);
  TCluster* cluster = member ? member->Cluster : nullptr;
  Objects.erase(Objects.begin() + index);
  DestroyObject(object);
  // The cluster the object left closes up around the members that remain.
  if (cluster) {
    TMeasureCanvas measure;  // at the model's resolution, like every membership decision
    cluster->FitToMembers(measure.Canvas(), Objects, 100, 0, 0);
  }
  // No undo step is recorded here; callers record one for all the objects they sting.
  ChangePending = true;
}

void TModelDocument::RemoveObject(CGPObject* object)
{
  if (!object || IndexOf(object) < 0) return;
  // Mode is assigned directly rather than through ChangeMode, so no leave or entry actions run and
  // the saved mode is restored afterwards.
  const TOperationMode mode = Mode;
  // Stinging refuses while text is edited; the removal itself is the same.
  Mode = opNone;
  StingObject(object);
  Mode = mode;
}

void TModelDocument::DeleteSelection()
{
  // Text editing refuses silently, while a running gesture refuses with a beep.
  if (Mode == opEditText) return;
  if (!ObjectsMayBeDeleted()) {
    Beep();
    return;
  }
  if (SelectedCount() == 0) {
    // With nothing selected, an empty model beeps and otherwise sting mode starts so that objects
    // can be clicked away.
    if (Objects.empty())
      Beep();
    else
      ChangeMode(opSting);
    return;
  }
  // Each pass removes the current first selected object, so the loop ends once none is left, and a
  // single undo step covers them all.
  while (CGPObject* object = FirstSelected())
    StingObject(object);
  NotifyRepaint();
  RecordUndo(QStringLiteral("Delete Cogis"));
}

void TModelDocument::ClearModel()
{
  ObjectRegion.Clear();
  HandleRegion.Clear();
  Background.reset();
  // Taken out of the list first so that no object sees a half-destroyed neighbour in it.
  TObjectList doomed;
  // Swapped out, so Objects is empty while the doomed objects are forgotten and deleted.
  doomed.swap(Objects);
  for (CGPObject* object : doomed)
    ForgetObject(object);
  // Arrows first: destroying them detaches them cleanly from objects still alive.
  for (CGPObject*& object : doomed)
    if (TKindCast::Arrow(object)) {
      delete object;
      // The slot is nulled so the final loop's delete of it does nothing.
      object = nullptr;
    }
  for (CGPObject* object : doomed)
    delete object;
  VisibleObjects.clear();
}

// ---- Numbering ----------------------------------------------------------------------------

std::vector<CGPObject*> TModelDocument::SelectionForNumbering() const
{
  // The selected objects in stacking order.
  std::vector<CGPObject*> list;
  for (CGPObject* object : Objects)
    if (object->Selected) list.push_back(object);
  return list;
}

void TModelDocument::RenumberSelection(int start)
{
  std::vector<CGPObject*> list = SelectionForNumbering();
  // Reading order of the screen boxes at 100 % with no offset, at the model's resolution: top
  // edge, then left edge.
  TMeasureCanvas measure;
  std::vector<std::pair<TPixelRect, CGPObject*>> keyed;
  keyed.reserve(list.size());
  for (CGPObject* object : list)
    keyed.emplace_back(object->GetScreenBox(measure.Canvas(), 0, 0, 100), object);
  // Sorted by top, then left edge, with equal positions keeping stacking order; boxes at top 10
  // left 50 and top 10 left 20 are numbered left 20 first.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first.Top != b.first.Top ? a.first.Top < b.first.Top : a.first.Left < b.first.Left;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i)
    list[i] = keyed[i].second;
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i]->Number = start + static_cast<int>(i);
}

bool TModelDocument::RenumberStartFits(std::int64_t start) const
{
  // An empty selection counts as one, because start is then the first number renumber mode hands
  // out. Using 64 bits avoids overflow: start at the 32-bit maximum with 2 selected gives maximum
  // plus 1, which does not fit.
  const std::int64_t count = std::max<std::int64_t>(SelectedCount(), 1);
  return start >= std::numeric_limits<std::int32_t>::min() &&
         start + count - 1 <= std::numeric_limits<std::int32_t>::max();
}

void TModelDocument::RenumberCommand(int start)
{
  if (!RenumberStartFits(start)) {
    if (observer_) observer_->ReportError(QStringLiteral("Invalid Number."));
    return;
  }
  if (SelectedCount() == 0) {
    // With nothing selected the start is kept for renumber mode, where clicks hand out numbers.
    NextRenumber = start;
    ChangeMode(opRenumber);
    return;
  }
  RenumberSelection(start);
  ChangePending = true;
  RecordUndo(QStringLiteral("Renumber Objects"));
  NotifyRepaint();
}

// ---- Attributes, background, page geometry ------------------------------------------------

void TModelDocument::ApplyCurrentAttributes(CGPObject* object)
{
  if (!object) return;
  object->ShowNumber = ShowNumber;
  object->Shadow = Shadow;
  object->Style3D = Style3D;
  if (auto* filled = dynamic_cast<TFilled*>(object)) {
    filled->FillStyle = FillStyle;
    filled->FaceColor = FaceColor;
    filled->BackColor = BackColor;
    filled->PatternIndex = PatternIndex;
    filled->GradientIndex = GradientIndex;
    // The fill picture is copied only for picture fills; otherwise the object keeps its own.
    if (FillStyle == kFillPicture) {
      filled->PictureCentred = PictureCentred;
      filled->FillPicture = FillPicture;
    }
  }
  if (auto* lined = dynamic_cast<TLined*>(object)) {
    lined->LineStyle = LineStyle;
    lined->LineWidth = LineWidth;
    lined->LineColor = LineColor;
  }
  // Set after the fill block, so for a cluster that is also filled this face colour is the one
  // that stays.
  if (auto* cluster = dynamic_cast<TCluster*>(object)) cluster->FaceColor = ClusterColor;
  // A label is bare text, whatever the other objects wear.
  if (auto* label = dynamic_cast<TLabel*>(object)) {
    label->Shadow = 0;
    label->Style3D = 0;
    label->FillPicture.reset();
    label->FillStyle = kFillClear;
    label->LineStyle = kLineNone;
  }
}

void TModelDocument::SetBackground(const std::optional<TPicture>& picture)
{
  // An empty optional removes the background.
  Background = picture;
  ChangePending = true;
  RecordUndo(QStringLiteral("Background Picture"));
}

void TModelDocument::UpdatePageSize()
{
  const QSize page = printer_->PageSizePixels();
  // Pixels over dots per inch give inches: 816 pixels at 96 dpi is 8.5 inches, and 0.25 inch
  // margins on each side leave 8.0 of page width.
  PaperWidth = page.width() / printer_->DpiX();
  PaperHeight = page.height() / printer_->DpiY();
  PageWidth = PaperWidth - LeftMargin - RightMargin;
  PageHeight = PaperHeight - TopMargin - BottomMargin;
  // A header and a footer each take a quarter inch from the page height.
  if (PrintHeader) PageHeight -= 0.25;
  if (PrintFooter) PageHeight -= 0.25;
}

void TModelDocument::ApplyPrinterOrientation()
{
  printer_->SetOrientation(Orientation);
  // Copies are always reset to one.
  printer_->SetCopies(1);
}

void TModelDocument::SetModelSize(int across, int down)
{
  // SetModelSize(0, 80) gives one page across and 50 down. The page size must already be current,
  // since the model size is derived from it.
  PagesAcross = std::clamp(across, 1, kMaxPagesPerSide);
  PagesDown = std::clamp(down, 1, kMaxPagesPerSide);
  ModelWidth = PagesAcross * PageWidth;
  ModelHeight = PagesDown * PageHeight;
}

// Shared by every document; (-1, -1) marks it unset.
TModelPoint TModelDocument::InsertionPoint{-1.0, -1.0};

namespace {

QByteArray ThoughtText(const QString& text)
{
  // Thought text is centred at 11 points, while brainstorm text uses the writer's default format.
  QTextCharFormat format = richtext::NewTextFormat();
  format.setFontPointSize(11);
  return TRtfWriter::CentredText(text, format);
}

}  // namespace

CGPObject* TModelDocument::AddBrainstormCogi(const QString& text)
{
  TCogi* cogi = PlaceInsertedCogi();
  cogi->Text = TRtfWriter::CentredText(text);
  FinishInsertedCogi(cogi, QStringLiteral("Create Brainstorm Cogi"));
  return cogi;
}

CGPObject* TModelDocument::AddThoughtCogi(const QString& text, const QString& secondText)
{
  TCogi* cogi = PlaceInsertedCogi();
  cogi->Text = ThoughtText(text);
  // Notes are written only when there is second text.
  if (!secondText.isEmpty()) cogi->Notes = TRtfWriter::CentredText(secondText);
  FinishInsertedCogi(cogi, QStringLiteral("Create thought of the day Cogi"));
  return cogi;
}

TCogi* TModelDocument::PlaceInsertedCogi()
{
  StartInsertionPoint();
  auto* cogi = static_cast<TCogi*>(CreateObject(okCogi));
  // A CogiSize above 2 falls back to size 0.
  cogi->SetShape(kCogiVariantHexagon, CogiSize > 2 ? 0 : CogiSize);
  ApplyCurrentAttributes(cogi);
  // The insertion point is the hexagon's top left corner, so the first one stands half an
  // inch inside the window instead of being cut by its edges.
  cogi->X = InsertionPoint.X + cogi->Width / 2.0;
  cogi->Y = InsertionPoint.Y + cogi->Height / 2.0;
  return cogi;
}

void TModelDocument::StartInsertionPoint()
{
  // An exact comparison with the unset marker; the first place is half an inch inside the view
  // origin, snapped to the quarter grid.
  if (InsertionPoint.X == -1.0 && InsertionPoint.Y == -1.0)
    InsertionPoint = SnapToQuarterGrid({ViewOrigin.X + 0.5, ViewOrigin.Y + 0.5});
}

void TModelDocument::StepInsertionPoint(double width, double height)
{
  InsertionPoint.X += width;
  // The window's right edge in inches: 640 pixels at 96 dpi and 100 % zoom is about 6.67 inches
  // past the origin, so a new row starts when the next centre passes about 6.17.
  const double rightEdge = ViewOrigin.X + ClientSize.width() / (ScreenDpiX * Zoom / 100.0);
  // A new row when the next hexagon's centre would lie past the window's margin.
  if (InsertionPoint.X + width / 2.0 > rightEdge - 0.5) {
    InsertionPoint.Y += height;
    // Only X is taken from the snap; Y keeps its new row value.
    InsertionPoint.X = SnapToQuarterGrid({ViewOrigin.X + 0.5, 0}).X;
  }
}

void TModelDocument::AdvanceInsertionPoint(TCogi* cogi)
{
  // Recalculated first so that the step uses the hexagon's real size for its text.
  cogi->Recalculate(&Objects, true);
  StepInsertionPoint(cogi->Width, cogi->Height);
}

void TModelDocument::SkipTakenInsertionPlaces()
{
  StartInsertionPoint();
  // A place is taken by a hexagon whose box starts exactly there, as only one placed there by
  // these tools does; one the user moved frees its place.
  const auto takenAt = [this](TModelPoint point) -> const TCogi* {
    for (const CGPObject* object : Objects)
      if (object->KindCode() == okCogi) {
        const auto* cogi = static_cast<const TCogi*>(object);
        // Zero-sized hexagons never count as taking a place, and positions match within a
        // millionth of an inch.
        if (cogi->Width > 0 && cogi->Height > 0 &&
            std::abs(cogi->X - cogi->Width / 2.0 - point.X) < 1e-6 &&
            std::abs(cogi->Y - cogi->Height / 2.0 - point.Y) < 1e-6)
          return cogi;
      }
    return nullptr;
  };
  // After the maximum number of skips the point stays where it reached, even if that place is
  // taken.
  for (int i = 0; i < kMaxInsertionSkips; ++i) {
    const TCogi* taken = takenAt(InsertionPoint);
    if (!taken) return;
    StepInsertionPoint(taken->Width, taken->Height);
  }
}

void TModelDocument::FinishInsertedCogi(TCogi* cogi, const QString& caption)
{
  // One undo step per single hexagon.
  AdvanceInsertionPoint(cogi);
  ChangePending = true;
  RecordUndo(caption);
  NotifyRepaint();
}

std::vector<CGPObject*> TModelDocument::AddBrainstormCogis(const QStringList& lines,
                                                           const QString& caption)
{
  std::vector<CGPObject*> added;
  // An empty list records nothing and leaves the selection alone.
  if (lines.isEmpty()) return added;
  // Deselected without notifying, since the single NotifySelection at the end covers the whole
  // change.
  DeselectAll(false);
  for (const QString& line : lines) {
    TCogi* cogi = PlaceInsertedCogi();
    cogi->Text = TRtfWriter::CentredText(line);
    // Each hexagon advances the point, so the lines flow along the rows like single insertions.
    AdvanceInsertionPoint(cogi);
    cogi->Selected = true;
    added.push_back(cogi);
  }
  ChangePending = true;
  RecordUndo(caption);
  NotifySelection();
  NotifyRepaint();
  return added;
}

CGPObject* TModelDocument::InsertClipart(const TPicture& picture)
{
  auto* clipart = static_cast<TClipart*>(CreateObject(okClipart));
  const TModelPoint centre = WindowCentre();
  clipart->X = centre.X;
  clipart->Y = centre.Y;
  // The picture is sized at the screen's resolution.
  clipart->SetPicture(picture, {ScreenDpiX, ScreenDpiY});
  ApplyCurrentAttributes(clipart);
  // Set after the current attributes, so clipart never takes the current line style.
  clipart->LineStyle = kLineNone;
  clipart->Recalculate(&Objects, true);
  ChangePending = true;
  RecordUndo(QStringLiteral("Insert Clipart"));
  NotifyRepaint();
  return clipart;
}

CGPObject* TModelDocument::InsertShortcut(const QString& path)
{
  auto* shortcut = static_cast<TShortCut*>(CreateObject(okShortCut));
  const TModelPoint centre = WindowCentre();
  shortcut->X = centre.X;
  shortcut->Y = centre.Y;
  shortcut->SetTarget(path);
  // The visible text is just the path's file name part.
  shortcut->Text = TRtfWriter::CentredText(TShortCut::FileNamePart(path));
  ApplyCurrentAttributes(shortcut);
  shortcut->Recalculate(&Objects, true);
  ChangePending = true;
  RecordUndo(QStringLiteral("Insert Shortcut"));
  NotifyRepaint();
  return shortcut;
}

void TModelDocument::ActivateOleObject(const TOLECogi& object)
{
  const QString message = object.Activate();
  // An empty message means success; messages are dropped when there is no observer.
  if (!message.isEmpty() && observer_) observer_->ReportError(message);
}

TModelPoint TModelDocument::WindowCentre() const
{
  // Pixels per inch at the zoom: with origin (1, 1), a 640 by 480 surface, 96 dpi and 50 % zoom
  // the scale is 48, giving a centre of (7.67, 6).
  const double scaleX = ScreenDpiX * Zoom / 100.0;
  const double scaleY = ScreenDpiY * Zoom / 100.0;
  return {ViewOrigin.X + ClientSize.width() / 2.0 / scaleX,
          ViewOrigin.Y + ClientSize.height() / 2.0 / scaleY};
}
