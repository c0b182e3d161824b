// Text another program put on the clipboard, made into an object's rich text or into the lines
// that become one Cogi each. The text is not trusted: it is cut to what an object's text can
// sensibly hold, and rich text never loads what it names (pictures, style sheets, files).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "io/clipboard/systemclipboard.h"

class TPastedText {
 public:
  // As much text as the text editor takes from the clipboard.
  static constexpr qsizetype kMaxCharacters = 65536;
  // Rich text longer than this is taken as plain text.
  static constexpr qsizetype kMaxHtmlCharacters = 4 * 1024 * 1024;
  // No more Cogis than this come from one paste.
  static constexpr int kMaxLines = 1000;

  // The rich text of a pasted label: the HTML when there is any text in it, else the plain
  // text centred in the format new text gets; at most kMaxCharacters characters. Empty when
  // there is no text.
  static QByteArray RichText(const TClipboardText& text);
  // The lines of plain text that are not blank, without the blanks around them, within
  // kMaxCharacters characters and kMaxLines lines; cut tells whether lines were left out.
  static QStringList Lines(const QString& text, bool* cut = nullptr);
};
