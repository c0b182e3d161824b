// Finding text in a web of models: the models given first, then, unless told not to, every
// model their gateways lead to, breadth first, each model once however many links lead to
// it (cycles included). Models are read from their files without windows; a model open in
// a window is searched as it stands there instead. Models that cannot be read are said and
// skipped; the search stops at a number of models, when asked to stop, or at a number of
// matches. Matches are handed over as they are found. Runs on any thread.
#pragma once

#include <QString>
#include <atomic>
#include <optional>
#include <vector>

#include "io/search/modeltexts.h"
#include "io/search/textmatcher.h"

// One line of a match as shown: the paragraph it lies in (breaks inside a match become
// spaces), cut around the first match when it is long, and where the matches stand in it.
struct TFoundLine {
  QString Text;
  std::vector<TTextSpan> Spans;
};

// An object whose text, or notes, hold the text looked for.
struct TFindMatch {
  int Model = 0;         // the model's place in the order the search reached them
  QString ModelPath;     // its file; empty for a model never saved
  QString ModelShown;    // its path as reached from the first model (or its name)
  QString ModelName;     // its file name, or the window's caption
  quintptr ModelId = 0;  // the open model it was searched in; 0 for a file
  std::int32_t Number = 0;
  std::int32_t Serial = 0;
  bool InNotes = false;
  QString ObjectText;  // the object's text on one line, breaks as spaces
  std::vector<TFoundLine> Lines;
};

// Where the search tells what it finds, from the thread it runs on.
class IFindSink {
 public:
  virtual ~IFindSink() = default;
  // A model is about to be searched; searched models came before it.
  virtual void ModelStarted(const QString& shown, int searched) { (void)shown, (void)searched; }
  virtual void Found(const TFindMatch& match) = 0;
  // A model that could not be read (missing, damaged, not a model); first: one of the models
  // the search was given.
  virtual void Unreadable(const QString& shown, const QString& message, bool first)
  {
    (void)shown, (void)message, (void)first;
  }
};

// A model to start from: a file, or a model open in a window as it stands.
struct TModelSource {
  QString Path;   // as the user gave it
  QString Shown;  // how messages and results name it; the path when empty
  std::optional<TModelTexts> Texts;
};

struct TWebSearchRequest {
  static constexpr int kMaxModels = 500;
  static constexpr int kMaxLineLength = 240;

  TFindOptions Options;
  std::vector<TModelSource> Roots;
  // Models open in windows: reached through a link they are searched as they stand, unsaved
  // changes included, instead of their files.
  std::vector<TModelTexts> Open;
  bool FollowLinks = true;
  int MaxModels = kMaxModels;
  int MaxMatches = 0;  // 0: no bound
  const std::atomic<bool>* Cancel = nullptr;
};

struct TWebSearchSummary {
  int Searched = 0;    // models read and searched
  int Unreadable = 0;  // models that could not be read
  int Matches = 0;
  bool ModelsCut = false;   // more models could be reached than were allowed
  bool MatchesCut = false;  // the search stopped at its bound of matches
  bool Cancelled = false;
};

class TWebSearch {
 public:
  static TWebSearchSummary Run(const TWebSearchRequest& request, IFindSink& sink);
  // The matches in one model's objects, without following anything.
  static std::vector<TFindMatch> SearchModel(const TModelTexts& model, const TFindOptions& options);
};
