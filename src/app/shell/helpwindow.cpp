#include "app/shell/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* parent, const TDataFolders& data)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Mindorra Help"));
  browser_->setOpenExternalLinks(true);
  browser_->setAccessibleName(QStringLiteral("Help page"));
  // A link followed from the "not found" text leads to a real page again.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { missing_ = false; });
  // The contents page marks the folder, so that an unrelated "help" folder is not taken.
  const QString index = data.ShippedFile(QStringLiteral("help/index.html"));
  if (!index.isEmpty()) folder_ = QFileInfo(index).absolutePath();
  for (const QString& candidate : data.Candidates())
    searched_.append(QDir::toNativeSeparators(candidate + QStringLiteral("/help")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Wide enough for the pages' pictures without scrolling sideways.
  resize(820, 700);
}

void THelpWindow::ShowPage(const QString& page)
{
  const QString path = folder_.isEmpty() ? QString() : QDir(folder_).filePath(page);
  // Only pages inside the help folder: the name may come from a link in a model.
  const bool inside =
      !path.isEmpty() && QDir::cleanPath(path).startsWith(folder_ + QLatin1Char('/'));
  if (inside && QFileInfo(path).isFile()) {
    const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(path));
    missing_ = false;
    // The page after a "not found" text may be the one the browser still names as its source.
    if (browser_->source() == url)
      browser_->reload();
    else
      browser_->setSource(url);
  } else {
    ShowMissing(page);
  }
  show();
  raise();
  activateWindow();
}

void THelpWindow::ShowMissing(const QString& page)
{
  QString html;
  if (folder_.isEmpty()) {
    html = QStringLiteral(
        "<h1>The help was not found</h1>"
        "<p>Mindorra's help pages are installed with the program, in a folder named "
        "<i>share/mindorra/help</i>. None was found in these places:</p><ul>");
    for (const QString& folder : searched_)
      html += QStringLiteral("<li>%1</li>").arg(folder.toHtmlEscaped());
    html += QStringLiteral(
        "</ul><p>Install Mindorra again, or start it from the folder it was built in.</p>");
  } else {
    html = QStringLiteral(
               "<h1>Page not found</h1><p>The help has no page named \"%1\".</p>"
               "<p><a href=\"%2\">Go to the contents</a></p>")
               .arg(page.toHtmlEscaped(),
                    QUrl::fromLocalFile(folder_ + QStringLiteral("/index.html")).toString());
  }
  missing_ = true;
  browser_->setHtml(html);
}

QString THelpWindow::CurrentPage() const
{
  return missing_ ? QString() : browser_->source().fileName();
}

QString THelpWindow::Text() const
{
  return browser_->toPlainText();
}
