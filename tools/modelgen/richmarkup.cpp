/*
 * Turns the line-based markup into RTF. Each line becomes a paragraph of a Qt text document, and
 * its prefix picks a heading, a bullet or left alignment. InsertSpans writes the rest of the line
 * as runs that switch bold, italic and one colour on and off. The finished document goes to
 * TRtfWriter, and any markup error throws before anything is written.
 */
#include "modelgen/richmarkup.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <stdexcept>

#include "platform/text/richtext.h"
#include "platform/text/rtfwriter.h"

namespace modelgen {

namespace {

// Centre, and any value outside the three cases, falls through to AlignHCenter.
Qt::Alignment ToQt(TAlign align)
{
  switch (align) {
    case TAlign::Left:
      return Qt::AlignLeft;
    case TAlign::Right:
      return Qt::AlignRight;
    case TAlign::Centre:
      break;
  }
  return Qt::AlignHCenter;
}

[[noreturn]] void Fail(const QString& why, const QString& line)
{
  throw std::invalid_argument(
      (why + QStringLiteral(" in \"") + line + QLatin1Char('"')).toUtf8().toStdString());
}

// Writes one paragraph's words, switching bold, italic and colour where the markup says.
void InsertSpans(QTextCursor& cursor, const QString& line, const QTextCharFormat& base)
{
  // Bold starts from the base, so inside a heading, which is already bold, ** turns bold off and a
  // second ** turns it back on.
  bool bold = base.fontWeight() >= QFont::Bold;
  bool italic = false;
  std::optional<QColor> colour;
  QString run;
  // Each run is written with a copy of the base format and the switches in force before the marker
  // that flushes it.
  const auto flush = [&] {
    if (run.isEmpty()) return;
    QTextCharFormat format = base;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    if (colour) format.setForeground(*colour);
    cursor.insertText(run, format);
    run.clear();
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QStringView rest = QStringView(line).mid(i);
    if (rest.startsWith(u"**")) {
      flush();
      bold = !bold;
      // Together with the loop's own ++i, this skips both marker characters.
      ++i;
    } else if (rest.startsWith(u"__")) {
      flush();
      italic = !italic;
      ++i;
    } else if (line[i] == QLatin1Char('{')) {
      if (colour) Fail(QStringLiteral("a colour inside a colour"), line);
      bool ok = false;
      // The six characters after '{' must read as hex and be followed by ':' at offset 7. For
      // "{1A2B3C:words}", i += 7 lands on ':', and the loop's ++i then starts the coloured run at
      // "w".
      const uint rgb = rest.mid(1, 6).toUInt(&ok, 16);
      if (!ok || rest.size() < 8 || rest[7] != QLatin1Char(':'))
        Fail(QStringLiteral("a colour span without RRGGBB:"), line);
      flush();
      colour = QColor::fromRgb(rgb);
      i += 7;
    } else if (line[i] == QLatin1Char('}')) {
      if (!colour) Fail(QStringLiteral("a stray }"), line);
      flush();
      colour.reset();
    } else {
      run += line[i];
    }
  }
  flush();
  if (colour) Fail(QStringLiteral("an unclosed colour span"), line);
  if (italic) Fail(QStringLiteral("unclosed __"), line);
  // Bold must end where it began, so an unpaired ** is caught in headings as well as in plain
  // text.
  if (bold != (base.fontWeight() >= QFont::Bold)) Fail(QStringLiteral("unclosed **"), line);
}

}  // namespace

QByteArray RichText(const QString& markup, const TTextStyle& style)
{
  QTextDocument document;
  document.setUndoRedoEnabled(false);
  QTextCharFormat base = richtext::NewTextFormat();
  base.setFontPointSize(style.Size);
  base.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
  // Black is left as the format's default rather than set explicitly.
  if (style.Color != colors::Black) base.setForeground(ToQColor(style.Color));

  QTextCursor cursor(&document);
  const QStringList lines = markup.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    QTextBlockFormat paragraph;
    paragraph.setAlignment(ToQt(style.Align));
    QTextCharFormat format = base;
    bool bullet = false;
    if (line.startsWith(QLatin1String("# "))) {
      format.setFontPointSize(style.Size * 1.4);
      format.setFontWeight(QFont::Bold);
      line = line.mid(2);
    } else if (line.startsWith(QLatin1String("- "))) {
      // A hanging indent: the bullet at the margin, the text a sixth of an inch in.
      paragraph.setAlignment(Qt::AlignLeft);
      paragraph.setLeftMargin(16);
      paragraph.setTextIndent(-16);
      bullet = true;
      line = line.mid(2);
    } else if (line.startsWith(QLatin1String("= "))) {
      paragraph.setAlignment(Qt::AlignLeft);
      line = line.mid(2);
    }
    // The first line formats the block the empty document already has; later lines open new
    // blocks.
    if (i == 0) {
      cursor.setBlockFormat(paragraph);
      cursor.setBlockCharFormat(format);
    } else {
      cursor.insertBlock(paragraph, format);
    }
    // The list is created after the block exists, so this paragraph joins it, and each bullet line
    // starts a list of its own.
    if (bullet) {
      QTextListFormat list;
      list.setStyle(QTextListFormat::ListDisc);
      list.setIndent(0);
      cursor.createList(list);
    }
    InsertSpans(cursor, line, format);
  }
  return TRtfWriter::Write(document);
}

}  // namespace modelgen
