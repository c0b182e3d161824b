/*
 * Connects the publishing commands to the command framework. The constructor makes the
 * picture-size question open the dialog service's image-size dialog and creates the commands
 * object through SetPublishingQuestions. It then binds the HTML and text-report menu commands and
 * registers writers for Save As under ".htm", ".html" and ".txt". Every binding reaches the
 * commands through publishing_ at call time, so replacing the questions later takes effect for all
 * of them.
 */
#include "app/publishing/publishingbinder.h"

#include <QMainWindow>

#include "app/dialogs/dialogservice.h"
#include "app/files/savebyextension.h"
#include "app/modelform.h"
#include "app/shell/modelwindows.h"
#include "platform/streams/streamerror.h"

TPublishingBinder::TPublishingBinder(TCommandContext& context) : TCommandBinder(context)
{
  // The lambda ignores the parent and the document, and asks the dialog service for a size.
  questions_.SetPictureSizeQuestion(
      [&context](QWidget*, TModelDocument&) { return context.Dialogs().ImageSize(); });
  SetPublishingQuestions(questions_);
  for (TCommandId id : {TCommandId::FileSaveHtml, TCommandId::SaveAsHtml})
    Bind(id, OnModel([this](TModelForm& form) {
           form.EndOperation();
           publishing_->SaveAsHtml(form.Document());
         }));
  Bind(TCommandId::FileTextReport, OnModel([this](TModelForm& form) {
         form.EndOperation();
         publishing_->TextReport(form.Document());
       }));
  // Save As by extension: the writers report their own failures, so a failure here only
  // keeps Save As from claiming the file was written.
  TSaveByExtension& saver = context.Windows().Saver();
  // One writer serves both HTML extensions. A false result becomes an EStreamError, so Save As
  // never reports the file as written.
  const auto html = [this](TModelForm& form, const QString& path) {
    if (!publishing_->ExportHtml(form.Document(), path))
      throw EStreamError(QStringLiteral("The page was not written."));
  };
  saver.SetExporter(QStringLiteral("htm"), html);
  saver.SetExporter(QStringLiteral("html"), html);
  saver.SetExporter(QStringLiteral("txt"), [this](TModelForm& form, const QString& path) {
    if (!publishing_->SaveTextReport(form.Document(), path))
      throw EStreamError(QStringLiteral("The report was not written."));
  });
}

TPublishingBinder::~TPublishingBinder() = default;

void TPublishingBinder::SetPublishingQuestions(IPublishingQuestions& questions)
{
  // The previous commands object is replaced. The bindings capture this rather than the object, so
  // they use the new one. questions is held by reference and must outlive publishing_.
  publishing_ =
      std::make_unique<TPublishingCommands>(&Context().Window(), Context().Dialogs(), questions);
}
