/*
 * Binds File > Print and Print View to the active model. Each handler first ends the form's
 * current operation, then runs the matching print command, parented to the main window, with the
 * context's dialogs.
 */
#include "app/printing/printingbinder.h"

#include <QMainWindow>

#include "app/modelform.h"
#include "app/printing/printcommands.h"

TPrintingBinder::TPrintingBinder(TCommandContext& context) : TCommandBinder(context)
{
  Bind(TCommandId::FilePrint, OnModel([&context](TModelForm& form) {
         form.EndOperation();
         PrintCommand(&context.Window(), context.Dialogs(), form);
       }));
  Bind(TCommandId::PrintView, OnModel([&context](TModelForm& form) {
         form.EndOperation();
         PrintViewCommand(&context.Window(), context.Dialogs(), form);
       }));
}
