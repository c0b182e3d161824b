/*
 * Ties the find bar to the window's commands and models. Search builds a TWebSearchRequest from
 * the bar and the open model windows, and hands it to a TFindRun whose signals feed the bar.
 * Choose turns a result row back into a window and a selected object. searched_ is the state
 * shared between these steps: Request fills it with each searched document's Id and window, and
 * FormFor reads it, so a result leads back to its window for as long as that window stays open.
 * Step, FindNext and FindPrevious all end in Choose.
 */
#include "app/find/findbinder.h"

#include <QFileInfo>
#include <QTreeView>

#include "app/find/findbar.h"
#include "app/find/findresults.h"
#include "app/find/findrun.h"
#include "app/find/foundobjectview.h"
#include "app/modelform.h"
#include "app/settings/preferences.h"
#include "app/shell/modelwindows.h"
#include "document/modeldocument.h"
#include "io/linkpaths.h"

namespace {

// A saved document is named by its file name without the folder; an unsaved one by its window's
// caption.
QString NameOf(const TModelForm& form)
{
  const TModelDocument& document = form.Document();
  return document.Named ? QFileInfo(document.FileName).fileName() : form.Caption();
}

}  // namespace

TFindBinder::TFindBinder(TCommandContext& context) : TCommandBinder(context)
{
  bar_ = new TFindBar;
  context.PlaceAboveModels(bar_);
  connect(bar_, &TFindBar::SearchRequested, this, &TFindBinder::Search);
  connect(bar_, &TFindBar::CancelRequested, this, &TFindBinder::Cancel);
  // Chosen from the list, the list keeps the keys, so that the next is a key press away.
  connect(bar_, &TFindBar::ResultChosen, this, [this](int row) {
    // Focus moves to the list only when the choice worked, so a failed choice leaves focus where
    // it was.
    if (Choose(row)) bar_->ResultsView().setFocus(Qt::OtherFocusReason);
  });
  connect(bar_, &TFindBar::StepRequested, this, &TFindBinder::Step);
  connect(bar_, &TFindBar::Closing, this, [this] {
    // Closing the bar hands focus back to the active model, when there is one.
    if (TModelForm* form = Context().ActiveModel()) form->setFocus(Qt::OtherFocusReason);
  });

  using enum TCommandId;
  Bind(EditFind, [this] { bar_->Open(); });
  // Both stepping commands are enabled only while the bar holds at least one result; the rest of
  // their state comes from rules::WithModel.
  const auto withResults = [this](const TCommandState& state) {
    TControlState control = rules::WithModel(state);
    control.Enabled = bar_->ResultCount() > 0;
    return control;
  };
  Bind(
      FindNext, [this] { Step(1); }, withResults);
  Bind(
      FindPrevious, [this] { Step(-1); }, withResults);
}

TFindBinder::~TFindBinder()
{
  // The search stops before the bar it reports to goes.
  run_.reset();
}

bool TFindBinder::Searching() const
{
  // False when no run was ever made, and false again once the run has delivered its summary.
  return run_ && run_->Running();
}

void TFindBinder::Cancel()
{
  // Without a run this does nothing; with one, Finished still follows with the summary so far.
  if (run_) run_->Cancel();
}

TWebSearchRequest TFindBinder::Request(TFindScope scope) const
{
  TWebSearchRequest request;
  request.Options = bar_->Options();
  request.MaxMatches = kMaxMatches;
  // Gateways are followed only in the Web scope.
  request.FollowLinks = scope == TFindScope::Web;
  // searched_ is rebuilt for every request, so that it holds only the windows this search looked
  // at.
  searched_.clear();
  TModelForm* active = Context().ActiveModel();
  QList<TModelForm*> forms = Context().Windows().Models();
  // The active model comes first.
  if (active) {
    forms.removeOne(active);
    forms.prepend(active);
  }
  // The preferred model folder goes to TLinkPaths::BaseFolder, which gives each document the
  // folder its links start from.
  const QString modelFolder = Context().Preferences().Text("Model Folder");
  for (TModelForm* form : forms) {
    const TModelDocument& document = form->Document();
    TModelTexts texts = TModelTexts::FromDocument(document, NameOf(*form),
                                                  TLinkPaths::BaseFolder(document, modelFolder));
    searched_.insert(texts.Id, form);
    // With windows A (active), B and C: OpenModels makes A, B and C roots; Web makes A the root
    // and puts B and C in Open; any other scope searches A alone. All three still go into
    // searched_.
    const bool root = scope == TFindScope::OpenModels || form == active;
    if (root)
      request.Roots.push_back(
          {texts.Path, texts.Path.isEmpty() ? texts.Name : texts.Path, std::move(texts)});
    else if (scope == TFindScope::Web)
      request.Open.push_back(std::move(texts));
  }
  return request;
}

