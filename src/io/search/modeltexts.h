// What finding reads of a model: each object's number and serial, its text and notes as
// stored (rich text, turned into characters only when searched) and where its gateway
// leads. Taken from an open document on its own thread (cheap: the bytes are shared, not
// copied, so the document may change afterwards) or read from a file on any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class TModelDocument;

struct TObjectTexts {
  std::int32_t Number = 0;
  std::int32_t Serial = 0;
  QByteArray Text;
  QByteArray Notes;
  QString Link;              // the gateway's link; empty for none
  quintptr LinkedModel = 0;  // an open model not saved yet that the gateway leads to
};

struct TModelTexts {
  QString Path;        // the model's file; empty for a model never saved
  QString Name;        // as the user knows it: the file's name, or the window's caption
  QString BaseFolder;  // where its relative links lead from
  quintptr Id = 0;     // an open model's identity; 0 for one read from its file
  std::vector<TObjectTexts> Objects;

  // An open model as it stands. baseFolder: where its relative links lead from (a model
  // never saved has no folder of its own).
  static TModelTexts FromDocument(const TModelDocument& document, const QString& name,
                                  const QString& baseFolder);
  // A model file; throws EStreamError with the reader's message.
  static TModelTexts Read(const QString& path);
  // The identity an open document goes by.
  static quintptr IdOf(const TModelDocument* document);
};
