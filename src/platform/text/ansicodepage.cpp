/*
 * Converts between single-byte text and Unicode. Bytes below 0x80 and from 0xA0 up stand for the
 * code point with the same number. The 32 bytes in between take their code points from
 * kHighControls, in both directions.
 */
#include "platform/text/ansicodepage.h"

#include <QList>
#include <array>

namespace {

// 0x80..0x9F differ from Latin-1; the five unassigned bytes map to their C1 controls.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString TAnsiCodePage::Decode(QByteArrayView bytes)
{
  QString text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(b));
  }
  return text;
}

int TAnsiCodePage::ByteOf(char32_t codePoint)
{
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<int>(codePoint);
  // Reverse lookup scans the 32-entry table; a code point found at index 3 gives byte 0x83. A code
  // point found nowhere gives -1.
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
  return -1;
}
