// The Help menu and the Help button: our own help pages, the mail links for a suggestion or
// an error report, and the About picture.
#pragma once

#include <QPointer>
#include <QUrl>

#include "app/commands/commandbinder.h"
#include "app/shell/helpwindow.h"

class THelpBinder : public TCommandBinder {
 public:
  explicit THelpBinder(TCommandContext& context);
  ~THelpBinder() override;

  THelpWindow* HelpWindow() const { return help_; }
  // Opens the help window on a page ("index.html" is the contents).
  void ShowHelp(const QString& page);

  // The "mailto:" link of a suggestion or an error report.
  static QUrl SupportMail(const QString& subject);
  static inline const QString kSupportAddress = QStringLiteral("support@mindorra.org");

 private:
  void OpenMailLink(const QString& subject);

  QPointer<THelpWindow> help_;
};
