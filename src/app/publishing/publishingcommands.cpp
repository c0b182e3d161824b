/*
 * Implements the publishing commands and the program's default answers to IPublishingQuestions.
 * Each command asks all its questions first, and a cancel ends it before anything is written. The
 * work then runs under TBusy, which holds the wait cursor and reports progress through the
 * document's observer until it goes out of scope. ExportHtml and SaveTextReport throw
 * ESaveCancelled or EStreamError for their caller to handle. SaveAsHtml, TextReport and
 * PublishSite report their outcomes themselves.
 */
#include "app/publishing/publishingcommands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/dialogs/dialogservice.h"
#include "app/files/savebyextension.h"
#include "app/publishing/generatereportdialog.h"
#include "app/publishing/htmloptionsdialog.h"
#include "app/publishing/textreportform.h"
#include "document/documentobserver.h"
#include "document/modeldocument.h"
#include "io/publishing/htmlexport.h"
#include "io/publishing/sitepublisher.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

namespace {

// The busy cursor and the status bar's progress for the time of a piece of work.
class TBusy {
 public:
  // Progress(0) shows the caption at once, before any work is reported. The observer may be null,
  // and each use checks for that.
  TBusy(TModelDocument& document, const QString& caption)
      : observer_(document.Observer()), caption_(caption)
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Progress(0);
  }
  // Because this runs during stack unwinding too, the cursor is restored and progress ended even
  // when the work throws.
  ~TBusy()
  {
    if (observer_) observer_->EndProgress();
    QApplication::restoreOverrideCursor();
  }
  void Progress(int percent) const
  {
    if (observer_) observer_->ShowProgress(percent, caption_);
  }

 private:
  IDocumentObserver* observer_;
  QString caption_;
};

}  // namespace

std::optional<TListingOrder> TPublishingDialogs::HtmlOrder(QWidget* parent)
{
  THtmlOptionsDialog dialog(parent);
  // Any result other than Accepted, such as closing the window, counts as cancelled.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Order();
}

std::optional<TReportOptions> TPublishingDialogs::ReportOptions(QWidget* parent,
                                                                bool selectionExists,
                                                                bool wholeModelOnly, int pageCount)
{
  TGenerateReportDialog dialog(selectionExists, wholeModelOnly, parent);
  // The page count is set before exec, so the range message and the OK state are right when the
  // dialog first appears.
  dialog.SetPageCount(pageCount);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

std::optional<QSize> TPublishingDialogs::PictureSize(QWidget* parent, TModelDocument& document)
{
  // An injected question takes priority. Without one, no dialog is shown and the size comes from
  // THtmlExport for an empty requested QSize.
  if (pictureSize_) return pictureSize_(parent, document);
  return THtmlExport::BoundedPictureSize(document, QSize());
}

void TPublishingDialogs::ShowReport(TTextReportForm& form)
{
  form.exec();
}

QString TPublishingCommands::InitialFolder(const TModelDocument& document) const
{
  // Unnamed models start in the home folder; named ones start in the model's own folder.
  return document.Named ? QFileInfo(document.FileName).absolutePath() : QDir::homePath();
}

bool TPublishingCommands::ExportHtml(TModelDocument& document, const QString& path)
{
  // Both questions come before any check or write. A cancel at either becomes ESaveCancelled.
  const std::optional<TListingOrder> order = questions_.HtmlOrder(parent_);
  if (!order) throw ESaveCancelled();
  const std::optional<QSize> size = questions_.PictureSize(parent_, document);
  if (!size) throw ESaveCancelled();
  const QFileInfo info(path);
  // completeBaseName keeps everything but the last suffix, so "/out/site.v2.html" gets the picture
  // "/out/site.v2.jpg".
  const QString picture = info.dir().filePath(info.completeBaseName() + QStringLiteral(".jpg"));
  // The picture's name was not chosen by the user: a file of that name is not replaced unasked,
  // unless it sits beside the page being replaced (an earlier export's picture).
  if (QFileInfo::exists(picture) && !QFileInfo::exists(path) &&
      dialogs_.Ask(TBoxKind::Warning, QStringLiteral("Save as HTML"),
                   QStringLiteral("The picture \"%1\" already exists.\rDo you want to replace it?")
                       .arg(QFileInfo(picture).fileName()),
                   TButtons::YesNo) != TAnswer::Yes)
    throw ESaveCancelled();
  // The busy state begins only after the dialogs, so they are never shown under the wait cursor.
  const TBusy busy(document, QStringLiteral("Generating HTML File..."));
  THtmlPageStyle style;
  style.Order = *order;
  THtmlExport::ExportHtml(document, path, *size, style,
                          [&busy](int percent) { busy.Progress(percent); });
  // The result is always true. Failures arrive as exceptions from THtmlExport.
  return true;
}

void TPublishingCommands::SaveAsHtml(TModelDocument& document)
{
  TFileRequest request;
  request.Title = QStringLiteral("Save as HTML");
  request.Folder = InitialFolder(document);
  request.Filter = QStringLiteral("HTML (*.html, *.htm)|*.html;*.htm");
  // "plan.mdl" suggests "plan.htm".
  request.FileName = QFileInfo(document.FileName).completeBaseName() + QStringLiteral(".htm");
  request.DefaultSuffix = QStringLiteral("htm");
  const std::optional<QString> path = dialogs_.SaveFile(request);
  if (!path) return;
  try {
    // A cancel ends the command silently, and a stream error is shown once.
    ExportHtml(document, *path);
  } catch (const ESaveCancelled&) {
  } catch (const EStreamError& error) {
    dialogs_.ReportError(error.Message());
  }
}

void TPublishingCommands::TextReport(TModelDocument& document)
{
  // The full dialog: "Selected" is offered when anything is selected, and the range is not limited
  // to the whole model.
  const std::optional<TReportOptions> options =
      questions_.ReportOptions(parent_, document.SelectedCount() > 0, false, document.PageCount());
  if (!options) return;
  // The problem check runs before any generation. A non-empty text is shown, and no report is
  // made.
  if (const QString problem = TTextReport::Problem(document, *options); !problem.isEmpty()) {
    dialogs_.ReportError(problem);
    return;
  }
  QByteArray rtf;
  {
    const TBusy busy(document, QStringLiteral("Generating Text Report..."));
    rtf = TTextReport::ReportRtf(document, *options,
                                 [&busy](int percent) { busy.Progress(percent); });
  }
  TTextReportForm form(dialogs_, parent_);
  form.LoadReport(rtf);
  questions_.ShowReport(form);
}

bool TPublishingCommands::SaveTextReport(TModelDocument& document, const QString& path)
{
  // The save form: "Selected" is never offered, and only the whole model can be chosen.
  const std::optional<TReportOptions> options =
      questions_.ReportOptions(parent_, false, true, document.PageCount());
  if (!options) throw ESaveCancelled();
  const TBusy busy(document, QStringLiteral("Generating Text Report..."));
  const QByteArray rtf = TTextReport::ReportRtf(document, *options);
  // Only a ".rtf" ending, in any case, keeps RTF. "Report.RTF" stays RTF, while "report.txt" and
  // any other name get plain text.
  const bool text = !path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive);
  TWholeFile::WriteAtomically(path, text ? TTextReport::PlainTextBytes(rtf) : rtf);
  return true;
}

