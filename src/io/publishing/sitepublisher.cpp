/*
 * Publishes a web of linked models as HTML pages in two passes. Publish checks the root and makes
 * the output folder, then PublishInto walks the gateways breadth-first from the root to find every
 * reachable, readable model and where each of its model links leads. Only after that walk is
 * complete does it reopen each model and write its page, so a page links only to models known to
 * be readable. The page picture is an image map. TSite is shared by both passes: it holds the page
 * names and the problem sentences. TMadeFolders records each folder created, and the empty ones
 * are removed whether the run returns or throws.
 */
#include "io/publishing/sitepublisher.h"

#include <QDir>
#include <QFileInfo>
#include <deque>
#include <map>
#include <set>

#include "document/documentobserver.h"
#include "document/modeldocument.h"
#include "io/modelfile.h"
#include "io/publishing/htmlexport.h"
#include "model/layers/gateway.h"
#include "platform/streams/streamerror.h"
#include "platform/streams/wholefile.h"

namespace {

// Receives the reports made while a model is read without a window. Error messages are collected
// and every other callback is ignored, so nothing reaches a display.
class TQuietObserver : public IDocumentObserver {
 public:
  void Repaint() override {}
  void UpdateControls() override {}
  void SyncTextToolbar() override {}
  void Beep() override {}
  void ReportError(const QString& message) override
  {
    if (!message.isEmpty()) Messages << message;
  }
  QStringList Messages;
};

// Matches whole path segments only. For example, folder "/a/b" becomes the prefix "/a/b/", so
// "/a/bc/x.mdl" is not inside it. The comparison is exact and case-sensitive.
bool IsInside(const QString& path, const QString& folder)
{
  return path == folder ||
         path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// The site's bookkeeping: which model files are known, under which page names.
class TSite {
 public:
  explicit TSite(const QString& tree) : tree_(tree) {}

  // The model file a link of the model at from leads to, when it may be published; a link
  // that cannot be followed is noted once as a problem.
  std::optional<QString> Follow(const QString& from, const QString& link)
  {
    // Backslashes become slashes so that links written with either separator resolve against the
    // linking model's folder. cleanPath removes ".." steps, so the lexical test below sees the
    // real location.
    QString target = link;
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString absolute = QDir::cleanPath(QFileInfo(from).dir().absoluteFilePath(target));
    const QString relativeFrom = QDir(tree_).relativeFilePath(from);
    // This first test uses the path as written, before the file system is asked anything.
    if (!IsInside(absolute, tree_)) {
      Note(QStringLiteral("Not published (outside the folder of the first model): \"%1\", linked "
                          "from %2")
               .arg(link, relativeFrom));
      return std::nullopt;
    }
    const QFileInfo info(absolute);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist. A missing model counts as a
    // failure, unlike a link that is only left out.
    if (!info.exists() || canonical.isEmpty()) {
      Note(QStringLiteral("Missing model: \"%1\", linked from %2").arg(link, relativeFrom), true);
      return std::nullopt;
    }
    // A FIFO would never end, a folder is no model.
    if (!info.isFile()) {
      Note(QStringLiteral("Not a regular file: \"%1\", linked from %2").arg(link, relativeFrom),
           true);
      return std::nullopt;
    }
    // A link through a symbolic link may still lead out of the tree.
    if (!IsInside(canonical, tree_)) {
      Note(QStringLiteral("Not published (outside the folder of the first model): \"%1\", linked "
                          "from %2")
               .arg(link, relativeFrom));
      return std::nullopt;
    }
    // The canonical path is returned so that one file reached through different links or symbolic
    // links is a single entry in the walk's seen set.
    return canonical;
  }

  // The page of a model, relative to the output folder; made unique on first use.
  QString PageOf(const QString& model)
  {
    // Each model's name is fixed on its first call, so later calls for links to it get the same
    // page. The suffix and its dot are cut, so "sub/Plan.mdl" becomes "sub/Plan.htm". When another
    // model already holds that name (compared lower-cased, so names differing only in case do not
    // collide), the result becomes "sub/Plan-2.htm", then "-3", and so on.
    const auto found = pages_.find(model);
    if (found != pages_.end()) return found->second;
    const QString relative = QDir(tree_).relativeFilePath(model);
    const QString base = relative.left(relative.size() - QFileInfo(relative).suffix().size() - 1);
    QString page = base + QStringLiteral(".htm");
    for (int n = 2; taken_.contains(page.toLower()) ||
                    page.compare(QLatin1String("index.html"), Qt::CaseInsensitive) == 0;
         ++n)
      page = base + QStringLiteral("-%1.htm").arg(n);
    taken_.insert(page.toLower());
    pages_.emplace(model, page);
    return page;
  }

  // failure: a model that could not be read or a page not written, not a link left out.
  void Note(const QString& problem, bool failure = false)
  {
    // Each sentence is kept once. A repeated failure is therefore not added to Failures a second
    // time either.
    if (Problems.contains(problem)) return;
    Problems << problem;
    if (failure) Failures << problem;
  }

  QStringList Problems;
  QStringList Failures;

 private:
  QString tree_;
  std::map<QString, QString> pages_;
  std::set<QString> taken_;
};

// The folders a publication makes, so that those it leaves empty can go again.
class TMadeFolders {
 public:
  // Makes the folder and those above it that are missing; false when it cannot.
  bool Make(const QString& path)
  {
    // Walks upward from the target, collecting each ancestor that does not exist yet. Prepending
    // keeps them shallowest first. They are recorded only after mkpath succeeds.
    QStringList missing;
    for (QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
         !QFileInfo::exists(at) && at != QDir::rootPath(); at = QFileInfo(at).path())
      missing.prepend(at);
    if (!QDir().mkpath(path)) return false;
    made_ << missing;
    return true;
  }
  // Removes the folders made that are empty, deepest first; others stay.
  void RemoveEmpty()
  {
    // Goes in reverse, so each folder is tried deepest first. rmdir fails on a folder that still
    // holds anything, and such folders stay.
    for (auto it = made_.crbegin(); it != made_.crend(); ++it)
      QDir().rmdir(*it);
    made_.clear();
  }

 private:
  QStringList made_;
};

// Reads a model of the web; a model other than the root that fails is noted and skipped.
bool Open(TModelDocument& document, const QString& model, TSite& site, const QString& tree,
          bool isRoot)
{
  // The observer is a local, so it is detached on both paths before it goes out of scope.
  TQuietObserver observer;
  document.SetObserver(&observer);
  try {
    TModelFile::OpenModelFile(document, model, true);
    document.SetObserver(nullptr);
    return true;
  } catch (const EStreamError& error) {
    document.SetObserver(nullptr);
    // An unreadable root ends the whole publication. Any other unreadable model is noted as a
    // failure and skipped.
    if (isRoot) throw;
    site.Note(QStringLiteral("Unreadable model: %1: %2")
                  .arg(QDir(tree).relativeFilePath(model), error.Message()),
              true);
    return false;
  }
}

// The area's alternative text is the object's plain text lines joined by spaces. When the object
// has no text, its serial number is used.
THtmlMapArea AreaFor(TModelDocument& document, const CGPObject& object, QSize size,
                     const QString& href)
{
  const QStringList text = TObjectListing::PlainLines(object.Text);
  return {THtmlExport::PictureBox(document, object, size),
          THtmlExport::PictureOutline(document, object, size), href,
          text.isEmpty() ? QStringLiteral("%1").arg(object.Serial) : text.join(QLatin1Char(' '))};
}

// Lists the written pages in the order they were written. A problems section is added only when
// there are problems. Every name and sentence is escaped before it goes into the HTML.
QByteArray IndexPage(const QString& rootPage, const QString& rootName, const TSiteResult& result)
{
  auto e = &THtmlExport::Escape;
  QStringList lines;
  lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">")
        << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
        << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">")
        << QStringLiteral("<TITLE>Mindorra - %1</TITLE>").arg(e(rootName))
        << QStringLiteral("</HEAD>") << QStringLiteral("<BODY>")
        << QStringLiteral("<H1>%1</H1>").arg(e(rootName))
        << QStringLiteral("<P>Start at <A HREF=\"%1\">%2</A>.</P>")
               .arg(e(THtmlExport::LinkUrl(rootPage)), e(rootName))
        << QStringLiteral("<H2>Models</H2>") << QStringLiteral("<UL>");
  for (const QString& page : result.Pages)
    lines << QStringLiteral("<LI><A HREF=\"%1\">%2</A></LI>")
                 .arg(e(THtmlExport::LinkUrl(page)), e(page));
  lines << QStringLiteral("</UL>");
  if (!result.Problems.isEmpty()) {
    lines << QStringLiteral("<H2>Links not published</H2>") << QStringLiteral("<UL>");
    for (const QString& problem : result.Problems)
      lines << QStringLiteral("<LI>%1</LI>").arg(e(problem));
    lines << QStringLiteral("</UL>");
  }
  lines << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  return THtmlExport::PageBytes(lines);
}

