/*
 * Routes a save by the target's lower-cased extension. Model names go to the given model writer,
 * picture names ask for a size first, and other export names go to a registered exporter or to the
 * model file writer. Exceptions become outcomes: a cancel says nothing and a stream error is
 * reported once.
 */
#include "app/files/savebyextension.h"

#include <QFileInfo>
#include <optional>

#include "app/dialogs/dialogservice.h"
#include "app/modelform.h"
#include "app/shell/filefilters.h"
#include "io/modelfile.h"
#include "platform/streams/streamerror.h"

void TSaveByExtension::SetExporter(const QString& extension, TExporter exporter)
{
  // Keys are lower-cased here and in Save, so "HTML" and "html" name the same writer.
  exporters_.insert(extension.toLower(), std::move(exporter));
}

bool TSaveByExtension::IsPictureName(const QString& path)
{
  const QString extension = QFileInfo(path).suffix().toLower();
  return extension == QLatin1String("bmp") || extension == QLatin1String("jpg") ||
         extension == QLatin1String("jpeg");
}

TSaveOutcome TSaveByExtension::Save(TModelForm& form, const QString& path,
                                    const TModelWriter& writeModel)
{
  const QString extension = QFileInfo(path).suffix().toLower();
  if (!filefilters::IsExportName(path))
    return writeModel(form, path) ? TSaveOutcome::ModelSaved : TSaveOutcome::Failed;
  if (IsPictureName(path)) return ExportPicture(form, path);
  try {
    auto exporter = exporters_.constFind(extension);
    // For "notes.rtf" with no "rtf" exporter, the "txt" exporter writes the file.
    if (exporter == exporters_.constEnd() && extension == QLatin1String("rtf"))
      exporter = exporters_.constFind(QStringLiteral("txt"));
    if (exporter != exporters_.constEnd())
      (*exporter)(form, path);
    else
      // The model writer refuses the kinds it cannot write, with the reason.
      TModelFile::SaveModelAs(form.Document(), path, QSize());
  } catch (const ESaveCancelled&) {
    return TSaveOutcome::Cancelled;
  } catch (const EStreamError& error) {
    dialogs_.ReportError(error.Message());
    return TSaveOutcome::Failed;
  }
  return TSaveOutcome::Exported;
}

TSaveOutcome TSaveByExtension::ExportPicture(TModelForm& form, const QString& path)
{
  // An empty optional means the size question was cancelled, so nothing is written or reported.
  const std::optional<QSize> size = dialogs_.ImageSize();
  if (!size) return TSaveOutcome::Cancelled;
  try {
    TModelFile::SaveModelAs(form.Document(), path, *size);
  } catch (const EStreamError& error) {
    dialogs_.ReportError(error.Message());
    return TSaveOutcome::Failed;
  }
  return TSaveOutcome::Exported;
}
