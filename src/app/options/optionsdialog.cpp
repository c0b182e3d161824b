/*
 * Builds the Options dialog, which edits a copy of the shared preferences. Every control writes
 * into edited_, and each change calls Changed, which redraws the buttons, swatches, menu checks
 * and previews from edited_. The path and number boxes are read only when OK or Apply runs Accept.
 * Accept copies edited_ into the shared record, saves it to the store and syncs it, while Cancel
 * leaves the record as it was. Restore Default Preferences is the exception: it resets both the
 * store and the record at once. The Fill Properties and Page Setup dialogs come from the caller's
 * hooks, and their commands are disabled without them.
 */
#include "app/options/optionsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dialogs/dialogservice.h"
#include "app/options/optionspreview.h"
#include "app/settings/settingsstore.h"
#include "app/toolbars/linewidths.h"
#include "model/layers/filled.h"
#include "model/layers/lined.h"

namespace {

// A control captioned by a setting's own name or another.
struct TChoice {
  const char* Caption;
  TSettingId Id;
};

// The index of the Other tab, the fifth one the constructor adds; the dialog opens on it.
constexpr int kOtherPage = 4;

QIcon Swatch(TColorRef colour)
{
  // A 24 by 16 swatch filled with the colour and given a black one-pixel border. The rect is
  // shrunk by one pixel so that its right and bottom edges fall inside the pixmap.
  QPixmap pixmap(24, 16);
  pixmap.fill(ToQColor(colour));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

// "Fg|Foreground Color": the hint a control carries.
void SetHint(QWidget* widget, const QString& hint)
{
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}

}  // namespace

TOptionsDialog::TOptionsDialog(TPreferences& preferences, TSettingsStore& store,
                               IDialogService& dialogs, const TOptionsHooks& hooks, QWidget* parent)
    : QDialog(parent),
      preferences_(preferences),
      edited_(preferences),
      store_(store),
      dialogs_(dialogs),
      hooks_(hooks)
{
  setObjectName(QStringLiteral("OptionsDialog"));
  setWindowTitle(QStringLiteral("Options"));
  // The menus are built before the pages because BuildCogiPage hands fillMenu_ and lineMenu_ to
  // its buttons; built later, those buttons would get null menus.
  BuildFillMenu();
  BuildLineMenu();
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("Pages"));
  pages_->addTab(BuildModelPage(), QStringLiteral("Model"));
  pages_->addTab(BuildCogiPage(), QStringLiteral("Cogis"));
  pages_->addTab(BuildClusterPage(), QStringLiteral("Clusters"));
  pages_->addTab(BuildStandardisePage(), QStringLiteral("Standardise"));
  pages_->addTab(BuildOtherPage(), QStringLiteral("Other"));
  pages_->setCurrentIndex(kOtherPage);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  SetHint(ok, QStringLiteral("Save Options and apply to current model"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Cancel"));
  QPushButton* apply = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ApplyRole);
  apply->setObjectName(QStringLiteral("Apply"));
  SetHint(apply, QStringLiteral("Save options and apply to all open models."));
  // OK and Apply both go through Accept and differ only in the result recorded; Cancel only
  // rejects, so edited_ is dropped.
  connect(ok, &QPushButton::clicked, this, &TOptionsDialog::OkClick);
  connect(apply, &QPushButton::clicked, this, &TOptionsDialog::ApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons);
  // The dialog keeps the size its layout asks for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Controls are loaded only once every page exists, since LoadControls reaches the line edits,
  // the spin box and the buttons the pages create.
  LoadControls();
}

TOptionsResult TOptionsDialog::Run(QWidget* parent, TPreferences& preferences,
                                   TSettingsStore& store, IDialogService& dialogs,
                                   const TOptionsHooks& hooks)
{
  // The dialog lives on the stack for one exec. The outcome is read from Result, which Accept
  // sets, rather than from exec's return code.
  TOptionsDialog dialog(preferences, store, dialogs, hooks, parent);
  dialog.exec();
  return dialog.Result();
}

// ---- Pages ---------------------------------------------------------------------------------

QWidget* TOptionsDialog::BuildModelPage()
{
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* zoom = new QPushButton(QStringLiteral("Zoom Speed"), page);
  zoom->setObjectName(QStringLiteral("ZoomSpeed"));
  connect(zoom, &QPushButton::clicked, this, &TOptionsDialog::ZoomSpeedClick);
  grid->addWidget(zoom, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Color"), page), 1, 0);
  grid->addWidget(
      ColourBox("Model Color", QStringLiteral("Model Color"), QStringLiteral("Model Color")), 1, 1);
  QToolButton* gridLines = Toggle(QStringLiteral("Grid Lines"), QStringLiteral("Grid Lines"));
  Bind(gridLines, "Show Grid Lines");
  QToolButton* snapGrid = Toggle(QStringLiteral("Snap To Grid"), QStringLiteral("Snap To Grid"));
  Bind(snapGrid, "Snap To Grid");
  QToolButton* snapShape = Toggle(QStringLiteral("Snap To Shape"), QStringLiteral("Snap To Shape"));
  Bind(snapShape, "Snap To Shape");
  grid->addWidget(gridLines, 2, 0);
  grid->addWidget(snapGrid, 3, 0);
  grid->addWidget(snapShape, 4, 0);
  auto* size = new QPushButton(QStringLiteral("Size && Orientation"), page);
  size->setObjectName(QStringLiteral("SizeOrientation"));
  SetHint(size, QStringLiteral("Page Size && Orientation"));
  // Without a PageSetup hook the button stays disabled, and SizeOrientationClick checks the hook
  // again.
  size->setEnabled(static_cast<bool>(hooks_.PageSetup));
  connect(size, &QPushButton::clicked, this, &TOptionsDialog::SizeOrientationClick);
  grid->addWidget(size, 5, 0);
  auto* preview = new TOptionsPreview(TOptionsPreview::TKind::Model, edited_, page);
  preview->setObjectName(QStringLiteral("ModelPreview"));
  previews_.push_back(preview);
  // The preview spans rows 0 to 6 of the third column, and the stretch on row 6 pushes the
  // controls to the top.
  grid->addWidget(preview, 0, 2, 7, 1);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TOptionsDialog::BuildCogiPage()
{
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  auto* colours = new QGroupBox(QStringLiteral("Color:"), page);
  auto* colourRow = new QHBoxLayout(colours);
  colourRow->addWidget(
      ColourBox("Cogi FG Color", QStringLiteral("Fg"), QStringLiteral("Foreground Color")));
  colourRow->addWidget(
      ColourBox("Cogi BG Color", QStringLiteral("Bg"), QStringLiteral("Background Color")));
  colourRow->addWidget(
      ColourBox("Cogi T Color", QStringLiteral("Tx"), QStringLiteral("Text Color")));
  colourRow->addWidget(
      ColourBox("Cogi L Color", QStringLiteral("Ln"), QStringLiteral("Line Color")));
  grid->addWidget(colours, 0, 0);

  auto* sizes = new QGroupBox(QStringLiteral("Size:"), page);
  auto* sizeRow = new QHBoxLayout(sizes);
  auto* sizeGroup = new QButtonGroup(this);
  const QString sizeNames[] = {QStringLiteral("Small"), QStringLiteral("Medium"),
                               QStringLiteral("Large")};
  // Each button's id in the group is the value stored as "Cogi Size" (0 Small, 1 Medium, 2 Large),
  // and LoadButtons checks the button at the same index.
  for (int code = 0; code < 3; ++code) {
    QToolButton* button = Toggle(sizeNames[code], sizeNames[code]);
    sizeGroup->addButton(button, code);
    sizeRow->addWidget(button);
    sizeButtons_.push_back(button);
  }
  // idClicked fires only on a user click, so the checks that LoadButtons sets write nothing back.
  connect(sizeGroup, &QButtonGroup::idClicked, this, [this](int code) {
    edited_.Set("Cogi Size", code);
    Changed();
  });
  grid->addWidget(sizes, 1, 0);

  auto* fillLine = new QGroupBox(QStringLiteral("Fill && Line:"), page);
  auto* fillRow = new QHBoxLayout(fillLine);
  auto* fill = new QToolButton(fillLine);
  fill->setObjectName(QStringLiteral("FillStyle"));
  fill->setText(QStringLiteral("Fill"));
  SetHint(fill, QStringLiteral("Fill Style"));
  fill->setMenu(fillMenu_);
  fill->setPopupMode(QToolButton::InstantPopup);
  // Room for the drop-down mark beside the caption rather than over it.
  fill->setMinimumWidth(fill->sizeHint().width() + 14);
  fillRow->addWidget(fill);
  lineStyle_ = Toggle(QStringLiteral("Line"), QStringLiteral("Line Style"));
  // Checked stores 0 and unchecked stores kLineNone, and LoadButtons shows any style other than
  // kLineNone as checked. These toggles listen to clicked rather than toggled, so LoadButtons'
  // setChecked calls never feed back into edited_.
  connect(lineStyle_, &QAbstractButton::clicked, this, [this](bool down) {
    edited_.Set("Cogi Line Style", down ? 0 : kLineNone);
    Changed();
  });
  fillRow->addWidget(lineStyle_);
  auto* thickness = new QToolButton(fillLine);
  thickness->setObjectName(QStringLiteral("LineThickness"));
  thickness->setText(QStringLiteral("Thickness"));
  SetHint(thickness, QStringLiteral("Line Thickness"));
  thickness->setMenu(lineMenu_);
  thickness->setPopupMode(QToolButton::InstantPopup);
  thickness->setMinimumWidth(thickness->sizeHint().width() + 14);
  fillRow->addWidget(thickness);
  shadowed_ = Toggle(QStringLiteral("Shadowed"), QStringLiteral("Shadowed"));
  connect(shadowed_, &QAbstractButton::clicked, this, [this](bool down) {
    edited_.Set("Cogi Shadow Style", down ? 1 : 0);
    Changed();
  });
  fillRow->addWidget(shadowed_);
  style3D_ = Toggle(QStringLiteral("3D"), QStringLiteral("3D"));
  connect(style3D_, &QAbstractButton::clicked, this, [this](bool down) {
    edited_.Set("Cogi 3D Style", down ? 1 : 0);
    Changed();
  });
  fillRow->addWidget(style3D_);
  grid->addWidget(fillLine, 2, 0);

  auto* numbering = new QGroupBox(QStringLiteral("Numbering:"), page);
  auto* numberRow = new QHBoxLayout(numbering);
  QToolButton* showNumber = Toggle(QStringLiteral("Show Number"), QStringLiteral("Show Number"));
  Bind(showNumber, "Show Number");
  numberRow->addWidget(showNumber);
  grid->addWidget(numbering, 3, 0);

  auto* beep = new QCheckBox(QStringLiteral("Warning beep on Text Editing"), page);
  // Bound like the toggles: the check box is named after the setting and writes a boolean on each
  // toggle.
  Bind(beep, "Text Beep");
  grid->addWidget(beep, 4, 0);

  auto* preview = new TOptionsPreview(TOptionsPreview::TKind::Cogi, edited_, page);
  preview->setObjectName(QStringLiteral("CogiPreview"));
  previews_.push_back(preview);
  grid->addWidget(preview, 0, 1, 5, 1);
  return page;
}

QWidget* TOptionsDialog::BuildClusterPage()
{
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* colours = new QGroupBox(QStringLiteral("Color:"), page);
  auto* row = new QHBoxLayout(colours);
  row->addWidget(
      ColourBox("Cluster Color", QStringLiteral("Fg"), QStringLiteral("Foreground Color")));
  grid->addWidget(colours, 0, 0, Qt::AlignTop);
  auto* preview = new TOptionsPreview(TOptionsPreview::TKind::Cluster, edited_, page);
  preview->setObjectName(QStringLiteral("ClusterPreview"));
  previews_.push_back(preview);
  grid->addWidget(preview, 0, 1);
  return page;
}

QWidget* TOptionsDialog::BuildStandardisePage()
{
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* text = new QLabel(
      QStringLiteral("Select which properties of an object will be applied when format painting."),
      page);
  text->setWordWrap(true);
  layout->addWidget(text);
  // Each check box is captioned by the first string but bound to the setting named by the second,
  // whose name also becomes the box's object name.
  const TChoice choices[] = {
      {"Shape", "Format Shape"},   {"Size", "Format Size"}, {"Fill", "Format Fill"},
      {"Line", "Format Line"},     {"Font", "Format Font"}, {"3D", "Format 3D"},
      {"Shadow", "Format Shadow"},
  };
  for (const auto& [caption, id] : choices) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page);
    Bind(box, id);
    layout->addWidget(box);
  }
  layout->addStretch();
  return page;
}

QWidget* TOptionsDialog::BuildOtherPage()
{
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("Control Model:"), page), 0, 0);
  controlModel_ = new QLineEdit(page);
  controlModel_->setObjectName(QStringLiteral("ControlModel"));
  controlModel_->setMinimumWidth(280);
  // Paths typed or browsed are cut at the setting's path length.
  controlModel_->setMaxLength(TSettingDef::kPathLength);
  grid->addWidget(controlModel_, 0, 1);
  auto* browseModel = new QPushButton(QStringLiteral("..."), page);
  browseModel->setFixedWidth(32);
  browseModel->setObjectName(QStringLiteral("ControlModelBrowse"));
  connect(browseModel, &QPushButton::clicked, this, &TOptionsDialog::ControlModelBrowse);
  grid->addWidget(browseModel, 0, 2);

  grid->addWidget(new QLabel(QStringLiteral("Model Folder:"), page), 1, 0);
  modelFolder_ = new QLineEdit(page);
  modelFolder_->setObjectName(QStringLiteral("ModelFolder"));
  modelFolder_->setMaxLength(TSettingDef::kPathLength);
  grid->addWidget(modelFolder_, 1, 1);
  auto* browseFolder = new QPushButton(QStringLiteral("..."), page);
  browseFolder->setFixedWidth(32);
  browseFolder->setObjectName(QStringLiteral("ModelFolderBrowse"));
  connect(browseFolder, &QPushButton::clicked, this, &TOptionsDialog::ModelFolderBrowse);
  grid->addWidget(browseFolder, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Maximum Open Models"), page), 2, 0);
  maxModels_ = new QSpinBox(page);
  maxModels_->setObjectName(QStringLiteral("MaxModels"));
  const TSettingDef& limit = TSettingId("Max Models").Def();
  // The spin box's range is the limit setting's own minimum and maximum, narrowed to int.
  maxModels_->setRange(static_cast<int>(limit.Min), static_cast<int>(limit.Max));
  grid->addWidget(maxModels_, 2, 1, Qt::AlignLeft);

  const TChoice checks[] = {
      {"Load Control Model on Startup", "Load Control Model"},
      {"Bee Cursors", "Bee Cursors"},
      {"Popup Menus", "Popup Menus"},
  };
  // The check boxes take one row each from row 3 on. The restore button goes on the row after the
  // last, and the stretch below it keeps them all at the top.
  int row = 3;
  for (const auto& [caption, id] : checks) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page);
    Bind(box, id);
    grid->addWidget(box, row++, 0, 1, 2);
  }
  auto* restore = new QPushButton(QStringLiteral("Restore Default Preferences"), page);
  restore->setObjectName(QStringLiteral("RestoreDefaults"));
  connect(restore, &QPushButton::clicked, this, &TOptionsDialog::RestoreDefaultsClick);
  grid->addWidget(restore, row, 0, 1, 2, Qt::AlignLeft);
  grid->setRowStretch(row + 1, 1);
  return page;
}

