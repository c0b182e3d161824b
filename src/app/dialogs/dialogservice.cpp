/*
 * Puts the platform's dialogs behind public non-virtual calls that normalise what goes in and what
 * comes out, while a subclass implements the Do methods. Titles, prompts and texts pass through
 * Lines first; presets and initial values do not. An empty file list, file name or folder coming
 * back from a dialog counts as cancelled. The image size and hyperlink questions have default
 * forms built on DoInputText.
 */
#include "app/dialogs/dialogservice.h"

#include "app/files/imagesize.h"

QString IDialogService::Lines(const QString& text)
{
  QString result = text;
  // The pair is replaced first, so "a\r\nb" gives one break, not two.
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Then a lone "\r" is a break as well: "a\r\rb" gives a blank line between a and b.
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

void IDialogService::Message(TBoxKind kind, const QString& title, const QString& text)
{
  DoMessage(kind, Lines(title), Lines(text));
}

TAnswer IDialogService::Ask(TBoxKind kind, const QString& title, const QString& text,
                            TButtons buttons)
{
  return DoAsk(kind, Lines(title), Lines(text), buttons);
}

std::optional<QString> IDialogService::InputText(const QString& title, const QString& prompt,
                                                 const QString& preset)
{
  return DoInputText(Lines(title), Lines(prompt), preset);
}

std::optional<TFileChoice> IDialogService::OpenFiles(const TFileRequest& request)
{
  std::optional<TFileChoice> choice = DoOpenFiles(request);
  // A dialog that returns with no files is treated as cancelled.
  if (choice && choice->Files.isEmpty()) return std::nullopt;
  return choice;
}

std::optional<QString> IDialogService::SaveFile(const TFileRequest& request)
{
  std::optional<QString> file = DoSaveFile(request);
  if (file && file->isEmpty()) return std::nullopt;
  return file;
}

std::optional<TColorRef> IDialogService::ChooseColour(const QString& title, TColorRef initial)
{
  return DoChooseColour(Lines(title), initial);
}

std::optional<QString> IDialogService::ChooseFolder(const QString& caption, const QString& initial)
{
  std::optional<QString> folder = DoChooseFolder(Lines(caption), initial);
  if (folder && folder->isEmpty()) return std::nullopt;
  return folder;
}

void IDialogService::ReportError(const QString& message)
{
  Beep(TBeep::Exclamation);
  // An empty message only beeps. Otherwise "Error.\r\r" and the message become, after Lines,
  // "Error.", a blank line and then the message.
  if (!message.isEmpty())
    Message(TBoxKind::Error, QStringLiteral("Error"), QStringLiteral("Error.\r\r") + message);
}

std::optional<QSize> IDialogService::ImageSize()
{
  const std::optional<QSize> size = DoImageSize();
  if (!size) return std::nullopt;
  // Only a size that came back from the question is bounded; none passes through as none.
  return TImageSize::Bounded(*size);
}

std::optional<QSize> IDialogService::DoImageSize()
{
  const std::optional<QString> text =
      DoInputText(TImageSize::Caption(), QStringLiteral("Size in pixels (width x height):"),
                  QStringLiteral("640x480"));
  if (!text) return std::nullopt;
  return TImageSize::Parse(*text);
}

std::optional<QString> IDialogService::Hyperlink(const QStringList& known)
{
  const std::optional<QString> link = DoHyperlink(known);
  // Blank input counts as cancelled, and the link comes back without its surrounding spaces.
  if (!link || link->trimmed().isEmpty()) return std::nullopt;
  return link->trimmed();
}

std::optional<QString> IDialogService::DoHyperlink(const QStringList&)
{
  // This default form does not offer the known links.
  return DoInputText(QStringLiteral("Insert Hyperlink"), QStringLiteral("Link to URL or file:"),
                     QString());
}
