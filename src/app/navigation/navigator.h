// Moving between models: following a gateway (a model, a navigation keyword, or a document,
// program or address handed to the desktop), the search for a linked model that has moved,
// the history of visited models with To Last Model, Back and Forward, the control model and
// the main view. Models are only ever reached through the model windows' OpenModel.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/navigation/brokenlinkform.h"
#include "app/navigation/guardedshell.h"
#include "app/navigation/modelhistory.h"

class TCommandContext;
class TGateway;
class TModelDocument;
class TModelForm;

class TNavigator : public QObject {
 public:
  // The search for a missing file and its window (tests put in one that answers at once).
  using TLocator =
      std::function<TBrokenLinkForm::TResult(const QString& missingPath, const QStringList& roots)>;

  explicit TNavigator(TCommandContext& context);

  TModelHistory& History() { return history_; }
  const TModelHistory& History() const { return history_; }
  // What links and shortcuts hand to the desktop goes through here.
  TGuardedShell& Shell() { return shell_; }
  void SetLocator(TLocator locator) { locator_ = std::move(locator); }

  // ---- Following links
  // A double click on a gateway, or Activate Gateway: a model link to OpenLinkedModel, any
  // other to FollowLink.
  void FollowGateway(TModelForm& form, TGateway& gateway);
  void OpenLinkedModel(TModelForm& form, TGateway& gateway);
  void FollowLink(TModelForm& form, const QString& link);
  // Opens a model file (the program's own read-only) or brings its window forward; the
  // initiating window is never the one the open-model limit closes.
  TModelForm* OpenModel(const QString& path, TModelForm* initiator = nullptr);
  // The folder a model's relative links resolve against.
  QString BaseFolder(const TModelForm& form) const;
  // Brings a window to the front and into the history; nothing for none.
  void ShowModel(TModelForm* form);

  // ---- The history and the commands that walk it
  void WindowActivated(TModelForm* form);
  // A model window closes: its history entries keep its file or go, and gateways that led
  // to it as a model not saved yet lead to its file or nowhere.
  void WindowClosed(TModelForm& form);
  void ToLastModel();
  void Back();
  void Forward();
  void ControlModel();
  // The file an entry stands for: its open window's, else the one it closed with.
  static QString EntryFileName(const TModelHistory::TEntry& entry);

  // ---- The main view
  void ToMainView(TModelForm& form);
  void SetMainView(TModelForm& form);

 private:
  TModelForm* FormOf(const TModelDocument* document) const;
  TModelForm* FormOf(const QObject* window) const;
  void Step(std::optional<TModelHistory::TEntry> entry);
  void ShowHelpTopic(const QString& link);

  TCommandContext& context_;
  TModelHistory history_;
  TDesktopShell desktop_;
  TGuardedShell shell_;
  TLocator locator_;
};