void TOptionsDialog::BuildFillMenu()
{
  // The dialog's own menu: the main window's Fill menu keeps acting on models.
  fillMenu_ = new QMenu(QStringLiteral("Fill"), this);
  fillMenu_->setObjectName(QStringLiteral("OptionsFillMenu"));
  QAction* solid = fillMenu_->addAction(QStringLiteral("Solid"));
  QAction* clear = fillMenu_->addAction(QStringLiteral("Clear"));
  fillMenu_->addSeparator();
  QAction* properties = fillMenu_->addAction(QStringLiteral("Fill Properties..."));
  // All three are checkable so that LoadButtons can mark the current style; Fill Properties is
  // marked for any style other than solid or clear.
  for (QAction* action : {solid, clear, properties})
    action->setCheckable(true);
  properties->setEnabled(static_cast<bool>(hooks_.FillProperties));
  connect(solid, &QAction::triggered, this, [this] { FillStyleChosen(kFillSolid); });
  connect(clear, &QAction::triggered, this, [this] { FillStyleChosen(kFillClear); });
  connect(properties, &QAction::triggered, this, &TOptionsDialog::FillPropertiesClick);
  // LoadButtons relies on this order and indexes solid, clear and properties as 0, 1 and 2.
  fillActions_ = {solid, clear, properties};
}

