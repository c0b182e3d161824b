/*
 * Binds the idea commands to the window's command context and turns each into work on the active
 * model. Brainstorm runs a modal window whose callback adds a hexagon for each text it hands back,
 * opening a new model first when none is open. The thought window and the thought button each draw
 * from a TQuotes built afresh by OpenQuotes, so the pool file on disk is what carries state from
 * one call to the next. Before every hexagon is added, the open operation is ended and taken
 * places are skipped. The controls are refreshed afterwards.
 */
#include "app/ideas/ideasbinder.h"

#include <QMainWindow>
#include <QRandomGenerator>

#include "app/ideas/brainstormwindow.h"
#include "app/ideas/quoteform.h"
#include "app/ideas/quotes.h"
#include "app/mainform.h"
#include "app/modelform.h"
#include "app/settings/settingsstore.h"
#include "document/modeldocument.h"
#include "platform/datafolders.h"
#include "platform/streams/streamerror.h"

namespace {

// The pool is written into the user's folder, which is made on first use.
TQuotes OpenQuotes()
{
  // If the folder cannot be made, the error is swallowed here. The pool still loads, or is
  // refilled from the collection, and SavePool keeps the write failure, which the thought window
  // then shows.
  try {
    TDataFolders::Current().PrepareUserFolder();
  } catch (const EStreamError&) {
    // Saving the pool says why.
  }
  TQuotes quotes(TIdeasBinder::CollectionPath(), TIdeasBinder::PoolPath());
  quotes.Load();
  return quotes;
}

}  // namespace

TIdeasBinder::TIdeasBinder(TCommandContext& context) : TCommandBinder(context)
{
  using enum TCommandId;
  // The menu item stays enabled without a model: the first line typed then opens one.
  Bind(
      CogiBrainstorm, [this] { Brainstorm(); }, rules::Always);
  Bind(BrainstormButton, [this] { Brainstorm(); });
  // The thought window also opens with no model. Its Create Cogi button then stays disabled for
  // the whole visit.
  Bind(
      ObliqueThought, [this] { ShowObliqueThought(true); }, rules::Always);
  Bind(ThoughtCogi, [this] { CreateThoughtCogi(); });
  // Only a TMainForm gets the start-up hook. It passes false, so at start the window shows only
  // when the stored choice asks for it.
  if (auto* main = qobject_cast<TMainForm*>(&context.Window()))
    main->SetThoughtHook([this] { ShowObliqueThought(false); });
}

QString TIdeasBinder::CollectionPath()
{
  return TDataFolders::Current().ShippedFile(QStringLiteral("thoughts/Quotes.txt"));
}

QString TIdeasBinder::PoolPath()
{
  return TDataFolders::Current().UserFolder() + QStringLiteral("/ShortQuotes.txt");
}

void TIdeasBinder::Brainstorm()
{
  // Ending the operation first closes any open tool and text editor and records their edits,
  // before the brainstormed hexagons arrive.
  if (TModelForm* form = Context().ActiveModel()) form->EndOperation();
  // exec blocks until the window closes. The bool that AddBrainstormCogi returns tells the window
  // whether the hexagon was made.
  TBrainstormWindow window([this](const QString& text) { return AddBrainstormCogi(text); },
                           &Context().Window());
  window.exec();
  Context().UpdateControls();
}

bool TIdeasBinder::AddBrainstormCogi(const QString& text)
{
  // With no model, the first text runs FileNew. If that still leaves no active model, the error is
  // reported and false is returned.
  if (!Context().ActiveModel()) Commands().Run(TCommandId::FileNew);
  TModelForm* form = Context().ActiveModel();
  if (!form) {
    Context().ReportError();
    return false;
  }
  form->Document().SkipTakenInsertionPlaces();
  form->Document().AddBrainstormCogi(text);
  Context().UpdateControls();
  return true;
}

void TIdeasBinder::ShowObliqueThought(bool onRequest)
{
  // The pool on disk, not this object, remembers which thoughts were already shown.
  TQuotes quotes = OpenQuotes();
  // Whether a model is open is judged once, here, and decides whether Create Cogi can ever be
  // enabled.
  TQuoteForm form(quotes, Context().ActiveModel() != nullptr, &Context().Window());
  form.SetCreateCogi([this](const QString& text, const QString& author) {
    TModelForm* model = Context().ActiveModel();
    if (!model) return Context().ReportError();
    model->EndOperation();
    model->Document().SkipTakenInsertionPlaces();
    model->Document().AddThoughtCogi(text, author);
    Context().UpdateControls();
  });
  TSettingsStore& store = Context().Store();
  // The box starts at the stored choice and is written back whether or not the window was shown. A
  // start-up call that does not show the window rewrites the same value.
  form.SetShowOnStartup(store.Boolean("Quotes/Show on Startup"));
  if (onRequest || form.ShowOnStartup()) form.exec();
  store.Write("Quotes/Show on Startup", form.ShowOnStartup());
}

void TIdeasBinder::CreateThoughtCogi()
{
  TModelForm* model = Context().ActiveModel();
  if (!model) return Context().ReportError();
  // As a thought window would, without showing it: the row starts afresh at the top left.
  TModelDocument::InsertionPoint = {-1.0, -1.0};
  TQuotes quotes = OpenQuotes();
  // Take removes the picked line and rewrites the pool before the checks below. A thought refused
  // here is therefore not offered again until the pool is refilled.
  const TQuotes::TThought thought =
      quotes.Take([](int count) { return QRandomGenerator::global()->bounded(count); });
  // Found is false only when the collection gave nothing, in which case Text holds the no-quotes
  // message. A line without "=" gives an empty thought.
  if (!thought.Found || thought.Text.trimmed().isEmpty()) return Context().ReportError();
  model->EndOperation();
  model->Document().SkipTakenInsertionPlaces();
  model->Document().AddThoughtCogi(thought.Text, thought.Author);
  Context().UpdateControls();
}
