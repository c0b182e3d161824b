/*
 * Accepts files dragged onto a model window's paint surface or onto the empty document area,
 * sorting local files by suffix into pictures and models. Taken decides what a drop would use. The
 * event filter calls it on each drag enter and move to accept or refuse, and again through Drop
 * when the files land. There, pictures become objects at the drop point and models open in
 * windows.
 */
#include "app/clipboard/filedrops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

#include "app/clipboard/desktopclipboard.h"
#include "app/commands/commandcontext.h"
#include "app/modelform.h"
#include "app/shell/modelwindows.h"
#include "document/modeldocument.h"
#include "document/modelview.h"
#include "document/objecthitregion.h"
#include "io/clipboard/modelclipboard.h"
#include "platform/pictures/pictureloader.h"

TFileDrops::TFileDrops(TCommandContext& context, TModelForm* form, QWidget* surface)
    : QObject(surface), context_(context), form_(form), surface_(surface)
{
  surface->setAcceptDrops(true);
  surface->installEventFilter(this);
}

TFileDrops::TTaken TFileDrops::Taken(const QMimeData* data, QPoint pixel) const
{
  TTaken taken;
  // Only lists of URLs are considered; a drop of bare text or image data takes nothing.
  if (!data || !data->hasUrls()) return taken;
  // A drop a model window refused comes on to the document area behind it; the area takes
  // only what lands on no window.
  if (!form_ && surface_->childAt(pixel)) return taken;
  // A model dropped on an object is not opened: only the free surface opens models. Every
  // object is asked, not only those of the last paint, which a drop may come before.
  bool free = true;
  if (form_) {
    const TModelDocument& d = form_->Document();
    // The hit test is given the negated view origin, the zoom and the screen resolution, so the
    // pixel is mapped onto the document's objects.
    free = !TObjectHitRegion::ObjectAt(d.Objects, pixel, -d.ViewOrigin.X, -d.ViewOrigin.Y, d.Zoom,
                                       d.ScreenDpiX, d.ScreenDpiY);
  }
  for (const QString& path : TDesktopClipboard::LocalFiles(data->urls())) {
    if (TDesktopClipboard::IsModelFile(path)) {
      if (free) taken.Models << path;
    } else if (form_ && TDesktopClipboard::IsPictureFile(path)) {
      taken.Pictures << path;
    }
  }
  return taken;
}

bool TFileDrops::Drop(const QMimeData* data, QPoint pixel)
{
  const TTaken taken = Taken(data, pixel);
  if (taken.IsEmpty()) return false;
  if (form_ && !taken.Pictures.isEmpty()) {
    QList<TPicture> pictures;
    QStringList unread;
    // Unreadable pictures are gathered and named in one error after the readable ones are added,
    // so one bad file does not stop the rest.
    for (const QString& path : taken.Pictures)
      if (std::optional<TPicture> picture = TPictureLoader::FromFile(path))
        pictures << *picture;
      else
        unread << QFileInfo(path).fileName();
    form_->EndOperation();
    TModelDocument& document = form_->Document();
    const TModelView view(document);
    // All pictures are added in one call, at the model point under the drop pixel.
    TModelClipboard::AddPictures(document, pictures,
                                 {view.ModelXAt(pixel.x()), view.ModelYAt(pixel.y())},
                                 QStringLiteral("Insert Clipart"));
    if (!unread.isEmpty())
      context_.ReportError(QStringLiteral("Mindorra cannot read the picture in %1.")
                               .arg(unread.join(QStringLiteral(", "))));
  }
  for (const QString& path : taken.Models)
    context_.Windows().OpenModel(path, false, form_);
  context_.UpdateControls();
  return true;
}

bool TFileDrops::eventFilter(QObject* watched, QEvent* event)
{
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (Taken(drag->mimeData(), drag->position().toPoint()).IsEmpty())
        drag->ignore();
      else
        drag->acceptProposedAction();
      // The event is consumed either way, so the watched widget never sees it and cannot change
      // the decision.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (Drop(drop->mimeData(), drop->position().toPoint()))
        drop->acceptProposedAction();
      else
        drop->ignore();
      return true;
    }
    default:
      // Every other event goes on to the surface as usual.
      return QObject::eventFilter(watched, event);
  }
}