void TPublishingCommands::PublishSite(TModelDocument& document)
{
  // The site is made from the files on disk, so the model must have been saved.
  if (!document.Named || document.Modified) {
    dialogs_.Message(TBoxKind::Information, QStringLiteral("Publish Web Site"),
                     QStringLiteral("Please save the model first: the site is made from the "
                                    "saved models."));
    return;
  }
  const std::optional<QString> folder =
      dialogs_.ChooseFolder(QStringLiteral("Publish Web Site"), InitialFolder(document));
  // Cancelling the folder choice ends the command.
  if (!folder) return;
  // Pages and pictures replace files of the same names: a folder in use is not filled unasked.
  if (!QDir(*folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                             QDir::System) &&
      dialogs_.Ask(TBoxKind::Warning, QStringLiteral("Publish Web Site"),
                   QStringLiteral("The folder \"%1\" already holds files.\rPages and pictures "
                                  "of the same names will be replaced.\rPublish into it?")
                       .arg(QDir::toNativeSeparators(*folder)),
                   TButtons::YesNo) != TAnswer::Yes)
    return;
  try {
    const TBusy busy(document, QStringLiteral("Generating HTML File..."));
    // Publishes from the model's file name on disk, not from the open document.
    const TSiteResult result = TSitePublisher::Publish(document.FileName, *folder);
    // For example, "3 page(s) written.  Start at "C:\site\index.html"." in native separators.
    QString text = QStringLiteral("%1 page(s) written.  Start at \"%2\".")
                       .arg(result.Pages.size())
                       .arg(QDir::toNativeSeparators(result.IndexPath));
    // Each problem goes on its own line, and any problem turns the closing box into a warning.
    if (!result.Problems.isEmpty())
      text += QStringLiteral("\r\rNot published:\r") + result.Problems.join(QLatin1Char('\r'));
    dialogs_.Message(result.Problems.isEmpty() ? TBoxKind::Information : TBoxKind::Warning,
                     QStringLiteral("Publish Web Site"), text);
  } catch (const EStreamError& error) {
    dialogs_.ReportError(error.Message());
  }
}
