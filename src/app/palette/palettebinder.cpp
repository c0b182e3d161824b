/*
 * Creates the colour strip, puts it in the main window's toolbars and wires it both ways. A pick
 * on the strip goes to the reactions for the active model, and the controls are refreshed. Each
 * command-state update shows the current document's colours in the strip. The constructor also
 * installs two hooks in the reactions: one that sets the text colour attribute on a document, and
 * one that colours the open text editor's selection.
 */
#include "app/palette/palettebinder.h"

#include <QMainWindow>
#include <QTextEdit>

#include "app/modelform.h"
#include "app/palette/cgpcolorpanel.h"
#include "app/text/texteditors.h"
#include "app/toolbars/maintoolbars.h"
#include "document/textattributes.h"
#include "interaction/modelpaintbox.h"

TPaletteBinder::TPaletteBinder(TCommandContext& context) : TCommandBinder(context)
{
  palette_ = new TCGPColorPanel(&context.Window());
  context.Toolbars().SetPalette(palette_);
  connect(palette_, &TCGPColorPanel::Change, this, [this](int target, TColorRef colour) {
    reactions_.ColorPaletteChange(Context().ActiveModel(), target, colour);
    Context().UpdateControls();
  });
  reactions_.SetTextColorApplier([](TModelDocument& document, TColorRef colour) {
    TTextAttributes::ApplyTextAttribute(document, TTextAttribute::TextColor, colour);
  });
  // Text mode: the pick colours the open editor's selection.
  reactions_.SetTextModeHook([this](TColorRef colour) {
    TModelForm* form = Context().ActiveModel();
    QTextEdit* box = form ? form->TextEditors().ActiveBox() : nullptr;
    if (!box) return;
    QTextCharFormat format;
    format.setForeground(ToQColor(colour));
    // Merging changes only the foreground and keeps the selection's other formatting; focus goes
    // back to the editor after the click on the strip.
    box->mergeCurrentCharFormat(format);
    box->setFocus();
  });
  Commands().Follow([this](const TCommandState& state) {
    if (const TModelDocument* document = state.Document())
      TPaletteReactions::ShowModelColors(*palette_, *document);
  });
}

void TPaletteBinder::ModelWindowAdded(TModelForm& form)
{
  // The strip is the connection's context, so the connection lives no longer than the strip; a
  // text target shows ptText, any other shows ptForeground.
  connect(&form.PaintBox(), &TModelPaintBox::PaletteTargetChanged, palette_,
          [this](bool text) { palette_->SelectTarget(text ? ptText : ptForeground); });
}
