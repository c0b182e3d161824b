/*
 * Carries out the category commands on the gallery's catalogue and asks the user everything
 * through the dialog service. Each command first refuses a read-only gallery, and rename and
 * delete also refuse a category the catalogue does not hold. It then asks for a name or a
 * confirmation, and a typed name must pass Accept. Only then does it change the catalogue and mark
 * the gallery modified, so its caller knows to save. A refusal or a cancel returns none or false
 * and leaves the catalogue as it was.
 */
#include "app/clipart/categorycommands.h"

#include "app/clipart/clipartgallery.h"
#include "app/dialogs/dialogservice.h"

// Turns the catalogue's check of the raw typed name into a verdict. A refused name gets a beep and
// a box with the reason before false is returned. The last return covers a check value that is
// none of the three cases handled.
bool TCategoryCommands::Accept(const QString& name)
{
  switch (gallery_.Catalogue().CheckNewName(name)) {
    case TCategoryNameCheck::Ok:
      return true;
    case TCategoryNameCheck::Exists:
      dialogs_.Beep(TBeep::Exclamation);
      dialogs_.Message(TBoxKind::Error, QStringLiteral("Error"),
                       QStringLiteral("Category already exists."));
      return false;
    case TCategoryNameCheck::Empty:
      dialogs_.Beep(TBeep::Exclamation);
      dialogs_.Message(TBoxKind::Error, QStringLiteral("Error"),
                       QStringLiteral("A category needs a name."));
      return false;
  }
  return false;
}

std::optional<QString> TCategoryCommands::NewCategory()
{
  if (gallery_.ReadOnly()) return std::nullopt;
  const std::optional<QString> typed = dialogs_.InputText(
      QStringLiteral("New Category"), QStringLiteral("New Category Name:"), QString());
  // A cancelled input box gives no value. The text is checked as typed, and its cleaned form is
  // what gets added and returned.
  if (!typed || !Accept(*typed)) return std::nullopt;
  const QString name = TClipartCatalogue::CleanName(*typed);
  gallery_.Catalogue().AddCategory(name);
  gallery_.MarkModified();
  return name;
}

std::optional<QString> TCategoryCommands::RenameCategory(const QString& name)
{
  // An unknown name returns none before any box shows, so a stale choice in a caller's list does
  // nothing.
  if (gallery_.ReadOnly() || !gallery_.Catalogue().HasCategory(name)) return std::nullopt;
  const std::optional<QString> typed = dialogs_.InputText(
      QStringLiteral("Rename Category"), QStringLiteral("New Category Name:"), QString());
  if (!typed || !Accept(*typed)) return std::nullopt;
  // The cleaned name is both the catalogue's new name and the return value, so callers can choose
  // it in their lists.
  const QString clean = TClipartCatalogue::CleanName(*typed);
  gallery_.Catalogue().RenameCategory(name, clean);
  gallery_.MarkModified();
  return clean;
}

bool TCategoryCommands::DeleteCategory(const QString& name)
{
  if (gallery_.ReadOnly() || !gallery_.Catalogue().HasCategory(name)) return false;
  dialogs_.Beep(TBeep::Question);
  const TAnswer answer = dialogs_.Ask(
      TBoxKind::Question, QStringLiteral("Delete Category"),
      QStringLiteral("Are you sure you want to delete the category '%1'?  Clips that are only in "
                     "this category will be removed from the clipart gallery.")
          .arg(name),
      TButtons::YesNo);
  // Any answer but Yes leaves the category and the modified flag as they were.
  if (answer != TAnswer::Yes) return false;
  gallery_.Catalogue().DeleteCategory(name);
  gallery_.MarkModified();
  return true;
}
