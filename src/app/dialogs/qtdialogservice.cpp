/*
 * Carries the dialog service's requests into Qt's dialogs. Each Do method builds a modal dialog
 * parented to parent_, names its controls through TAccessibleNames, runs exec and maps the outcome
 * to the service's own types. It gives none, or No or Cancel, when the user dismisses the dialog.
 * The file requests share PrepareFileDialog, and the open request can add a model preview and a
 * read-only check, which need Qt's own dialog rather than the desktop's. The hyperlink form gets a
 * browse callback that comes back through this same service.
 */
#include "app/dialogs/qtdialogservice.h"

#include "app/files/imagesizedialog.h"
#include "app/navigation/hyperlinkform.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "app/dialogs/accessiblenames.h"
#include "io/pictures/modelthumbnail.h"

namespace {

QMessageBox::Icon IconOf(TBoxKind kind)
{
  switch (kind) {
    case TBoxKind::Information:
      return QMessageBox::Information;
    case TBoxKind::Warning:
      return QMessageBox::Warning;
    case TBoxKind::Error:
      return QMessageBox::Critical;
    case TBoxKind::Question:
      return QMessageBox::Question;
  }
  // Reached only for a value outside the four kinds; the box then shows no icon.
  return QMessageBox::NoIcon;
}

void PrepareFileDialog(QFileDialog& dialog, const TFileRequest& request)
{
  dialog.setWindowTitle(request.Title);
  // Each empty field of the request leaves Qt's own default in place.
  if (!request.Folder.isEmpty()) dialog.setDirectory(request.Folder);
  if (!request.Filter.isEmpty()) dialog.setNameFilter(TQtDialogService::QtFilter(request.Filter));
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  if (!request.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.DefaultSuffix);
}

// The picture a model file keeps in its header, beside the file list.
void AddModelPreview(QFileDialog& dialog)
{
  // Only Qt's own dialog has a grid layout; with the desktop's dialog the cast fails and no
  // preview is added.
  auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
  if (!layout) return;
  auto* preview = new QLabel(&dialog);
  preview->setAccessibleName(QStringLiteral("Preview"));
  preview->setFixedSize(157, 216);
  preview->setAlignment(Qt::AlignCenter);
  // The preview takes a new column at the right, spanning every existing row.
  layout->addWidget(preview, 0, layout->columnCount(), layout->rowCount(), 1);
  // The picture is read again each time the highlighted entry changes; the label is a child of the
  // dialog and goes with it.
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    preview->setPixmap(QPixmap::fromImage(TModelThumbnail::Picture(path, true)));
  });
}

}  // namespace

// The kind of sound is ignored: every request gives the platform's one beep.
void TQtDialogService::Beep(TBeep)
{
  QApplication::beep();
}

QString TQtDialogService::QtFilter(const QString& filter)
{
  // Matches a parenthesised pattern list at the end of a description, so Qt's own list is not
  // shown twice.
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Parts are read as description and pattern pairs; a last part without its pair is dropped, and
  // an empty filter gives an empty result.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    // For "HTML (*.html, *.htm)" this leaves "HTML", and the pair's "*.html;*.htm" becomes "*.html
    // *.htm", giving "HTML (*.html *.htm)".
    description.remove(trailingPatterns);
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(description, patterns.simplified());
  }
  return filters.join(QStringLiteral(";;"));
}

void TQtDialogService::DoMessage(TBoxKind kind, const QString& title, const QString& text)
{
  // A plain message has only an OK button, and the result of exec is not used.
  QMessageBox box(IconOf(kind), title, text, QMessageBox::Ok, parent_);
  TAccessibleNames::NameControls(&box);
  box.exec();
}

