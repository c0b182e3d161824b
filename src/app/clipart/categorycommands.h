// New, rename and delete category, the same from the gallery's menu, the Clip Properties
// dialog and the Edit Category List dialog: each asks through the dialog service, refuses a
// name that is empty or taken, and marks the gallery modified when it changed something.
#pragma once

#include <QString>
#include <optional>

class IDialogService;
class TClipartGallery;

class TCategoryCommands {
 public:
  TCategoryCommands(TClipartGallery& gallery, IDialogService& dialogs)
      : gallery_(gallery), dialogs_(dialogs)
  {
  }

  // The name of the category added, or none.
  std::optional<QString> NewCategory();
  // The new name, or none when nothing changed.
  std::optional<QString> RenameCategory(const QString& name);
  // True when the user confirmed and the category went.
  bool DeleteCategory(const QString& name);

 private:
  // Tells why a name was refused; false when it was.
  bool Accept(const QString& name);

  TClipartGallery& gallery_;
  IDialogService& dialogs_;
};
