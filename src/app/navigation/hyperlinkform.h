// The "Insert Hyperlink" dialog of Link to WEB: a web address, or a model or document on this
// computer or the network, typed, picked from the links typed before or found with Browse.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

class THyperlinkForm : public QDialog {
  Q_OBJECT

 public:
  // browse: the "Link To File" question; none when cancelled.
  using TBrowse = std::function<std::optional<QString>()>;

  THyperlinkForm(QWidget* parent, const QStringList& known, TBrowse browse);

  QString Link() const;
  void SetLink(const QString& link);
  // OK is offered only while there is a link.
  bool CanAccept() const;

  // The filter of Browse.
  static const QString kBrowseFilter;

 private:
  QComboBox* links_;
  QPushButton* ok_;
};
