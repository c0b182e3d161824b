/*
 * Sets gateway links and keeps them valid when the models they lead to are saved or closed. The
 * commands that change a link end the window's running operation, ask through the context's
 * dialogs where needed, set the link on every selected gateway, and record one undo step through
 * Record, which also marks the document changed. A gateway may lead to a path or straight to an
 * open document (LinkedModel); DetachGatewaysFrom and ModelSaveEnded turn the latter into file
 * paths. ModelSaving and ModelSaveEnded form a pair around one save: the first rewrites links for
 * the new folder and remembers the old ones, the second puts them back on failure or takes a new
 * undo baseline on success.
 */
#include "app/navigation/linkcommands.h"

#include <QFileInfo>
#include <algorithm>

#include "app/commands/commandcontext.h"
#include "app/dialogs/dialogservice.h"
#include "app/modelform.h"
#include "app/navigation/navigator.h"
#include "app/navigation/typedlinks.h"
#include "app/shell/modelwindows.h"
#include "document/modeldocument.h"
#include "io/linkpaths.h"
#include "io/undorecorder.h"
#include "model/layers/gateway.h"
#include "platform/streams/streamerror.h"

namespace {

// Gateways come back in the order of the document's object list.
std::vector<TGateway*> SelectedGateways(const TModelDocument& document)
{
  std::vector<TGateway*> gateways;
  for (CGPObject* object : document.Objects)
    if (object->Selected)
      if (auto* gateway = dynamic_cast<TGateway*>(object)) gateways.push_back(gateway);
  return gateways;
}

std::vector<TGateway*> Gateways(const TModelDocument& document)
{
  std::vector<TGateway*> gateways;
  for (CGPObject* object : document.Objects)
    if (auto* gateway = dynamic_cast<TGateway*>(object)) gateways.push_back(gateway);
  return gateways;
}

// Setting ChangePending makes a later close of this model ask first; the undo step carries the
// given caption.
void Record(TModelForm& form, const QString& caption)
{
  form.Document().ChangePending = true;
  form.Document().RecordUndo(caption);
  form.Repaint();
}

}  // namespace

// The same entries as Browse in Insert Hyperlink, without HTML.
const QString TLinkCommands::kLinkFilter = QStringLiteral(
    "Mindorra Model (*.mdl)|*.mdl|Programs|*.sh;*.py;*.desktop;*.AppImage|All files (*.*)|*.*");

TLinkCommands::TLinkCommands(TCommandContext& context, TNavigator& navigator)
    : context_(context), navigator_(navigator)
{
}

bool TLinkCommands::LinkSelected(TModelForm& form, const QString& link, const QString& caption)
{
  const std::vector<TGateway*> gateways = SelectedGateways(form.Document());
  if (gateways.empty()) return false;
  for (TGateway* gateway : gateways)
    gateway->SetLink(link, nullptr);
  Record(form, caption);
  return true;
}

void TLinkCommands::LinkGateway(TModelForm& form)
{
  // Without a gateway selected the command does nothing, not even beep.
  if (SelectedGateways(form.Document()).empty()) return;
  // The running operation is ended and recorded before the dialog opens, so the link change
  // becomes an undo step of its own.
  form.EndOperation();
  TFileRequest request;
  request.Title = QStringLiteral("Link Gateway");
  // An unnamed model has no folder, so the dialog opens wherever it chooses.
  if (form.Document().Named) request.Folder = QFileInfo(form.Document().FileName).absolutePath();
  request.Filter = kLinkFilter;
  request.PreviewModels = true;
  const std::optional<TFileChoice> choice = context_.Dialogs().OpenFiles(request);
  // Cancel or an empty choice changes nothing; with several files chosen only the first is used.
  if (!choice || choice->Files.isEmpty()) return;
  LinkSelected(form, TLinkPaths::Stored(choice->Files.front(), navigator_.BaseFolder(form)),
               QStringLiteral("Link Cogi"));
}

void TLinkCommands::LinkToNewModel(TModelForm& form)
{
  // Gateways are found again by serial after the new window exists, rather than held as pointers
  // across CreateModelWindow.
  std::vector<std::int32_t> serials;
  for (const TGateway* gateway : SelectedGateways(form.Document()))
    serials.push_back(gateway->Serial);
  if (serials.empty()) return context_.ReportError();
  form.EndOperation();
  // The guard turns null if the form is destroyed while the new window is made; nothing is linked
  // then.
  const QPointer<TModelForm> previous(&form);
  TModelForm* created = context_.Windows().CreateModelWindow(&form);
  if (!created || !previous) return context_.UpdateControls();
  for (CGPObject* object : previous->Document().Objects)
    if (auto* gateway = dynamic_cast<TGateway*>(object))
      if (std::find(serials.begin(), serials.end(), gateway->Serial) != serials.end())
        gateway->SetLink(QString(), &created->Document());
  Record(*previous, QStringLiteral("Link Cogi"));
  context_.UpdateControls();
}