void TFindBinder::Search()
{
  // Destroying the old run cancels and joins its thread. Queued deliveries die with it, so no
  // result of the earlier search reaches the bar once the new one begins.
  run_.reset();
  const TFindScope scope = bar_->Scope();
  // Text that is blank or only whitespace clears the bar and starts nothing.
  if (bar_->Options().Text.trimmed().isEmpty()) return bar_->Reset();
  // With no active model there is nothing to search; the error is reported without a message.
  if (!Context().ActiveModel()) return Context().ReportError();
  bar_->Begin(scope);
  run_ = std::make_unique<TFindRun>(Request(scope));
  // The signals are connected before Start, so the first batch has somewhere to go.
  connect(run_.get(), &TFindRun::Found, bar_, &TFindBar::AddMatches);
  connect(run_.get(), &TFindRun::Progress, bar_, &TFindBar::ShowProgress);
  connect(run_.get(), &TFindRun::Unreadable, bar_, &TFindBar::AddUnreadable);
  connect(run_.get(), &TFindRun::Finished, this, [this](const TWebSearchSummary& summary) {
    bar_->End(summary);
    Context().UpdateControls();
  });
  // Controls are refreshed on every batch, so F3 is enabled as soon as the first match arrives.
  connect(run_.get(), &TFindRun::Found, this, [this] { Context().UpdateControls(); });
  run_->Start();
}

TModelForm* TFindBinder::FormFor(const TFindMatch& match) const
{
  // The window searched, while it is open; else a window showing the file; else the file.
  if (TModelForm* form = searched_.value(match.ModelId); form) return form;
  // An unsaved model whose window has closed has no file to reopen.
  if (match.ModelPath.isEmpty()) return nullptr;
  for (TModelForm* form : Context().Windows().Models())
    if (form->Document().Named && TLinkPaths::SameFile(form->Document().FileName, match.ModelPath))
      return form;
  return nullptr;
}

bool TFindBinder::Choose(int row)
{
  // A row outside the list fails quietly.
  if (row < 0 || row >= bar_->ResultCount()) return false;
  bar_->SetCurrentRow(row);
  const TFindMatch match = bar_->Results().MatchAt(row);
  TModelForm* open = FormFor(match);
  // No window is left and there is no file to open, so the match cannot be reached.
  if (!open && match.ModelPath.isEmpty()) {
    Context().ReportError(QStringLiteral("%1 has been closed.").arg(match.ModelName));
    return false;
  }
  // The opening says itself why a file could not be opened.
  TModelForm* form = Context().ShowLinkedModel(open, match.ModelPath);
  if (!form) return false;
  TModelDocument& document = form->Document();
  CGPObject* object = nullptr;
  // The object is found by Serial, while the user is told match.Number; with duplicate serials the
  // last one wins.
  for (CGPObject* candidate : document.Objects)
    if (candidate->Serial == match.Serial) object = candidate;
  if (!object) {
    Context().ReportError(
        QStringLiteral("Object %1 is no longer in %2.").arg(match.Number).arg(match.ModelName));
    return false;
  }
  // Any operation still in progress in the window is ended before its selection is replaced.
  form->EndOperation();
  TFoundObjectView::Show(document, *object);
  form->Repaint();
  Context().UpdateControls();
  return true;
}

void TFindBinder::Step(int direction)
{
  // F3 with the bar closed opens the bar again.
  if (bar_->isHidden()) bar_->show();
  const int row = bar_->StepFrom(direction);
  // StepFrom gives a negative row when there is no result to move to.
  if (row < 0) return Context().ReportError();
  Choose(row);
}