void TOptionsDialog::BuildLineMenu()
{
  lineMenu_ = new QMenu(QStringLiteral("Line Thickness"), this);
  lineMenu_->setObjectName(QStringLiteral("OptionsLineThicknessMenu"));
  for (const TLineWidthItem& item : kLineWidthItems) {
    QAction* action = lineMenu_->addAction(QString::fromUtf8(item.Caption));
    action->setCheckable(true);
    // The quarter count is copied per item, so each action's lambda keeps its own.
    const int quarters = item.Quarters;
    connect(action, &QAction::triggered, this, [this, quarters] { LineThicknessChosen(quarters); });
    lineActions_.emplace_back(action, quarters);
  }
  lineMenu_->addSeparator();
  lineOther_ = lineMenu_->addAction(QStringLiteral("Other..."));
  lineOther_->setCheckable(true);
  connect(lineOther_, &QAction::triggered, this, &TOptionsDialog::LineThicknessOtherClick);
}

void TOptionsDialog::Bind(QAbstractButton* button, TSettingId id)
{
  button->setObjectName(QString::fromUtf8(id.Def().Name.data(), id.Def().Name.size()));
  bound_.emplace_back(button, id);
  // toggled also fires for the setChecked calls in LoadButtons. The loading_ guard keeps those
  // calls from writing edited_ back and calling Changed, which would run LoadButtons again from
  // inside itself.
  connect(button, &QAbstractButton::toggled, this, [this, id](bool on) {
    if (loading_) return;
    edited_.Set(id, on);
    Changed();
  });
}