// The pages, pictures and index of a web whose root was found readable.
TSiteResult PublishInto(const QString& root, const QString& tree, const QString& out,
                        QSize pictureSize, TListingOrder order,
                        const std::function<void(const QString&)>& progress, TMadeFolders& folders);

}  // namespace

// The root's folder, taken after symbolic links are resolved, bounds every model that may be
// followed. The output folder is made first, so its canonical path exists when PublishInto runs.
// Empty folders are removed both on return and on any exception.
TSiteResult TSitePublisher::Publish(const QString& rootModel, const QString& outFolder,
                                    QSize pictureSize, TListingOrder order,
                                    const std::function<void(const QString&)>& progress)
{
  const QFileInfo rootInfo(rootModel);
  const QString root = rootInfo.canonicalFilePath();
  if (!rootInfo.exists() || root.isEmpty())
    throw EStreamError(QStringLiteral("Cannot load model.  File not found."));
  if (!rootInfo.isFile())
    throw EStreamError(
        QStringLiteral("Cannot load model: \"%1\" is not a regular file").arg(rootModel));
  const QString tree = QFileInfo(root).canonicalPath();
  TMadeFolders folders;
  if (!folders.Make(outFolder))
    throw EStreamError(QStringLiteral("Cannot make the folder \"%1\"").arg(outFolder));
  try {
    TSiteResult result = PublishInto(root, tree, QFileInfo(outFolder).canonicalFilePath(),
                                     pictureSize, order, progress, folders);
    folders.RemoveEmpty();
    return result;
  } catch (...) {
    folders.RemoveEmpty();
    throw;
  }
}

