// The program's own help pages in a window of the program: contents first, links between
// pages followed inside it, web links opened by the desktop. The pages are read from the
// shipped data folder's help/ folder; without it the window says where it looked.
#pragma once

#include <QWidget>

#include "platform/datafolders.h"

class QTextBrowser;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr,
                       const TDataFolders& data = TDataFolders::Current());
  // Shows a page of the help ("index.html" is the contents) and brings the window forward.
  void ShowPage(const QString& page);
  // The file name of the page shown; empty while the window says a page was not found.
  QString CurrentPage() const;
  QString Text() const;
  // The folder the pages are read from; empty when no help was found.
  QString Folder() const { return folder_; }

 private:
  void ShowMissing(const QString& page);

  QTextBrowser* browser_;
  QString folder_;
  QStringList searched_;
  // The browser shows a "not found" text rather than its source.
  bool missing_ = false;
};