QToolButton* TOptionsDialog::ColourBox(TSettingId id, const QString& caption, const QString& hint)
{
  auto* box = new QToolButton;
  box->setObjectName(QString::fromUtf8(id.Def().Name.data(), id.Def().Name.size()));
  box->setText(caption);
  box->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SetHint(box, hint);
  colourBoxes_.emplace_back(box, id);
  // The hint doubles as the colour dialog's title.
  connect(box, &QToolButton::clicked, this, [this, id, hint] { ChooseColour(id, hint); });
  return box;
}

QToolButton* TOptionsDialog::Toggle(const QString& caption, const QString& hint)
{
  auto* button = new QToolButton;
  button->setObjectName(hint);
  button->setText(caption);
  button->setCheckable(true);
  SetHint(button, hint);
  return button;
}

// ---- Controls and record -------------------------------------------------------------------

void TOptionsDialog::LoadControls()
{
  // The typed boxes are loaded only here, so they change at construction and on Restore Default
  // Preferences but not on each Changed.
  controlModel_->setText(edited_.Text("Control Model"));
  modelFolder_->setText(edited_.Text("Model Folder"));
  maxModels_->setValue(edited_.Integer("Max Models"));
  LoadButtons();
}

void TOptionsDialog::LoadButtons()
{
  loading_ = true;
  for (const auto& [button, id] : bound_)
    button->setChecked(edited_.Boolean(id));
  for (const auto& [box, id] : colourBoxes_)
    box->setIcon(Swatch(edited_.Colour(id)));
  const int size = edited_.Integer("Cogi Size");
  for (int code = 0; code < static_cast<int>(sizeButtons_.size()); ++code)
    sizeButtons_[code]->setChecked(code == size);
  lineStyle_->setChecked(edited_.Integer("Cogi Line Style") != kLineNone);
  shadowed_->setChecked(edited_.Integer("Cogi Shadow Style") != 0);
  style3D_->setChecked(edited_.Integer("Cogi 3D Style") != 0);
  const int fill = edited_.Integer("Cogi Fill Style");
  fillActions_[0]->setChecked(fill == kFillSolid);
  fillActions_[1]->setChecked(fill == kFillClear);
  // A patterned or gradient style, or any other value, checks Fill Properties instead of Solid or
  // Clear.
  fillActions_[2]->setChecked(fill != kFillSolid && fill != kFillClear);
  // The first item of exactly the width is checked, else Other...
  const double width = edited_.Float("Cogi Line Width");
  bool found = false;
  for (const auto& [action, quarters] : lineActions_) {
    // Both sides are compared at float precision, so a stored width that differs from quarters / 4
    // only below that precision still matches; 6 quarters matches a width of 1.5. Through the
    // found flag, only the first matching item is checked.
    const bool match = !found && static_cast<float>(quarters / 4.0) == static_cast<float>(width);
    action->setChecked(match);
    found = found || match;
  }
  // With no exact item, Other... is checked; a width of 1.3, for example, falls on no quarter
  // step.
  lineOther_->setChecked(!found);
  loading_ = false;
  for (TOptionsPreview* preview : previews_)
    preview->update();
}

