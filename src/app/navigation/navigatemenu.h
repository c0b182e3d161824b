// The Navigate menu: the user's control model first, then the two introductory models, a
// separator, and the ten tutorial and example models the program ships, which open read-only
// from its data folder. Each item carries the path it opens.
#pragma once

#include <QAction>
#include <QString>
#include <functional>

class QMenu;
class TDataFolders;

// A menu item that carries a file path.
class TMyMenuItem : public QAction {
  Q_OBJECT

 public:
  TMyMenuItem(const QString& caption, const QString& path, QObject* parent);

  QString Path() const { return path_; }
  // A new path, and with it the hint "|Click to open model " and its file name; an item
  // without a path is greyed.
  void SetPath(const QString& path);

 private:
  QString path_;
};

class TNavigateMenu {
 public:
  struct TModelEntry {
    const char* Caption;
    const char* Path;  // under the data folder
  };
  // The two introductory models, then the ten others.
  static const TModelEntry kModels[12];

  // Empties the menu and fills it; open is called with the path of the item chosen. The
  // control model's item is returned so that its path can follow the preference.
  static TMyMenuItem* Build(QMenu& menu, const QString& controlModel, const TDataFolders& data,
                            std::function<void(const QString&)> open);
};
