// What the control rules read: a read-only view of the program at one moment, built for each
// update of the controls. It tells the active model window with its selection, the open text
// editor, what the clipboard holds, and the model windows with survey mode; each fact is
// worked out when a rule asks. State a feature keeps of its own (the navigation history, say)
// becomes an accessor here, filled from the command context.
#pragma once

#include <optional>

#include "document/modeldocument.h"

class CGPObject;
class TModelForm;
class TModelHistory;
class TModelWindows;

// The open text or notes editor, as the edit commands see it.
struct TTextEditState {
  bool HoldsText = false;
  bool HasSelection = false;
  bool CanUndo = false;
};

// The kinds of data the clipboard holds at once.
struct TClipboardContents {
  bool Objects = false;  // copied objects, from this or another running copy of the program
  bool Text = false;
  bool Html = false;
  bool Picture = false;  // a picture, or a picture file named in a list of files
};

class TCommandState {
 public:
  // history: the models visited, or none where navigation is not built.
  explicit TCommandState(const TModelWindows& windows, const TModelHistory* history = nullptr);

  // ---- The model windows
  // The active model window and its model, or none.
  const TModelForm* Form() const { return form_; }
  const TModelDocument* Document() const { return document_; }
  bool HasModel() const { return form_ != nullptr; }
  bool SurveyMode() const;
  // Some open model has changes not yet saved.
  bool AnyModified() const;

  // ---- The active model's objects and selection (none without a model)
  bool HasObjects() const { return document_ && !document_->Objects.empty(); }
  bool AnySelected() const { return FirstSelected() != nullptr; }
  const CGPObject* FirstSelected() const;
  // The first selected object of a class or a subclass.
  template <typename T>
  const T* FirstSelectedOf() const
  {
    return document_ ? document_->FirstSelectedOf<T>() : nullptr;
  }

  // ---- The open text or notes editor, while the active model edits text
  std::optional<TTextEditState> TextEditor() const;

  // ---- The clipboard
  TClipboardContents Clipboard() const;

  // ---- The models visited in this run (To Last Model, Back, Forward); none without them
  const TModelHistory* History() const { return history_; }

 private:
  const TModelWindows& windows_;
  const TModelHistory* history_;
  const TModelForm* form_;
  const TModelDocument* document_;
};