void TOptionsDialog::ReadTypedControls()
{
  // The typed boxes reach edited_ only here, just before Accept copies it.
  edited_.Set("Control Model", controlModel_->text());
  edited_.Set("Model Folder", modelFolder_->text());
  edited_.Set("Max Models", maxModels_->value());
}

void TOptionsDialog::Changed()
{
  // The boxes typed into keep what was typed until OK or Apply reads them.
  LoadButtons();
}

void TOptionsDialog::Accept(TOptionsResult result)
{
  ReadTypedControls();
  // edited_ becomes the shared record, which is then saved and synced to the store before the
  // dialog closes.
  preferences_ = edited_;
  preferences_.Save(store_);
  store_.Sync();
  // result_ is set before done so that Run can read it once exec returns.
  result_ = result;
  // Apply ends the dialog with a code other than Accepted, so exec's code also tells OK and Apply
  // apart.
  done(result == TOptionsResult::Ok ? QDialog::Accepted : QDialog::Accepted + 1);
}

// ---- Commands ------------------------------------------------------------------------------

void TOptionsDialog::OkClick()
{
  Accept(TOptionsResult::Ok);
}

void TOptionsDialog::ApplyClick()
{
  Accept(TOptionsResult::Apply);
}

void TOptionsDialog::RestoreDefaultsClick()
{
  // Any answer but Yes leaves everything unchanged.
  if (dialogs_.Ask(TBoxKind::Question, QStringLiteral("Confirm"), QStringLiteral("Are you sure?"),
                   TButtons::YesNo) != TAnswer::Yes)
    return;
  // Confirmed, so it holds whatever button closes the dialog: the store is emptied and the
  // record goes back to the defaults with it.
  store_.RemoveProgramKey();
  store_.Sync();
  preferences_.RestoreDefaults();
  // Both the shared record and the copy go back to the defaults, and LoadControls refills even the
  // typed boxes, dropping what was typed.
  edited_.RestoreDefaults();
  LoadControls();
}

