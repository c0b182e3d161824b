// The commands that set and remove a gateway's link (Link Gateway, Link to New Model, Link to
// WEB, Remove Link, Activate Gateway), and the links that change when the model they lead to
// is saved or closed: those models are marked changed, so that a later close asks before the
// new link is lost. A model saved into another folder has its relative links written again so
// that they still lead where they led.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class TCommandContext;
class TGateway;
class TModelForm;
class TNavigator;

class TLinkCommands : public QObject {
 public:
  TLinkCommands(TCommandContext& context, TNavigator& navigator);

  void LinkGateway(TModelForm& form);
  void LinkToNewModel(TModelForm& form);
  void LinkToWeb(TModelForm& form);
  void RemoveLink(TModelForm& form);
  // The gateway under the model menu, else the first selected one.
  void ActivateGateway(TModelForm& form);

  // A model window closes: gateways that led to it as a model not saved yet now lead to its
  // file, or nowhere when it has none.
  void DetachGatewaysFrom(TModelForm& closing);
  // Around the writing of a model file (see TModelWindows::SaveModelFile).
  void ModelSaving(TModelForm& form, const QString& path);
  void ModelSaveEnded(TModelForm& form, bool saved);

  // The filter of Link Gateway.
  static const QString kLinkFilter;

 private:
  // Sets the link of every selected gateway and records the change; false with none.
  bool LinkSelected(TModelForm& form, const QString& link, const QString& caption);

  TCommandContext& context_;
  TNavigator& navigator_;
  // Links a save into another folder wrote again, put back when the save fails.
  QPointer<TModelForm> rewritten_;
  std::vector<std::pair<std::int32_t, QString>> previousLinks_;
};
