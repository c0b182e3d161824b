// Where the data the program ships (help, thoughts, clipart, models, templates) is found, and
// where the user's own data goes. The shipped folder is looked for beside the executable first,
// so that the build folder and an install in any prefix both work, then in the XDG data
// folders. The program only ever reads the shipped folder; what the user changes goes to the
// user's folder.
#pragma once

#include <QString>
#include <QStringList>

class TDataFolders {
 public:
  // The name of the shipped folder inside a "share" folder.
  static constexpr const char* kShippedName = "mindorra";
  // The name of the user's folder inside the XDG data home.
  static constexpr const char* kUserName = "Mindorra";

  // The folders of this process: beside QCoreApplication's executable and from the current
  // environment, read now (tests change the environment between calls).
  static TDataFolders Current();

  // executableFolder: the folder holding the program; dataDirs: the value of XDG_DATA_DIRS;
  // dataHome: the value of XDG_DATA_HOME; home: the user's home folder.
  TDataFolders(QString executableFolder, QString dataDirs, QString dataHome, QString home);

  // Every folder where shipped data may be, in the order they are tried, whether or not they
  // exist: <exe>/share/mindorra, <exe>/../share/mindorra, then each XDG data folder +
  // /mindorra.
  QStringList Candidates() const;
  // The candidates that exist, in the same order.
  QStringList ShippedFolders() const;
  // The first shipped folder that exists, or an empty text when there is none.
  QString ShippedFolder() const;
  // The full path of a shipped file or folder named relative to the shipped folder (as
  // "help/index.html"), from the first shipped folder that holds it; empty when none does or
  // the name leaves the folder (absolute, or climbing with "..").
  QString ShippedFile(const QString& relative) const;
  // True when path lies inside one of the shipped folders: such a file is opened read-only.
  bool IsShipped(const QString& path) const;

  // The user's own data folder, XDG_DATA_HOME (or ~/.local/share) + /Mindorra; only the path.
  QString UserFolder() const;
  // The user's folder, made when missing: every folder this makes is private to the user
  // (mode 0700); an existing one is left as it is. Throws EStreamError naming the folder when
  // it cannot be made.
  QString PrepareUserFolder() const;

 private:
  QString executableFolder_;
  QString dataDirs_;
  QString dataHome_;
  QString home_;
};