void TOptionsDialog::ZoomSpeedClick()
{
  const std::optional<QString> typed = dialogs_.InputText(
      QStringLiteral("Set Model Zoom Speed"),
      QStringLiteral("Number of frames to draw during zooming (min 1):"), QStringLiteral("10"));
  if (!typed) return;
  bool number = false;
  // The text is trimmed before parsing: " 12 " gives 12, while "0", "-3" or "ten" report an error
  // and leave the setting as it was.
  const int frames = typed->trimmed().toInt(&number);
  if (!number || frames < 1) {
    dialogs_.ReportError(QStringLiteral("Invalid figure"));
    return;
  }
  edited_.Set("Animated Zoom Frames", frames);
  Changed();
}

void TOptionsDialog::SizeOrientationClick()
{
  if (!hooks_.PageSetup) return;
  // The Page Setup dialog opens on the values in edited_, not on the saved ones.
  const TPageChoice preset{edited_.Integer("Pages Across"), edited_.Integer("Pages Down"),
                           edited_.Integer("Orientation")};
  const std::optional<TPageChoice> chosen = hooks_.PageSetup(this, preset);
  if (!chosen) return;
  edited_.Set("Pages Across", chosen->PagesAcross);
  edited_.Set("Pages Down", chosen->PagesDown);
  edited_.Set("Orientation", chosen->Orientation);
  Changed();
}

