// Cut, copy and paste on a model through the system clipboard. Copied objects travel as a
// block of object records (TObjectBlock); paste takes, in this order, such a block, a
// picture, and text. Successive pastes of one copy step down and to the right, so that they
// do not hide each other: the cascade, shared by every model window, grows by a quarter inch
// with each paste and starts again with each copy and each new window.
#pragma once

#include <QList>
#include <QString>

#include "geometry/modelpoint.h"
#include "io/clipboard/systemclipboard.h"
#include "platform/pictures/picture.h"

class TModelDocument;

// What a paste made.
enum class TPasted { Nothing, Objects, Picture, Text, Cogis };

class TModelClipboard {
 public:
  static constexpr double kCascadeStep = 0.25;

  explicit TModelClipboard(ISystemClipboard& clipboard) : clipboard_(clipboard) {}

  // Puts the selected objects on the clipboard, placed about the selection's centre. With
  // nothing selected nothing happens. False when nothing was selected or the clipboard did
  // not take the block (which is reported).
  bool CopySelection(TModelDocument& document);
  // Copies, then deletes the selection, but only once the clipboard holds the copy.
  bool CutSelection(TModelDocument& document);
  // Pastes what the clipboard holds as new objects, the model's only selection, recorded as
  // one step. With asCogis, text becomes one hexagon per line laid out in rows as the
  // brainstorm lays them (anything else pastes as usual). A damaged block of objects pastes
  // nothing and changes nothing but the cascade.
  TPasted PasteClipboard(TModelDocument& document, bool asCogis = false);

  // Pictures (dropped files) as clipart objects: the first centred on the point, each further
  // one a cascade step down and right of the one before; selected and recorded as one step.
  static void AddPictures(TModelDocument& document, const QList<TPicture>& pictures,
                          TModelPoint centre, const QString& caption);

  TModelPoint Cascade() const { return cascade_; }
  void ResetCascade() { cascade_ = {}; }

 private:
  TPasted PasteObjects(TModelDocument& document, const QByteArray& block);
  TPasted PasteText(TModelDocument& document, const TClipboardText& text);
  TPasted PasteCogis(TModelDocument& document, const QString& text);

  ISystemClipboard& clipboard_;
  TModelPoint cascade_;
};
