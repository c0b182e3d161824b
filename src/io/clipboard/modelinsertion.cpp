#include "io/clipboard/modelinsertion.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

#include "document/documentobserver.h"
#include "document/modeldocument.h"
#include "document/modelview.h"
#include "io/clipboard/objectblock.h"
#include "io/modelstream.h"
#include "platform/measurecanvas.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

namespace {

const QString kCaption = QStringLiteral("Inserting Model...");

// The locked mode and the progress for as long as the insertion reads, however it ends.
class TInsertingState {
 public:
  explicit TInsertingState(TModelDocument& document)
      : document_(document), saved_(document.Mode), observer_(document.Observer())
  {
    document_.Mode = opLocked;
    if (observer_) observer_->ShowProgress(0, kCaption);
  }
  ~TInsertingState()
  {
    document_.Mode = saved_;
    if (observer_) observer_->EndProgress();
  }
  TInsertingState(const TInsertingState&) = delete;
  TInsertingState& operator=(const TInsertingState&) = delete;

 private:
  TModelDocument& document_;
  TOperationMode saved_;
  IDocumentObserver* observer_;
};

// Passes the reader's progress on to the model's window under the insertion's caption; the
// reader's end of progress is the insertion's to give.
class TProgressRelay : public IDocumentObserver {
 public:
  explicit TProgressRelay(IDocumentObserver* target) : target_(target) {}
  void Repaint() override {}
  void UpdateControls() override {}
  void SyncTextToolbar() override {}
  void Beep() override {}
  void ReportError(const QString&) override {}
  void ShowProgress(int percent, const QString&) override
  {
    if (target_) target_->ShowProgress(percent, kCaption);
  }

 private:
  IDocumentObserver* target_;
};

}  // namespace

void TModelInsertion::InsertModelFile(TModelDocument& document, const QString& path)
{
  const QByteArray bytes = TWholeFile::ReadAll(path);
  if (bytes.size() < 8) {
    if (IDocumentObserver* observer = document.Observer())
      observer->ReportError(QStringLiteral("Not a valid model file."));
    throw EStreamError(QStringLiteral("Unable to insert model. Unknown format"));
  }
  const double version = TModelStream::ReadVersion(bytes);
  if (version == 0.0 || std::isnan(version))
    throw EStreamError(QStringLiteral("Unable to insert model. Unknown format"));
  if (version < 2.0)
    throw EStreamError(QStringLiteral("Inserting of earlier versions not supported."));
  try {
    InsertModelStream(document, bytes);
  } catch (const EStreamError& error) {
    throw EStreamError(QStringLiteral("Unable to insert model \"%1\". %2")
                           .arg(QFileInfo(path).fileName(), error.Message()));
  }
}

void TModelInsertion::InsertModelStream(TModelDocument& document, const QByteArray& stream)
{
  {
    const TInsertingState inserting(document);
    // Read whole into a model of its own first: a damaged file leaves this one untouched.
    TModelDocument scratch;
    TProgressRelay relay(document.Observer());
    scratch.SetObserver(&relay);
    TModelStream::ReadModel(scratch, stream, true);
    scratch.SetObserver(nullptr);
    if (scratch.Objects.empty()) return;

    // The group keeps its shape and lands about the middle of the window.
    const TModelPoint from = TObjectBlock::GroupCentre(scratch.Objects);
    const TModelPoint to = document.WindowCentre();
    TObjectBlock::Shift(scratch, to.X - from.X, to.Y - from.Y);
    const std::vector<CGPObject*> added = TObjectBlock::MoveInto(scratch, document);

    // A group larger than the window is shown whole, with an inch to spare.
    TMeasureCanvas measure;
    TPixelRect u = added.front()->GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
    for (const CGPObject* object : added) {
      const TPixelRect box = object->GetScreenBox(measure.Canvas(), 0, 0, 100).Normalized();
      u = {std::min(u.Left, box.Left), std::min(u.Top, box.Top), std::max(u.Right, box.Right),
           std::max(u.Bottom, box.Bottom)};
    }
    TModelView view(document);
    const TViewRect visible = view.ViewRect();
    const double width = u.Width() / kModelPixelsPerInch;
    const double height = u.Height() / kModelPixelsPerInch;
    if (width > visible.BottomRight.X - visible.TopLeft.X ||
        height > visible.BottomRight.Y - visible.TopLeft.Y)
      view.AnimateZoomTo(u.Left / kModelPixelsPerInch - 1.0, u.Top / kModelPixelsPerInch - 1.0,
                         u.Right / kModelPixelsPerInch + 1.0, u.Bottom / kModelPixelsPerInch + 1.0);
  }
  document.ChangePending = true;
  document.RecordUndo(QStringLiteral("Insert Model"));
  document.NotifySelection();
  document.NotifyRepaint();
}
