/*
 * Binds the clipart commands to the command context and carries each one out. ChooseClipart builds
 * a gallery from the current data folders and the settings store, then opens it and runs the
 * clipart dialog modally. It saves the gallery if the dialog modified it and returns the file the
 * user chose. InsertChosenClipart and ChooseBackground both call it, load the chosen file as a
 * picture and hand that picture to the active model's document. They report an error when there is
 * no active model or the file does not load as a picture.
 */
#include "app/clipart/clipartbinder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPalette>

#include "app/clipart/clipartdlg.h"
#include "app/clipart/clipartgallery.h"
#include "app/clipart/clipcollection.h"
#include "app/dialogs/dialogservice.h"
#include "app/modelform.h"
#include "app/settings/settingsstore.h"
#include "document/modeldocument.h"
#include "platform/pictures/pictureloader.h"
#include "platform/streams/streamerror.h"

namespace {

// Message for a chosen file that the picture loader gave no picture for; the path is shown with
// the platform's separators.
QString Unreadable(const QString& path)
{
  return QStringLiteral(
             "The picture \"%1\" could not be read: it is missing, too large, or not "
             "a picture Mindorra knows.")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace

TClipartBinder::TClipartBinder(TCommandContext& context) : TCommandBinder(context)
{
  using enum TCommandId;
  // The menu item opens the gallery without a model too, to look after the clips.
  Bind(
      EditInsertClipart, [this] { InsertChosenClipart(); }, rules::Always);
  // Unlike the Edit menu's item, this binding keeps the binder's default rule.
  Bind(InsertClipart, [this] { InsertChosenClipart(); });
  Bind(ModelBackground, [this] { ChooseBackground(); });
}

std::optional<QString> TClipartBinder::ChooseClipart()
{
  TSettingsStore& store = Context().Store();
  const TDataFolders folders = TDataFolders::Current();
  const TClipartGallery::TOptions options{
      .CataloguePath = TClipartGallery::DefaultCataloguePath(folders),
      .Folders = folders,
      .AddShippedClips = !store.Boolean("Clipart/Shipped Clips Added"),
      .Background = QApplication::palette().color(QPalette::Base)};
  // The gallery lives only for this call, so each use reads the catalogue afresh.
  TClipartGallery gallery(options);
  gallery.Open();
  // A catalogue of the user's own is never joined by the shipped clips again, even once it
  // has been emptied.
  if (QFileInfo::exists(options.CataloguePath)) store.Write("Clipart/Shipped Clips Added", true);

  TClipartDlg dialog(gallery, Context().Dialogs(), &Context().Window());
  dialog.SetCollectionRoot(TClipCollection::Find());
  dialog.exec();
  // The catalogue is written only when the dialog changed it. The setting is written only after
  // Save returns. A save error is reported instead of thrown on, so a chosen file is still
  // returned.
  if (gallery.Modified()) {
    try {
      gallery.Save();
      store.Write("Clipart/Shipped Clips Added", true);
    } catch (const EStreamError& error) {
      Context().ReportError(error.Message());
    }
  }
  // The dialog sets its result only through OK or Browse.
  return dialog.Result();
}

void TClipartBinder::InsertChosenClipart()
{
  const std::optional<QString> path = ChooseClipart();
  if (!path) return;
  // The model is looked up only after the gallery closes. This lets the Edit menu's item open the
  // gallery for looking after clips even with no model open.
  TModelForm* form = Context().ActiveModel();
  if (!form) return Context().ReportError();
  const std::optional<TPicture> picture = TPictureLoader::FromFile(*path);
  if (!picture) return Context().ReportError(Unreadable(*path));
  form->EndOperation();
  form->Document().InsertClipart(*picture);
  Context().UpdateControls();
}

void TClipartBinder::ChooseBackground()
{
  // A background needs a model, so its absence is reported before the gallery opens. The model is
  // looked up again after the modal gallery closes.
  if (!Context().ActiveModel()) return Context().ReportError();
  const std::optional<QString> path = ChooseClipart();
  if (!path) return;
  TModelForm* form = Context().ActiveModel();
  if (!form) return Context().ReportError();
  const std::optional<TPicture> picture = TPictureLoader::FromFile(*path);
  if (!picture) return Context().ReportError(Unreadable(*path));
  form->EndOperation();
  form->Document().SetBackground(*picture);
  // Only the background path calls Repaint on the form; the insert path ends with UpdateControls
  // alone.
  form->Repaint();
  Context().UpdateControls();
}
