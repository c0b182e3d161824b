// The File menu's and the Standard toolbar's commands on model files and windows: new, open,
// close, the saves, the picture export, sending by e-mail, exit, and survey mode.
#pragma once

#include "app/commands/commandbinder.h"
#include "app/files/mailsender.h"

class TFileBinder : public TCommandBinder {
 public:
  explicit TFileBinder(TCommandContext& context);

  TMailSender& Mail() { return mail_; }

 private:
  void CreateModel();
  void Open();
  void Close(TModelForm& form);
  void SaveAll();
  void ExportImage(TModelForm& form);
  void SetSurveyMode(bool on);

  TMailSender mail_;
};
