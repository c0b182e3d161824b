// The binary model stream: a header describing the document, the object count and one
// record per object, back to front. Files, undo snapshots and recovery files all use it.
#pragma once

#include <QByteArray>
#include <QImage>

class CGPObject;
class TBinaryReader;
class TModelDocument;

class TModelStream {
 public:
  static constexpr double kVersion = 2.01;
  static constexpr QSize kPreviewSize{153, 212};
  static constexpr QSize kIconSize{32, 32};

  // Writes the whole model. Without previews the two picture blocks are written empty,
  // which is what snapshots read only by the program need; such a snapshot also keeps a
  // gateway's link to a model window not saved yet, as that window's run-time number.
  static QByteArray WriteModel(TModelDocument& document, bool withPreviews = true);
  // Whether the stream begins as WriteModel(document, false) would begin it (version, empty
  // previews, header, object count). For a snapshot just read, whose objects read back as
  // they were written, the stream is then what writing the model again would give.
  static bool BeginsAsWritten(const TModelDocument& document, const QByteArray& stream);
  // Reads a stream into the document, appending its objects; throws EStreamError. Objects
  // read before an error stay in the document. placedArrows: the stream is one this program
  // wrote from a model whose arrows were all placed (an undo snapshot), so placing them again
  // would put their ends where they are stored; they are taken as stored. Its gateways take
  // back their links to model windows still open.
  static void ReadModel(TModelDocument& document, const QByteArray& stream, bool showProgress,
                        bool placedArrows = false);
  // The same from a reader at the stream's start (a file read as it goes).
  static void ReadModel(TModelDocument& document, TBinaryReader& in, bool showProgress,
                        bool placedArrows = false);
  // Reads the header and every object's stored fields, from a reader at the stream's start,
  // for work that never draws the model (finding text): nothing derived is made (layouts,
  // outlines, arrows placed, cluster memberships), pictures are passed over and no icon is
  // looked up. Objects read before an error stay in the document.
  static void ReadStoredObjects(TModelDocument& document, TBinaryReader& in);
  // Reads one kind code and the record after it into a new object of the document.
  static CGPObject* ReadObjectRecord(TModelDocument& document, TBinaryReader& stream);

  // The previews as BMP file images: the whole model fitted into a picture.
  static QByteArray PreviewBitmap(TModelDocument& document, QSize size);
  // The version a stream begins with (0 when it is shorter than 8 bytes).
  static double ReadVersion(const QByteArray& stream);
};
