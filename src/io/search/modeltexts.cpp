/*
 * Turns a model into the flat lists a search reads, either from an open document or from a file
 * loaded into a local document that is dropped afterwards. Both ways end in TakeObjects, which
 * copies each object's number, serial, text and notes and, for a gateway, its link and the
 * identity of the open document it leads to.
 */
#include "io/search/modeltexts.h"

#include <QFileInfo>

#include "document/modeldocument.h"
#include "io/modelfile.h"
#include "model/layers/gateway.h"
#include "platform/printerinfo.h"

namespace {

void TakeObjects(const TModelDocument& document, TModelTexts& texts)
{
  texts.Objects.reserve(document.Objects.size());
  for (const CGPObject* object : document.Objects) {
    TObjectTexts entry{object->Number, object->Serial, object->Text, object->Notes, {}, 0};
    if (const auto* gateway = dynamic_cast<const TGateway*>(object)) {
      entry.Link = gateway->Link;
      entry.LinkedModel = TModelTexts::IdOf(gateway->LinkedModel);
    }
    texts.Objects.push_back(std::move(entry));
  }
}

}  // namespace

quintptr TModelTexts::IdOf(const TModelDocument* document)
{
  // The address serves only as a key: ids are compared with each other and with LinkedModel, never
  // turned back into a document here.
  return reinterpret_cast<quintptr>(document);
}

TModelTexts TModelTexts::FromDocument(const TModelDocument& document, const QString& name,
                                      const QString& baseFolder)
{
  TModelTexts texts;
  // A model never saved keeps an empty Path, which makes a search key it by Id instead.
  texts.Path = document.Named ? QFileInfo(document.FileName).absoluteFilePath() : QString();
  texts.Name = name;
  texts.BaseFolder = baseFolder;
  texts.Id = IdOf(&document);
  TakeObjects(document, texts);
  return texts;
}

TModelTexts TModelTexts::Read(const QString& path)
{
  // The page of a model read here is never printed: the printer stays out of it, which also
  // keeps the desktop's printer off this thread.
  TDefaultPrinter printer;
  TModelDocument document(&printer);
  TModelFile::ReadStoredObjects(document, path);
  TModelTexts texts;
  texts.Path = QFileInfo(path).absoluteFilePath();
  texts.Name = QFileInfo(path).fileName();
  // Relative links in a model read from a file lead from that file's own folder.
  texts.BaseFolder = QFileInfo(texts.Path).absolutePath();
  TakeObjects(document, texts);
  return texts;
}
