// Opening and saving model files, and the picture exports chosen by a file's extension.
// Errors are thrown as EStreamError with the message the user sees.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class TBinaryReader;
class TModelDocument;

class TModelFile {
 public:
  // The largest model file that is opened, and the largest of the earlier text version
  // (which is read whole); larger files are refused before anything is read from them.
  static constexpr qint64 kMaxModelBytes = 1024LL * 1024 * 1024;
  static constexpr qint64 kMaxVersion1Bytes = 64LL * 1024 * 1024;

  // Opens a model file into a new, empty document and gives the file's version (1 for the
  // earlier text version). Messages that come before a failure ("Not a valid model file.")
  // go to the document's observer. Only an ordinary file is read: a FIFO, a folder or a
  // device is refused unread. The format is decided by the first bytes, and a model is read
  // only as far as its records go.
  static double OpenModelFile(TModelDocument& document, const QString& path, bool readOnly);
  // The same for a model's bytes that came from elsewhere (standard input); name is the
  // document's file name.
  static double OpenModelBytes(TModelDocument& document, const QByteArray& bytes,
                               const QString& name, bool readOnly);
  // Reads only what a model file's objects store into an empty document, for work that never
  // draws them (finding text): nothing is laid out or placed, pictures are passed over and no
  // icon is looked up, so it may run on any thread when the document was made with a printer
  // of its own. Refuses what OpenModelFile refuses; gives the file's version.
  static double ReadStoredObjects(TModelDocument& document, const QString& path);
  // Saves in the model format; the previous file stays intact unless the new one was
  // written completely. A failed save leaves the document as it was.
  static void SaveModelFile(TModelDocument& document, const QString& path);
  // The bytes SaveModelFile writes, for a document that is not kept (the document is stamped
  // as saved: saver, time, main view).
  static QByteArray SavedModelBytes(TModelDocument& document);
  // Saves or exports by extension: pictures at the given size, an error for the kinds that
  // are never written (the document stays as it was), the model format for everything else.
  static void SaveModelAs(TModelDocument& document, const QString& path, QSize pictureSize);
  // Writes bytes to a file through a temporary file that replaces it only when complete;
  // see TWholeFile::WriteAtomically.
  static void WriteFileAtomically(const QString& path, const QByteArray& bytes);

  // The preview (large) or icon (small) stored in a model file, or a placeholder picture.
  static QImage ModelThumbnail(const QString& path, bool large);

  // The whole model rendered into a picture of the size, on white.
  static QImage ModelPicture(TModelDocument& document, QSize size);
};
