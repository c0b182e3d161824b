/*
 * Reads little-endian values through one checked path. Take first calls Require against the
 * declared size, then makes sure the window covers the bytes and hands back a pointer into it. A
 * reader over memory has all its bytes in the window from the start. A reader over a file starts
 * with an empty window and fills it with Fetch, which reads at least one piece at a time.
 * ReadBytes reads large blocks straight from the file and leaves the window alone.
 */
#include "platform/streams/binaryreader.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/streams/streamerror.h"
#include "platform/text/storedstring.h"

namespace {

// What a file reader fetches at once: enough for many records, little beside a large block.
constexpr qint64 kPiece = 64 * 1024;

}  // namespace

TBinaryReader::TBinaryReader(const QByteArray& data, qsizetype position)
    : window_(data),
      size_(data.size()),
      position_(position),
      fetched_(data.size()),
      truncatedMessage_(QStringLiteral("Unexpected end of file"))
{
  // A start position outside 0..size is refused at once.
  if (position_ < 0 || position_ > size_) throw EStreamError(truncatedMessage_);
}

// The window starts empty at 0 and nothing has been fetched, so the first read calls Fetch. A
// negative size becomes 0.
TBinaryReader::TBinaryReader(std::shared_ptr<QIODevice> file, qint64 size)
    : size_(std::max<qint64>(0, size)),
      file_(std::move(file)),
      truncatedMessage_(QStringLiteral("Unexpected end of file"))
{
}

void TBinaryReader::Seek(qsizetype position)
{
  if (position < 0 || position > size_) throw EStreamError(truncatedMessage_);
  position_ = position;
}

void TBinaryReader::Skip(qsizetype count)
{
  // Skipping needs no bytes: only the count is checked.
  Require(count);
  // The window is left alone. If the position has moved past it, the next Take fetches again.
  position_ += count;
}

void TBinaryReader::Require(qint64 count) const
{
  // Remaining comes from the declared size, not from the file. A negative count, such as a damaged
  // length, fails here before anything is allocated.
  if (count < 0 || count > Remaining()) throw EStreamError(truncatedMessage_);
}

bool TBinaryReader::ReadFile(char* to, qint64 count)
{
  // The reader seeks every time, because Seek, Skip and direct block reads move position_ without
  // moving the device.
  if (!file_->seek(position_)) return false;
  qint64 done = 0;
  while (done < count) {
    const qint64 n = file_->read(to + done, count - done);
    // A return of 0 (end of file) or -1 (error) both count as the file ending early.
    if (n <= 0) return false;
    done += n;
  }
  fetched_ += done;
  return true;
}

void TBinaryReader::Fetch(qint64 count)
{
  // A reader over memory holds every byte, so Require fails before this line can be reached.
  if (!file_) throw EStreamError(truncatedMessage_);
  // This fetches at least count bytes, at least one piece, and never past the declared end. At
  // position 1000 of 10000, a 4-byte read fetches 9000 bytes, and a 100000-byte read at position 0
  // of a larger file fetches 100000.
  const qint64 want = std::min(Remaining(), std::max(count, kPiece));
  QByteArray window(static_cast<qsizetype>(want), Qt::Uninitialized);
  // A file that shrank since it was opened ends early.
  if (!ReadFile(window.data(), want)) throw EStreamError(truncatedMessage_);
  window_ = std::move(window);
  windowStart_ = position_;
}

const char* TBinaryReader::Take(qint64 count)
{
  Require(count);
  // The window is fetched again when the position is before it, as after a Seek backward, or when
  // the bytes run past its end.
  if (position_ < windowStart_ || position_ + count > windowStart_ + window_.size()) Fetch(count);
  // The pointer stays valid only until the next Fetch replaces window_.
  const char* at = window_.constData() + (position_ - windowStart_);
  position_ += count;
  return at;
}

std::uint8_t TBinaryReader::ReadByte()
{
  return static_cast<std::uint8_t>(*Take(1));
}

bool TBinaryReader::ReadBool()
{
  return ReadByte() != 0;
}

std::int16_t TBinaryReader::ReadInt16()
{
  return qFromLittleEndian<qint16>(Take(2));
}

std::uint16_t TBinaryReader::ReadUInt16()
{
  return qFromLittleEndian<quint16>(Take(2));
}

std::int32_t TBinaryReader::ReadInt32()
{
  return qFromLittleEndian<qint32>(Take(4));
}

std::uint32_t TBinaryReader::ReadUInt32()
{
  return qFromLittleEndian<quint32>(Take(4));
}

float TBinaryReader::ReadFloat()
{
  const quint32 bits = qFromLittleEndian<quint32>(Take(4));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double TBinaryReader::ReadDouble()
{
  const quint64 bits = qFromLittleEndian<quint64>(Take(8));
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

QByteArray TBinaryReader::ReadBytes(qint64 count)
{
  Require(count);
  const bool inWindow =
      position_ >= windowStart_ && position_ + count <= windowStart_ + window_.size();
  // Over a file, a block larger than one piece that is not already in the window is read into its
  // own buffer, and the window is kept for the reads that follow.
  if (file_ && !inWindow && count > kPiece) {
    // A large block goes straight from the file into its own bytes, not through the window.
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    if (!ReadFile(bytes.data(), count)) throw EStreamError(truncatedMessage_);
    position_ += count;
    return bytes;
  }
  const char* at = Take(count);
  return QByteArray(at, static_cast<qsizetype>(count));
}

QString TBinaryReader::ReadString()
{
  const qint32 n = ReadInt32();
  // A length of zero or less gives an empty string and takes only the length's four bytes.
  if (n <= 0) return QString();
  const char* at = Take(n);
  qsizetype length = 0;
  // The text stops at the first zero byte, but all n bytes are consumed. For example, n = 4 with
  // "ab\0\0" gives "ab".
  while (length < n && at[length] != '\0')
    ++length;
  return TStoredString::Decode(QByteArrayView(at, length));
}

QByteArray TBinaryReader::ReadBlock()
{
  const qint32 n = ReadInt32();
  // Unlike ReadString, a negative block length is an error, not an empty result.
  if (n < 0) throw EStreamError(truncatedMessage_);
  return ReadBytes(n);
}
