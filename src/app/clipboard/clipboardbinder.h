// Cut, Copy, Paste, Paste as Cogis and Insert Model: on the model's objects through the
// system clipboard, or on the open text editor's text while one is open; and files dropped
// on the model windows and the document area.
#pragma once

#include "app/clipboard/desktopclipboard.h"
#include "app/commands/commandbinder.h"
#include "io/clipboard/modelclipboard.h"

class TClipboardBinder : public TCommandBinder {
 public:
  explicit TClipboardBinder(TCommandContext& context);

  // A new window starts the paste cascade again, and takes dropped files.
  void ModelWindowAdded(TModelForm& form) override;

 private:
  void Paste(TModelForm& form, bool asCogis);
  void InsertModel();

  TDesktopClipboard desktop_;
  TModelClipboard clipboard_{desktop_};
};
