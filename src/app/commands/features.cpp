/*
 * Creates every feature binder from the one command context and owns them for as long as the
 * features live. The binders are built in the order listed, which is also the order in which
 * ModelWindowAdded reaches them. A binder is found again by its type through Find.
 */
#include "app/commands/features.h"

#include "app/clipart/clipartbinder.h"
#include "app/clipboard/clipboardbinder.h"
#include "app/dialogs/dialogsbinder.h"
#include "app/editing/editbinder.h"
#include "app/editing/modelbinder.h"
#include "app/editing/modifybinder.h"
#include "app/editing/toolsbinder.h"
#include "app/files/filebinder.h"
#include "app/find/findbinder.h"
#include "app/ideas/ideasbinder.h"
#include "app/navigation/navigationbinder.h"
#include "app/options/optionsbinder.h"
#include "app/palette/palettebinder.h"
#include "app/printing/printingbinder.h"
#include "app/publishing/publishingbinder.h"
#include "app/shell/helpbinder.h"
#include "app/text/textbinder.h"
#include "app/view/viewbinder.h"

TFeatures::TFeatures(TCommandContext& context)
{
  Gather<TFileBinder, TEditBinder, TModelBinder, TModifyBinder, TToolsBinder, TViewBinder,
         TTextBinder, TPaletteBinder, TPrintingBinder, TPublishingBinder, TDialogsBinder,
         TOptionsBinder, THelpBinder, TNavigationBinder, TIdeasBinder, TClipartBinder,
         TClipboardBinder, TFindBinder>(context);
}

// Defined here, where the binder types are complete, so that the unique pointers can destroy them.
TFeatures::~TFeatures() = default;

void TFeatures::ModelWindowAdded(TModelForm& form)
{
  for (const auto& binder : binders_)
    binder->ModelWindowAdded(form);
}
