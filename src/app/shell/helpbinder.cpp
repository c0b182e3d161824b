/*
 * Binds each Help command to a handler that is always enabled: contents, the Help button and the
 * how-to open help pages, the two mail commands open a mailto link with a subject, and About shows
 * and then hides the splash. The constructor also lends ShowHelp to the context for help pages
 * named in models.
 */
#include "app/shell/helpbinder.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <QUrlQuery>

#include "app/shell/splashform.h"

THelpBinder::THelpBinder(TCommandContext& context) : TCommandBinder(context)
{
  using enum TCommandId;
  for (TCommandId id : {HelpContents, HelpButton})
    Bind(
        id, [this] { ShowHelp(QStringLiteral("index.html")); }, rules::Always);
  Bind(
      HelpHowTo, [this] { ShowHelp(QStringLiteral("usinghelp.html")); }, rules::Always);
  Bind(
      HelpSuggestion, [this] { OpenMailLink(QStringLiteral("Mindorra Suggestion")); },
      rules::Always);
  Bind(
      HelpReportError, [this] { OpenMailLink(QStringLiteral("Mindorra Error")); }, rules::Always);
  Bind(
      HelpAbout,
      [] {
        TSplashForm::ShowSplash(true);
        TSplashForm::HideSplash();
      },
      rules::Always);
  // Help topics named in models open here.
  context.LendHelpPages([this](const QString& page) { ShowHelp(page); });
}

THelpBinder::~THelpBinder()
{
  // Withdraws the lent callback, so the context cannot call into this binder after it is
  // destroyed.
  Context().LendHelpPages(nullptr);
}

QUrl THelpBinder::SupportMail(const QString& subject)
{
  QUrl url(QStringLiteral("mailto:") + kSupportAddress);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), subject);
  url.setQuery(query);
  return url;
}

void THelpBinder::OpenMailLink(const QString& subject)
{
  if (!QDesktopServices::openUrl(SupportMail(subject))) Context().ReportError();
}

void THelpBinder::ShowHelp(const QString& page)
{
  // Created on first use and parented to the main window; if the window is destroyed, the QPointer
  // becomes null and the next call creates it again.
  if (!help_) help_ = new THelpWindow(&Context().Window());
  help_->ShowPage(page);
}
