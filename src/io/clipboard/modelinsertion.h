// Insert Model: merges the objects of another model file into a model, about the middle of
// its window; none of the other model's settings are taken over. The objects come in all
// together or, when the file cannot be read whole, not at all, and the model's mode and the
// progress shown are restored however the reading ends.
#pragma once

#include <QByteArray>
#include <QString>

class TModelDocument;

class TModelInsertion {
 public:
  // Throws EStreamError with the message the user sees, and the model is as it was: a file
  // that cannot be read, is no model ("Not a valid model file." goes to the observer first),
  // is of the earlier text version, or is damaged.
  static void InsertModelFile(TModelDocument& document, const QString& path);
  // The same for a model stream already in memory (version 2 or later).
  static void InsertModelStream(TModelDocument& document, const QByteArray& stream);
};