void TLinkCommands::LinkToWeb(TModelForm& form)
{
  // Unlike Link Gateway, no selected gateway is reported as an error.
  if (SelectedGateways(form.Document()).empty()) return context_.ReportError();
  form.EndOperation();
  const TTypedLinks typed;
  const std::optional<QString> text = context_.Dialogs().Hyperlink(typed.Load());
  if (!text) return;
  // Text that Clean empties changes nothing and is not stored in the typed list.
  QString link = TTypedLinks::Clean(*text);
  if (link.isEmpty()) return;
  // A file chosen with Browse is written as Link Gateway writes it.
  if (!TLinkPaths::IsAddress(link) && QFileInfo(link).isAbsolute() && QFileInfo::exists(link))
    link = TLinkPaths::Stored(link, navigator_.BaseFolder(form));
  LinkSelected(form, link, QStringLiteral("Link Cogi"));
  try {
    // The list keeps the text as typed, not the cleaned or rewritten link.
    typed.Add(*text);
  } catch (const EStreamError& error) {
    // The link is made; only the list for next time could not be written.
    context_.ReportError(error.Message());
  }
}

void TLinkCommands::RemoveLink(TModelForm& form)
{
  form.EndOperation();
  // With no gateway selected no undo step is recorded, though the operation has already ended.
  LinkSelected(form, QString(), QStringLiteral("Remove Link"));
}

void TLinkCommands::ActivateGateway(TModelForm& form)
{
  // The object under the model menu comes first; if it is no gateway, the first selected gateway
  // is used.
  auto* gateway = dynamic_cast<TGateway*>(form.Document().ContextObject);
  if (!gateway) gateway = form.Document().FirstSelectedOf<TGateway>();
  // A gateway without a link is reported as an error and not followed.
  if (!gateway || !gateway->HasGateway()) return context_.ReportError();
  navigator_.FollowGateway(form, *gateway);
}

// ---- Links that follow the models they lead to ------------------------------------------------

void TLinkCommands::DetachGatewaysFrom(TModelForm& closing)
{
  // Only the address is compared; the closing document is never read or changed here.
  const TModelDocument* document = &closing.Document();
  for (TModelForm* form : context_.Windows().Models()) {
    if (form == &closing) continue;
    bool relinked = false;
    bool cleared = false;
    for (TGateway* gateway : Gateways(form->Document())) {
      if (gateway->LinkedModel != document) continue;
      // A named model's gateways get a path to its file; those of an unnamed one are cleared, and
      // that window is only repainted, not marked changed.
      if (document->Named) {
        gateway->SetLink(TLinkPaths::Stored(document->FileName, navigator_.BaseFolder(*form)),
                         nullptr);
        relinked = true;
      } else {
        gateway->SetLink(QString(), nullptr);
        cleared = true;
      }
    }
    // The new link exists only in the window: the model's close must ask for it.
    if (relinked)
      Record(*form, QStringLiteral("Link Gateway"));
    else if (cleared)
      form->Repaint();
  }
}

void TLinkCommands::ModelSaving(TModelForm& form, const QString& path)
{
  // State left over from an earlier save is cleared before this one starts.
  rewritten_ = nullptr;
  previousLinks_.clear();
  const QString oldBase = navigator_.BaseFolder(form);
  const QString newBase = QFileInfo(path).absolutePath();
  for (TGateway* gateway : Gateways(form.Document())) {
    // Links that Moved leaves unchanged are skipped and not remembered, so only rewritten links
    // are put back.
    const QString moved = TLinkPaths::Moved(gateway->Link, oldBase, newBase);
    if (moved == gateway->Link) continue;
    previousLinks_.emplace_back(gateway->Serial, gateway->Link);
    gateway->SetLink(moved, nullptr);
  }
  // rewritten_ stays null when no link changed, and ModelSaveEnded then restores nothing.
  if (!previousLinks_.empty()) rewritten_ = &form;
}

void TLinkCommands::ModelSaveEnded(TModelForm& form, bool saved)
{
  // The guard is null if the form was destroyed since ModelSaving, so nothing is restored into a
  // window that is gone.
  if (rewritten_ == &form) {
    if (!saved) {
      // The model stays where it was: so do its links.
      for (const auto& [serial, link] : previousLinks_)
        for (TGateway* gateway : Gateways(form.Document()))
          if (gateway->Serial == serial) gateway->SetLink(link, nullptr);
    } else {
      // Undoing a later change must not bring back links written for the old folder.
      TUndoRecorder::TakeBaseline(form.Document());
    }
    // Cleared on either outcome, so the next save starts from nothing.
    rewritten_ = nullptr;
    previousLinks_.clear();
  }
  // After a failed save no gateway anywhere is relinked.
  if (!saved) return;
  // Gateways made by Link to New Model now lead to the file.
  const TModelDocument* document = &form.Document();
  // Every open window is checked, the saved one included.
  for (TModelForm* other : context_.Windows().Models()) {
    bool relinked = false;
    for (TGateway* gateway : Gateways(other->Document())) {
      if (gateway->LinkedModel != document) continue;
      gateway->SetLink(TLinkPaths::Stored(document->FileName, navigator_.BaseFolder(*other)),
                       nullptr);
      relinked = true;
    }
    // Each window whose gateways changed gets its own undo step and is marked changed.
    if (relinked) Record(*other, QStringLiteral("Link Gateway"));
  }
}
