/*
 * Searches models linked by gateways, breadth first. TSearch seeds a queue with the roots, then
 * visits each queued model in turn: it reads the model from its file unless an open model with the
 * same key stands in, matches each object's text and notes through TSearchedText, and hands each
 * match to the sink. When following links, it also queues the models each object leads to. Keys
 * (canonical file path, or "#id" for an unsaved open model) keep each model to one visit, and the
 * model bound, the match bound and the cancel flag end the walk.
 */
#include "io/search/websearch.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <set>

#include "io/linkpaths.h"
#include "platform/streams/streamerror.h"
#include "platform/text/rtfreader.h"

namespace {

// Inside a model the cancel flag is polled once per this many objects; between models Run's loop
// polls it each time.
constexpr int kObjectsBetweenCancelChecks = 256;

// A stored text as searched: composed characters, breaks as spaces (so a phrase split over
// two lines is found), and where the paragraphs break.
struct TSearchedText {
  QString Flat;
  std::vector<qsizetype> Breaks;

  // Breaks become spaces one for one, so Flat keeps the plain text's length and the spans index
  // both. Breaks is filled in ascending order, as lower_bound needs.
  explicit TSearchedText(const QByteArray& richText)
  {
    Flat = TTextMatcher::Searchable(TRtfReader::PlainText(richText));
    for (qsizetype i = 0; i < Flat.size(); ++i)
      if (Flat.at(i) == QLatin1Char('\n')) {
        Breaks.push_back(i);
        Flat[i] = QLatin1Char(' ');
      }
  }
  // Example: Breaks {5, 12}, at 8: lower_bound gives 12, the break before it is 5, so the line
  // starts at 6; at 3 there is no earlier break, giving 0.
  qsizetype LineStart(qsizetype at) const
  {
    const auto it = std::lower_bound(Breaks.begin(), Breaks.end(), at);
    return it == Breaks.begin() ? 0 : *(it - 1) + 1;
  }
  // With Breaks {5, 12}, at 8 gives 12 and at 13 gives Flat.size(); a break exactly at `at` ends
  // the line there.
  qsizetype LineEnd(qsizetype at) const
  {
    const auto it = std::lower_bound(Breaks.begin(), Breaks.end(), at);
    return it == Breaks.end() ? Flat.size() : *it;
  }
  QString OneLine() const
  {
    QString line = Flat;
    while (!line.isEmpty() && line.back().isSpace())
      line.chop(1);
    return line;
  }
};

// The matches grouped by the paragraphs they lie in, each cut to a readable length.
std::vector<TFoundLine> LinesOf(const TSearchedText& text, const std::vector<TTextSpan>& spans)
{
  // Both start at -1, so the first span (Start >= -1) always opens a new group.
  std::vector<TFoundLine> lines;
  qsizetype lineStart = -1;
  qsizetype lineEnd = -1;
  std::vector<TTextSpan> inLine;
  const auto flush = [&] {
    if (inLine.empty()) return;
    // A long paragraph shows a stretch around its first match.
    qsizetype from = lineStart;
    qsizetype to = lineEnd;
    constexpr qsizetype kLength = TWebSearchRequest::kMaxLineLength;
    // Example with kLength 240: a paragraph 0..1000 whose first match starts at 500 gives from =
    // max(0, 440) = 440 and to = min(1000, 680) = 680, with an ellipsis on both sides.
    if (to - from > kLength) {
      from = std::max(lineStart, inLine.front().Start - kLength / 4);
      to = std::min(lineEnd, from + kLength);
    }
    const QString prefix = from > lineStart ? QStringLiteral("\u2026") : QString();
    const QString suffix = to < lineEnd ? QStringLiteral("\u2026") : QString();
    TFoundLine line{prefix + text.Flat.mid(from, to - from) + suffix, {}};
    // Spans not wholly inside the cut stretch are dropped; kept ones are shifted by the cut and by
    // the prefix's one character.
    for (const TTextSpan& span : inLine)
      if (span.Start >= from && span.Start + span.Length <= to)
        line.Spans.push_back({span.Start - from + prefix.size(), span.Length});
    lines.push_back(std::move(line));
    inLine.clear();
  };
  for (const TTextSpan& span : spans) {
    // Spans arrive in order and do not overlap. One starting at or past the group's end opens a
    // new paragraph; otherwise it joins the group, and if it runs over a break (a phrase split
    // over lines), the group grows to the later paragraph's end.
    if (span.Start >= lineEnd) {
      flush();
      lineStart = text.LineStart(span.Start);
      lineEnd = text.LineEnd(span.Start + span.Length);
    } else {
      lineEnd = std::max(lineEnd, text.LineEnd(span.Start + span.Length));
    }
    inLine.push_back(span);
  }
  flush();
  return lines;
}

// A model reached: where its file is, how the results name it, and the key it is known by.
struct TReached {
  QString Path;
  QString Shown;
  QString Key;
  const TModelTexts* Open = nullptr;
};

// canonicalFilePath is empty for a missing file; the cleaned absolute path still gives such a file
// one stable key.
QString KeyOfFile(const QString& path)
{
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString KeyOfOpen(const TModelTexts& model)
{
  // File keys are always absolute paths, so a "#id" key stays apart from them.
  return model.Path.isEmpty() ? QStringLiteral("#%1").arg(model.Id) : KeyOfFile(model.Path);
}

// How a model reached through a link is named: its path from the first model's, as a
// relative link leads there, or the path the link names.
QString ShownTarget(const TReached& from, const QString& link, const QString& resolved)
{
  // A model never saved has no path to lead on from.
  if (!TLinkPaths::IsRelative(link) || from.Path.isEmpty()) return resolved;
  // Example: shown "models/main.MDL" and link "sub\a.MDL" give "models/sub/a.MDL"; shown
  // "main.MDL" has folder ".", giving "sub/a.MDL".
  const QString& fromShown = from.Shown;
  const QString relative = QString(link).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString folder = QFileInfo(fromShown).path();
  return QDir::cleanPath(folder == QLatin1String(".") ? relative
                                                      : folder + QLatin1Char('/') + relative);
}

class TSearch {
 public:
  // Pairs each open model with its key, so a file reached by a link is searched as its window
  // holds it.
  TSearch(const TWebSearchRequest& request, IFindSink& sink)
      : request_(request), sink_(sink), matcher_(request.Options)
  {
    for (const TModelTexts& model : request.Open)
      open_.emplace_back(KeyOfOpen(model), &model);
  }

  TWebSearchSummary Run()
  {
    for (const TModelSource& root : request_.Roots) {
      TReached reached;
      // A root given no path or name is shown by its open model's Name.
      reached.Path = root.Texts ? root.Texts->Path : root.Path;
      reached.Shown = !root.Shown.isEmpty()               ? root.Shown
                      : root.Texts && root.Path.isEmpty() ? root.Texts->Name
                                                          : root.Path;
      reached.Key = root.Texts ? KeyOfOpen(*root.Texts) : KeyOfFile(root.Path);
      reached.Open = root.Texts ? &*root.Texts : nullptr;
      Enqueue(std::move(reached), true);
    }
    // Enqueue appends and this loop takes from the front, which makes the walk breadth first.
    while (!queue_.empty() && !Stopped()) {
      // Copied out before pop_front destroys the front element.
      const auto [reached, first] = queue_.front();
      queue_.pop_front();
      Visit(reached, first);
    }
    summary_.Cancelled = Cancelled();
    return summary_;
  }

  static std::vector<TFindMatch> MatchesIn(const TModelTexts& model, const TTextMatcher& matcher,
                                           const TFindOptions& options)
  {
    std::vector<TFindMatch> matches;
    for (const TObjectTexts& object : model.Objects)
      Match(object, matcher, options, [&](TFindMatch&& match) {
        matches.push_back(std::move(match));
        return true;
      });
    return matches;
  }

 private:
  bool Cancelled() const { return request_.Cancel && request_.Cancel->load(); }
  bool Stopped() const { return Cancelled() || summary_.MatchesCut; }

  void Enqueue(TReached reached, bool first)
  {
    // Seen models return before the bound check, so reaching one again never sets ModelsCut; roots
    // count toward MaxModels too.
    if (seen_.contains(reached.Key)) return;
    if (static_cast<int>(seen_.size()) >= request_.MaxModels) {
      summary_.ModelsCut = true;
      return;
    }
    seen_.insert(reached.Key);
    if (!reached.Open)
      for (const auto& [key, model] : open_)
        if (key == reached.Key) reached.Open = model;
    queue_.emplace_back(std::move(reached), first);
  }

  void Visit(const TReached& reached, bool first)
  {
    // Called before reading, so unreadable models are announced too, while Searched counts only
    // readable ones.
    sink_.ModelStarted(reached.Shown, summary_.Searched);
    std::optional<TModelTexts> read;
    const TModelTexts* model = reached.Open;
    if (!model) {
      try {
        if (!QFileInfo::exists(reached.Path)) throw EStreamError(QStringLiteral("File not found."));
        read = TModelTexts::Read(reached.Path);
        model = &*read;
      } catch (const EStreamError& error) {
        ++summary_.Unreadable;
        sink_.Unreadable(reached.Shown, error.Message(), first);
        return;
      }
    }
    // Only readable models take an index, so Model numbers run without gaps.
    const int index = summary_.Searched++;
    int sinceCheck = 0;
    for (const TObjectTexts& object : model->Objects) {
      if (++sinceCheck == kObjectsBetweenCancelChecks) {
        sinceCheck = 0;
        // Returning here skips the remaining objects and their links; Run's loop then stops on
        // Cancelled.
        if (Cancelled()) return;
      }
      const bool more = Match(object, matcher_, request_.Options, [&](TFindMatch&& match) {
        match.Model = index;
        match.ModelPath = model->Path;
        match.ModelShown = reached.Shown;
        match.ModelName = model->Name;
        match.ModelId = model->Id;
        sink_.Found(match);
        ++summary_.Matches;
        if (request_.MaxMatches > 0 && summary_.Matches >= request_.MaxMatches) {
          summary_.MatchesCut = true;
          return false;
        }
        return true;
      });
      // After the match bound the rest of this model, this object's links included, is skipped,
      // and Stopped ends the walk.
      if (!more) return;
      if (request_.FollowLinks) Follow(*model, reached, object);
    }
  }

  void Follow(const TModelTexts& model, const TReached& from, const TObjectTexts& object)
  {
    // A gateway to an unsaved open model has no link text, only its id; it is followed only when
    // that model is among request_.Open.
    if (object.LinkedModel != 0 && object.Link.isEmpty()) {
      for (const TModelTexts& open : request_.Open)
        if (open.Id == object.LinkedModel)
          Enqueue({open.Path, open.Name, KeyOfOpen(open), &open}, false);
      return;
    }
    if (!TLinkPaths::IsModelLink(object.Link)) return;
    // Resolve reads relative links from the model's BaseFolder; an empty result means nothing to
    // follow.
    const QString path = TLinkPaths::Resolve(object.Link, model.BaseFolder);
    if (path.isEmpty()) return;
    Enqueue({path, ShownTarget(from, object.Link, path), KeyOfFile(path), nullptr}, false);
  }

  // Hands each match in an object's text, then its notes, to take; false when take asked to
  // stop.
  template <typename TTake>
  static bool Match(const TObjectTexts& object, const TTextMatcher& matcher,
                    const TFindOptions& options, TTake&& take)
  {
    // Kept outside the branch so a notes match can still carry the object's own text.
    std::optional<TSearchedText> text;
    if (!object.Text.isEmpty()) {
      text.emplace(object.Text);
      const std::vector<TTextSpan> spans = matcher.FindAll(text->Flat);
      // One match per text, holding all its spans (at most FindAll's default of 1000); the model
      // fields are filled in by Visit.
      if (!spans.empty() && !take(TFindMatch{0,
                                             {},
                                             {},
                                             {},
                                             0,
                                             object.Number,
                                             object.Serial,
                                             false,
                                             text->OneLine(),
                                             LinesOf(*text, spans)}))
        return false;
    }
    if (options.InNotes && !object.Notes.isEmpty()) {
      const TSearchedText notes(object.Notes);
      const std::vector<TTextSpan> spans = matcher.FindAll(notes.Flat);
      if (!spans.empty() && !take(TFindMatch{0,
                                             {},
                                             {},
                                             {},
                                             0,
                                             object.Number,
                                             object.Serial,
                                             true,
                                             text ? text->OneLine() : QString(),
                                             LinesOf(notes, spans)}))
        return false;
    }
    return true;
  }

  const TWebSearchRequest& request_;
  IFindSink& sink_;
  TTextMatcher matcher_;
  std::vector<std::pair<QString, const TModelTexts*>> open_;
  // Keys of every model queued, including those later found unreadable.
  std::set<QString> seen_;
  std::deque<std::pair<TReached, bool>> queue_;
  TWebSearchSummary summary_;
};

}  // namespace

TWebSearchSummary TWebSearch::Run(const TWebSearchRequest& request, IFindSink& sink)
{
  // A blank search text returns an empty summary without reading any model or calling the sink.
  if (TTextMatcher(request.Options).IsEmpty()) return {};
  return TSearch(request, sink).Run();
}

std::vector<TFindMatch> TWebSearch::SearchModel(const TModelTexts& model,
                                                const TFindOptions& options)
{
  // No links, bounds or cancel flag here; the model fields of each match stay at their defaults.
  return TSearch::MatchesIn(model, TTextMatcher(options), options);
}
