// Reads little-endian values from bytes held in memory or from an open file. Every read is
// checked against the bytes that remain, so damaged input ends in EStreamError instead of
// reading past the end. A reader over memory holds its own (implicitly shared) copy of the
// bytes, so it may outlive them; a reader over a file fetches only the bytes that are read,
// a piece at a time, so a file whose records end early is never read to its end, and a
// count that claims more than the file holds fails before anything is allocated for it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

class TBinaryReader {
 public:
  explicit TBinaryReader(const QByteArray& data, qsizetype position = 0);
  // Reads size bytes of a random-access device opened for reading, from its start.
  TBinaryReader(std::shared_ptr<QIODevice> file, qint64 size);

  qsizetype Position() const { return position_; }
  qsizetype Size() const { return size_; }
  qsizetype Remaining() const { return size_ - position_; }
  bool AtEnd() const { return position_ >= size_; }
  void Seek(qsizetype position);
  void Skip(qsizetype count);
  // Bytes taken from the file so far (all of them for a reader over memory).
  qint64 BytesFetched() const { return fetched_; }

  std::uint8_t ReadByte();
  bool ReadBool();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  float ReadFloat();
  double ReadDouble();
  // Reads exactly count bytes; a negative count or one past the end is an error.
  QByteArray ReadBytes(qint64 count);
  // A length-prefixed stored string: n <= 0 is empty, otherwise n bytes up to the first zero,
  // in Windows-1252 or, after the bytes EF BB BF, in UTF-8.
  QString ReadString();
  // A length-prefixed block of raw bytes.
  QByteArray ReadBlock();
  // Fails with the message unless count bytes remain.
  void Require(qint64 count) const;

  // Message used when the data ends early; callers may name what they were reading.
  void SetTruncatedMessage(const QString& message) { truncatedMessage_ = message; }
  // The bytes were written by this run of the program (an undo snapshot): numbers that stand
  // for open windows may be taken as such. Anything from a file leaves it off.
  void SetRunReferences(bool on) { runReferences_ = on; }
  bool RunReferences() const { return runReferences_; }
  // Work that reads only what objects say (finding text) passes over how they look: pictures
  // are not decoded and icons not looked up, which also keeps that work off the desktop's
  // icon theme, so it may run on any thread.
  void SetAppearanceSkipped(bool on) { appearanceSkipped_ = on; }
  bool AppearanceSkipped() const { return appearanceSkipped_; }

 private:
  const char* Take(qint64 count);
  // Makes the window hold count bytes from the position on.
  void Fetch(qint64 count);
  // Reads count bytes at the position from the file into to; false when the file ends first.
  bool ReadFile(char* to, qint64 count);

  QByteArray window_;  // the bytes from windowStart_ on
  qint64 windowStart_ = 0;
  qint64 size_ = 0;
  qint64 position_ = 0;
  qint64 fetched_ = 0;
  std::shared_ptr<QIODevice> file_;
  QString truncatedMessage_;
  bool runReferences_ = false;
  bool appearanceSkipped_ = false;
};