TAnswer TQtDialogService::DoAsk(TBoxKind kind, const QString& title, const QString& text,
                                TButtons buttons)
{
  // YesNoDefaultNo differs from YesNo only in making No the default button.
  const bool yesNo = buttons == TButtons::YesNo || buttons == TButtons::YesNoDefaultNo;
  QMessageBox::StandardButtons standard = QMessageBox::Ok;
  if (yesNo) standard = QMessageBox::Yes | QMessageBox::No;
  if (buttons == TButtons::YesNoCancel)
    standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QMessageBox box(IconOf(kind), title, text, standard, parent_);
  // Escape gives Cancel where the box has one, else No for a yes/no box, else OK.
  box.setEscapeButton(buttons == TButtons::YesNoCancel ? QMessageBox::Cancel
                      : yesNo                          ? QMessageBox::No
                                                       : QMessageBox::Ok);
  if (buttons == TButtons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
  TAccessibleNames::NameControls(&box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return TAnswer::Yes;
    case QMessageBox::No:
      return TAnswer::No;
    case QMessageBox::Ok:
      return TAnswer::Ok;
    default:
      // Any other result, such as Cancel, counts as No for a yes/no box and as Cancel otherwise.
      return yesNo ? TAnswer::No : TAnswer::Cancel;
  }
}

std::optional<QString> TQtDialogService::DoInputText(const QString& title, const QString& prompt,
                                                     const QString& preset)
{
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(preset);
  TAccessibleNames::NameControls(&dialog);
  // Cancelling gives none, while OK on an empty box gives an empty string, so callers can tell the
  // two apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<TFileChoice> TQtDialogService::DoOpenFiles(const TFileRequest& request)
{
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.MultipleFiles ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
  // Stays null unless the check box is added, and a null box makes the read-only flag false.
  QCheckBox* readOnly = nullptr;
  if (request.OfferReadOnly || request.PreviewModels) {
    // Our own controls go into Qt's dialog, which the desktop's own cannot take.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.PreviewModels) AddModelPreview(dialog);
    if (auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
        layout && request.OfferReadOnly) {
      readOnly = new QCheckBox(QStringLiteral("Open as &read-only"), &dialog);
      // The check box goes on a new row under everything else, across all columns.
      layout->addWidget(readOnly, layout->rowCount(), 0, 1, -1);
    }
  }
  PrepareFileDialog(dialog, request);
  TAccessibleNames::NameControls(&dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TFileChoice{dialog.selectedFiles(), readOnly && readOnly->isChecked()};
}

std::optional<QString> TQtDialogService::DoSaveFile(const TFileRequest& request)
{
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The option is the inverse of the request: with OverwritePrompt true, Qt asks before replacing
  // a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
  PrepareFileDialog(dialog, request);
  TAccessibleNames::NameControls(&dialog);
  // A save dialog accepted with no selection counts as cancelled; otherwise only the first path is
  // returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<TColorRef> TQtDialogService::DoChooseColour(const QString& title, TColorRef initial)
{
  // Only red, green and blue pass in and out; the colour's alpha is not carried.
  QColorDialog dialog(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), parent_);
  dialog.setWindowTitle(title);
  TAccessibleNames::NameControls(&dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  return MakeColorRef(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<QString> TQtDialogService::DoChooseFolder(const QString& caption,
                                                        const QString& initial)
{
  // The folder picker takes its caption and start folder directly and uses no TFileRequest.
  QFileDialog dialog(parent_, caption, initial);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  TAccessibleNames::NameControls(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QSize> TQtDialogService::DoImageSize()
{
  TImageSizeDialog dialog(parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenSize();
}

std::optional<QString> TQtDialogService::DoHyperlink(const QStringList& known)
{
  // The form's browse button asks through this service's OpenFiles with the link filter, and gets
  // the first chosen file, or none when the dialog is cancelled or returns no files.
  THyperlinkForm form(parent_, known, [this]() -> std::optional<QString> {
    TFileRequest request;
    request.Title = QStringLiteral("Link To File");
    request.Filter = THyperlinkForm::kBrowseFilter;
    const std::optional<TFileChoice> choice = OpenFiles(request);
    if (!choice || choice->Files.isEmpty()) return std::nullopt;
    return choice->Files.front();
  });
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  // The link is read only after OK; cancel gives none.
  return form.Link();
}
