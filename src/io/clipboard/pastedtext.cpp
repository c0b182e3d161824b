#include "io/clipboard/pastedtext.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include "platform/text/richtext.h"
#include "platform/text/rtfwriter.h"

namespace {

// An HTML document that loads nothing it names: a picture or style sheet reference could
// otherwise read any local file, or a device that never ends.
class TInertDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

QByteArray FromHtml(const QString& html)
{
  TInertDocument document;
  document.setUndoRedoEnabled(false);
  document.setDefaultFont(richtext::NewTextFormat().font());
  document.setHtml(html);
  // characterCount() counts the closing paragraph separator as well.
  if (document.characterCount() - 1 > TPastedText::kMaxCharacters) {
    QTextCursor cursor(&document);
    cursor.setPosition(static_cast<int>(TPastedText::kMaxCharacters));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  if (document.toPlainText().trimmed().isEmpty()) return {};
  return TRtfWriter::Write(document);
}

}  // namespace

QByteArray TPastedText::RichText(const TClipboardText& text)
{
  if (!text.Html.isEmpty() && text.Html.size() <= kMaxHtmlCharacters)
    if (QByteArray rich = FromHtml(text.Html); !rich.isEmpty()) return rich;
  QString plain = text.Plain.left(kMaxCharacters);
  if (plain.trimmed().isEmpty()) {
    // Rich text too long to lay out still gives its characters.
    if (text.Html.isEmpty()) return {};
    TInertDocument document;
    document.setHtml(text.Html.left(kMaxHtmlCharacters));
    plain = document.toPlainText().left(kMaxCharacters);
    if (plain.trimmed().isEmpty()) return {};
  }
  return TRtfWriter::CentredText(plain);
}

QStringList TPastedText::Lines(const QString& text, bool* cut)
{
  QString all = text.left(kMaxCharacters);
  all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  for (const QChar separator : {QChar(u'\r'), QChar(QChar::LineSeparator),
                                QChar(QChar::ParagraphSeparator), QChar(u'\v'), QChar(u'\f')})
    all.replace(separator, QLatin1Char('\n'));
  QStringList lines;
  bool left = text.size() > kMaxCharacters;
  for (const QString& line : all.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) continue;
    if (lines.size() == kMaxLines) {
      left = true;
      break;
    }
    lines << trimmed;
  }
  if (cut) *cut = left;
  return lines;
}