namespace {

TSiteResult PublishInto(const QString& root, const QString& tree, const QString& out,
                        QSize pictureSize, TListingOrder order,
                        const std::function<void(const QString&)>& progress, TMadeFolders& folders)
{
  TSite site(tree);
  TSiteResult result;
  // First the web: which models are reachable and readable, and where each link leads. The
  // pages come after, so that no page links to a model that could not be read.
  struct TModelLinks {
    QString Model;
    std::map<QString, QString> Targets;  // link -> model file
  };
  // The walk is breadth-first. seen holds both queued and visited models, so each model is queued
  // once even when links form cycles. A model that cannot be read gets no entry in web.
  std::vector<TModelLinks> web;
  std::deque<QString> queue{root};
  std::set<QString> seen{root};
  std::set<QString> readable;
  while (!queue.empty()) {
    TModelLinks entry{queue.front(), {}};
    queue.pop_front();
    TModelDocument document;
    if (!Open(document, entry.Model, site, tree, entry.Model == root)) continue;
    readable.insert(entry.Model);
    for (CGPObject* object : document.Objects) {
      const auto* gateway = dynamic_cast<const TGateway*>(object);
      if (!gateway || !gateway->Link.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive)) continue;
      // A link repeated within one model is resolved once, so its problem is noted once too.
      if (entry.Targets.contains(gateway->Link)) continue;
      const std::optional<QString> target = site.Follow(entry.Model, gateway->Link);
      if (!target) continue;
      if (!seen.contains(*target)) {
        // The cap counts every model already seen, readable or not. Links to models already seen
        // are still recorded below, even after the cap is reached.
        if (static_cast<int>(seen.size()) >= TSitePublisher::kMaxModels) {
          site.Note(QStringLiteral("Not published (more than %1 models): \"%2\"")
                        .arg(TSitePublisher::kMaxModels)
                        .arg(gateway->Link));
          continue;
        }
        seen.insert(*target);
        queue.push_back(*target);
      }
      entry.Targets.emplace(gateway->Link, *target);
    }
    web.push_back(std::move(entry));
  }
  // Pages are named in the order the walk found the models, so the root claims its name first.
  // Each model is read again here, so a root that fails at this point still throws.
  for (const TModelLinks& entry : web) {
    const QString page = site.PageOf(entry.Model);
    if (progress) progress(page);
    TModelDocument document;
    if (!Open(document, entry.Model, site, tree, entry.Model == root)) continue;
    // The links become hrefs relative to the page's own folder, and only for readable targets. For
    // example, page "a/x.htm" linking to "b/y.htm" gets "../b/y.htm".
    const QString pageFolder = QFileInfo(QDir(out).filePath(page)).path();
    std::map<QString, QString> hrefs;
    for (const auto& [link, target] : entry.Targets)
      if (readable.contains(target))
        hrefs[link] = QDir(pageFolder).relativeFilePath(QDir(out).filePath(site.PageOf(target)));
    THtmlPageStyle style;
    style.Order = order;
    // The lambda holds hrefs by reference. It is used only while this page is written, inside the
    // same iteration.
    style.ModelPage = [&hrefs](const QString& link) -> std::optional<QString> {
      const auto found = hrefs.find(link);
      if (found == hrefs.end()) return std::nullopt;
      return found->second;
    };
    const QSize size = THtmlExport::BoundedPictureSize(document, pictureSize);
    // Topmost objects first, since a browser takes the first area under the pointer.
    for (auto it = document.Objects.rbegin(); it != document.Objects.rend(); ++it) {
      const auto* gateway = dynamic_cast<const TGateway*>(*it);
      if (!gateway || gateway->Link.isEmpty()) continue;
      QString href;
      // A link to a published model wins. Otherwise only a web address gets an area, and any other
      // link is left without one.
      if (const auto found = hrefs.find(gateway->Link); found != hrefs.end())
        href = THtmlExport::LinkUrl(found->second);
      else if (THtmlExport::IsWebAddress(gateway->Link))
        href = THtmlExport::LinkUrl(gateway->Link);
      if (href.isEmpty()) continue;
      const THtmlMapArea area = AreaFor(document, **it, size, href);
      // An object with an empty box in the picture gets no area.
      if (!area.Box.isEmpty()) style.MapAreas.push_back(area);
    }
    const QString pagePath = QDir(out).filePath(page);
    // The page's folder is made and recorded, so it is removed again if nothing ends up in it.
    folders.Make(QFileInfo(pagePath).path());
    try {
      THtmlExport::ExportHtml(document, pagePath, size, style);
      result.Pages << page;
    } catch (const EStreamError& error) {
      // Only a failure to write the root's page ends the run. Any other page is noted and left out
      // of Pages.
      if (entry.Model == root) throw;
      site.Note(QStringLiteral("Not written: %1: %2").arg(page, error.Message()), true);
    }
  }
  // These are copied after every page is written, so the write failures also appear in the index.
  result.Problems = site.Problems;
  result.Failures = site.Failures;
  result.IndexPath = QDir(out).filePath(QStringLiteral("index.html"));
  // Written last, after the result is complete. PageOf returns the name the root already received
  // in the loop.
  TWholeFile::WriteAtomically(
      result.IndexPath, IndexPage(site.PageOf(root), QFileInfo(root).completeBaseName(), result));
  return result;
}

}  // namespace