void TOptionsDialog::FillStyleChosen(int style)
{
  edited_.Set("Cogi Fill Style", style);
  Changed();
}

void TOptionsDialog::FillPropertiesClick()
{
  if (!hooks_.FillProperties) return;
  // The preset carries the edited cogi colours and styles, each style narrowed to a byte.
  const TFillChoice preset{
      edited_.Colour("Cogi FG Color"),
      edited_.Colour("Cogi BG Color"),
      static_cast<std::uint8_t>(edited_.Integer("Cogi Fill Style")),
      static_cast<std::uint8_t>(edited_.Integer("Cogi Pattern Style")),
      static_cast<std::uint8_t>(edited_.Integer("Cogi Gradient Style")),
  };
  const std::optional<TFillChoice> chosen = hooks_.FillProperties(this, preset);
  if (chosen) {
    edited_.Set("Cogi Fill Style", chosen->FillStyle);
    edited_.Set("Cogi Pattern Style", chosen->PatternIndex);
    // Kept too, so that new objects get the gradient that was chosen.
    edited_.Set("Cogi Gradient Style", chosen->GradientIndex);
  }
  // Changed runs even when the dialog is cancelled. Triggering a checkable action flips its own
  // check, and reloading puts the checks back as edited_ says.
  Changed();
}

void TOptionsDialog::LineThicknessChosen(int quarters)
{
  edited_.Set("Cogi Line Width", quarters / 4.0);
  // The width is the quarter count divided by 4, so 6 quarters store 1.5.
  Changed();
}

void TOptionsDialog::LineThicknessOtherClick()
{
  const std::optional<QString> typed =
      dialogs_.InputText(QStringLiteral("Other Line Width"),
                         QStringLiteral("Enter a Line Width in pts"), QStringLiteral("20.0"));
  if (typed) {
    bool number = false;
    const double width = typed->trimmed().toDouble(&number);
    // "abc" reports an error, a negative figure such as -1 is dropped without a message, and "2.5"
    // is stored as the width.
    if (!number)
      dialogs_.ReportError(QStringLiteral("'%1' is not a valid floating point value").arg(*typed));
    else if (width >= 0)  // held to the setting's range
      edited_.Set("Cogi Line Width", width);
  }
  // As in FillPropertiesClick, reloading resets the Other... check that triggering flipped.
  Changed();
}

void TOptionsDialog::ChooseColour(TSettingId id, const QString& title)
{
  const std::optional<TColorRef> colour = dialogs_.ChooseColour(title, edited_.Colour(id));
  if (!colour) return;
  edited_.Set(id, static_cast<int>(*colour & 0xFFFFFF));
  Changed();
}

void TOptionsDialog::ControlModelBrowse()
{
  TFileRequest request;
  request.Title = QStringLiteral("Select Control Model");
  request.Filter = QStringLiteral("Mindorra Model (*.mdl)|*.mdl");
  // The browse dialog opens on the path now in the box, and only the first file chosen is kept.
  request.FileName = controlModel_->text();
  request.PreviewModels = true;
  const std::optional<TFileChoice> chosen = dialogs_.OpenFiles(request);
  if (chosen && !chosen->Files.isEmpty()) controlModel_->setText(chosen->Files.front());
}

void TOptionsDialog::ModelFolderBrowse()
{
  const std::optional<QString> folder = dialogs_.ChooseFolder(
      QStringLiteral("Choose a folder to act as your default model folder."), modelFolder_->text());
  if (!folder) return;
  QString path = *folder;
  // Trailing separators of either kind are removed while more than one character remains:
  // "/data/models//" becomes "/data/models", and "/" stays as it is.
  while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
    path.chop(1);
  // The choice goes into the box only; it reaches edited_ when OK or Apply reads the typed
  // controls.
  modelFolder_->setText(path);
}
