#include "app/text/textbinder.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

#include "app/modelform.h"
#include "app/text/editorattributes.h"
#include "app/text/edittext.h"
#include "app/text/textcommands.h"
#include "app/text/texteditors.h"
#include "app/toolbars/maintoolbars.h"

namespace {

struct TTextButton {
  TTextAttribute Code;
  TCommandId Id;
};
constexpr TTextButton kButtons[] = {{TTextAttribute::Bold, TCommandId::TextBold},
                                    {TTextAttribute::Italic, TCommandId::TextItalic},
                                    {TTextAttribute::Underline, TCommandId::TextUnderline},
                                    {TTextAttribute::AlignLeft, TCommandId::TextLeft},
                                    {TTextAttribute::AlignCentre, TCommandId::TextCentre},
                                    {TTextAttribute::AlignRight, TCommandId::TextRight},
                                    {TTextAttribute::IndentLeft, TCommandId::TextIndentLeft},
                                    {TTextAttribute::IndentRight, TCommandId::TextIndentRight},
                                    {TTextAttribute::Bullets, TCommandId::TextBullets}};

}  // namespace

TTextBinder::TTextBinder(TCommandContext& context) : TCommandBinder(context)
{
  TCommandRegistry& commands = Commands();
  TTextCommands::TButtons buttons;
  for (const TTextButton& button : kButtons) {
    buttons[button.Code] = commands.Action(button.Id);
    Bind(button.Id, [this, code = button.Code] { text_->TextStyleChange(code); });
  }
  // One alignment is down at a time: the commands read which one.
  auto* alignments = new QActionGroup(this);
  for (TCommandId id : {TCommandId::TextLeft, TCommandId::TextCentre, TCommandId::TextRight})
    alignments->addAction(commands.Action(id));

  // The font boxes are the controls of their commands.
  TMainToolbars& bars = context.Toolbars();
  QComboBox* name = bars.FontNameBox();
  QComboBox* size = bars.FontSizeBox();
  Bind(TCommandId::FontName, [this] { text_->TextStyleChange(TTextAttribute::FontName); });
  Bind(TCommandId::FontSize, [this] { text_->TextStyleChange(TTextAttribute::FontSize); });
  connect(name, &QComboBox::activated, this, [this] { Commands().Run(TCommandId::FontName); });
  // A size from the list, or a typed one with Enter.
  connect(size, &QComboBox::activated, this, [this] { Commands().Run(TCommandId::FontSize); });
  connect(size->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Commands().Run(TCommandId::FontSize); });

  text_ = new TTextCommands(
      textDefaults_,
      [this]() -> TModelDocument* {
        TModelForm* form = Context().ActiveModel();
        return form ? &form->Document() : nullptr;
      },
      name, size, std::move(buttons), this);
  text_->SetTextModeHook([this](TTextAttribute code, const TTextToolbarValues& values) {
    TModelForm* form = Context().ActiveModel();
    QTextEdit* box = form ? form->TextEditors().ActiveBox() : nullptr;
    if (!box) return false;
    TEditorAttributes::Apply(*box, code, values);
    box->setFocus();
    Context().UpdateControls();
    return true;
  });
  connect(text_, &TTextCommands::Changed, this, [this] { Context().UpdateControls(); });

  Bind(TCommandId::ContextEditText, OnModel([](TModelForm& form) { EditContextText(form); }));

  commands.Follow([this, name, size](const TCommandState&) {
    // Like the text buttons, the font boxes wait for a model.
    name->setEnabled(Commands().Action(TCommandId::FontName)->isEnabled());
    size->setEnabled(Commands().Action(TCommandId::FontSize)->isEnabled());
    ShowText();
  });
}

void TTextBinder::ShowText()
{
  // In text mode the bar shows the open editor's selection, else the model's.
  TModelForm* form = Context().ActiveModel();
  if (QTextEdit* box = form ? form->TextEditors().ActiveBox() : nullptr)
    text_->Show(TEditorAttributes::StateOf(*box));
  else
    text_->Sync();
}

void TTextBinder::ModelWindowAdded(TModelForm& form)
{
  form.TextEditors().SetNewTextDefaults(&textDefaults_);
  connect(&form.TextEditors(), &TTextEditors::EditorChanged, this,
          [this] { Context().UpdateControls(); });
  // An open editor's selection, typing attributes or text changed: the bar follows it.
  connect(&form.TextEditors(), &TTextEditors::EditorStateChanged, this, [this] {
    TModelForm* active = Context().ActiveModel();
    if (QTextEdit* box = active ? active->TextEditors().ActiveBox() : nullptr)
      text_->Show(TEditorAttributes::StateOf(*box));
  });
  // A selection changed by a click, a band or a key: the bar shows its text.
  connect(&form, &TModelForm::SelectionChanged, this, [this, &form] {
    if (Context().ActiveModel() == &form) Context().UpdateControls();
  });
}
