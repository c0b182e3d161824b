/*
 * Carries out menu commands on one model window. A TModelCommands holds the form and the dialog
 * service. Most attribute commands change the selected objects of the matching class, or the
 * document's default for new objects when none of that class is selected, and then call Record to
 * mark the change, add an undo step under a caption and repaint. View and mode commands go through
 * TModelView or ChangeMode and only repaint. Prompts read text with TNumberInput and check it
 * against numberranges before anything changes.
 */
#include "app/editing/modelcommands.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/dialogservice.h"
#include "app/dialogs/numberinput.h"
#include "app/modelform.h"
#include "document/modeldocument.h"
#include "document/modelview.h"
#include "interaction/gestures/selectionrotator.h"
#include "interaction/modelpaintbox.h"
#include "model/cogi.h"
#include "model/layers/angled.h"
#include "model/layers/filled.h"
#include "model/layers/lined.h"
#include "model/objectkind.h"
#include "model/operationmode.h"

TModelDocument& TModelCommands::Document() const
{
  return form_.Document();
}

void TModelCommands::Record(const QString& caption)
{
  TModelDocument& document = Document();
  // Every recorded command thus also sets ChangePending and ends with a repaint of the form.
  document.ChangePending = true;
  document.RecordUndo(caption);
  form_.Repaint();
}

void TModelCommands::Beep()
{
  // A command that cannot apply reports through the dialog service's ReportError rather than
  // beeping directly.
  dialogs_.ReportError(QString());
}

// ---- Edit ---------------------------------------------------------------------------------

void TModelCommands::Delete()
{
  TModelDocument& document = Document();
  // In text-editing mode the model is left alone.
  if (document.Mode == opEditText) return;
  document.DeleteSelection();
  form_.Repaint();
}

void TModelCommands::SelectAll()
{
  if (Document().Mode == opEditText) return;
  Document().SelectAll();
  form_.PaintBox().PaintSelection();
}

// ---- Attributes ---------------------------------------------------------------------------

void TModelCommands::SetSize(int sizeCode)
{
  TModelDocument& document = Document();
  // With at least one Cogi selected, only the selected Cogis change, each keeping its shape
  // variant; otherwise the size becomes the default for new Cogis. Both paths record an undo step.
  if (document.AnySelectedOfClass<TCogi>()) {
    for (CGPObject* object : document.Objects) {
      auto* cogi = dynamic_cast<TCogi*>(object);
      if (!cogi || !cogi->Selected) continue;
      cogi->SetShape(cogi->ShapeVariant, sizeCode);
      // Each reshaped Cogi is recalculated against the whole object list.
      cogi->Recalculate(&document.Objects, true);
    }
  } else {
    document.CogiSize = static_cast<std::uint8_t>(sizeCode);
  }
  Record(QStringLiteral("Change Size"));
}

void TModelCommands::SetFill(std::uint8_t style)
{
  TModelDocument& document = Document();
  // Changing only the default returns before Record, so there is no undo step, no change mark and
  // no repaint.
  if (!document.AnySelectedOfClass<TFilled>()) {
    document.FillStyle = style;
    return;
  }
  for (CGPObject* object : document.Objects)
    if (auto* filled = dynamic_cast<TFilled*>(object); filled && filled->Selected) {
      filled->FillStyle = style;
      // The fill picture is dropped so that the chosen style is what shows.
      filled->FillPicture.reset();
    }
  Record(QStringLiteral("Fill Properties"));
}

void TModelCommands::ToggleShowLine()
{
  TModelDocument& document = Document();
  // Any style other than none turns to none, and none turns to solid, so a line of any other style
  // toggled twice comes back solid.
  const auto flip = [](std::uint8_t style) { return style == kLineNone ? kLineSolid : kLineNone; };
  if (document.AnySelectedOfClass<TLined>()) {
    for (CGPObject* object : document.Objects)
      if (auto* lined = dynamic_cast<TLined*>(object); lined && lined->Selected)
        lined->LineStyle = flip(lined->LineStyle);
  } else {
    document.LineStyle = flip(document.LineStyle);
  }
  Record(QStringLiteral("Line Style"));
}

void TModelCommands::SetLineWidth(double points)
{
  // The negated test also turns away NaN, which compares false; a width above 100 is clamped, so
  // 250 becomes 100.
  if (!(points >= 0.0)) return;
  const auto width = static_cast<float>(TNumberInput::Clamp(points, numberranges::kLineWidth));
  TModelDocument& document = Document();
  if (document.AnySelectedOfClass<TLined>()) {
    for (CGPObject* object : document.Objects)
      if (auto* lined = dynamic_cast<TLined*>(object); lined && lined->Selected) {
        lined->LineWidth = width;
        object->Recalculate(&document.Objects, false);
      }
  } else {
    document.LineWidth = width;
  }
  Record(QStringLiteral("Line Thickness"));
}

void TModelCommands::AskLineWidth()
{
  dialogs_.Beep(TBeep::Asterisk);
  const std::optional<QString> text =
      dialogs_.InputText(QStringLiteral("Other Line Width"),
                         QStringLiteral("Enter a Line Width in pts"), QStringLiteral("20.0"));
  if (!text) return;
  const std::optional<double> width = TNumberInput::Decimal(*text);
  if (!width) {
    dialogs_.ReportError(TNumberInput::NotADecimal(*text));
    return;
  }
  // A negative width is dropped with no message, while one above 100 is reported as an invalid
  // figure.
  if (*width < 0.0) return;
  if (!TNumberInput::Within(*width, numberranges::kLineWidth)) {
    dialogs_.ReportError(TNumberInput::InvalidFigure());
    return;
  }
  SetLineWidth(*width);
}

void TModelCommands::ToggleShadow()
{
  TModelDocument& document = Document();
  // With any selection, only the selected objects change; the default changes only when nothing is
  // selected.
  if (document.SelectedCount() > 0) {
    for (CGPObject* object : document.Objects)
      if (object->Selected) object->Shadow = object->Shadow != 1 ? 1 : 0;
  } else {
    document.Shadow = document.Shadow == 0 ? 1 : 0;
  }
  Record(QStringLiteral("Toggle Shadow"));
}

void TModelCommands::Toggle3D()
{
  TModelDocument& document = Document();
  if (document.SelectedCount() > 0) {
    for (CGPObject* object : document.Objects)
      if (object->Selected) object->Style3D = object->Style3D == 0 ? 1 : 0;
  } else {
    document.Style3D = document.Style3D == 0 ? 1 : 0;
  }
  Record(QStringLiteral("Toggle 3D"));
}

void TModelCommands::ToggleShowNumber(bool on)
{
  // This sets the value rather than flipping it: the caller passes the state to give.
  TModelDocument& document = Document();
  if (document.SelectedCount() > 0) {
    for (CGPObject* object : document.Objects)
      if (object->Selected) object->ShowNumber = on;
  } else {
    document.ShowNumber = on;
  }
  Record(QStringLiteral("Numbering"));
}

// ---- Order and turning --------------------------------------------------------------------

void TModelCommands::SendToBack()
{
  // These go straight to the document's commands, and only a repaint follows here, with no Record.
  Document().SendToBackCommand();
  form_.Repaint();
}

void TModelCommands::BringToFront()
{
  Document().BringToFrontCommand();
  form_.Repaint();
}

void TModelCommands::RotateRight()
{
  TModelDocument& document = Document();
  if (document.SelectedCount() == 0) {
    Beep();
    return;
  }
  // The turn is made about the centre that the paint box's machine gives for the selection; the
  // undo step is recorded only when RotateSelection reports success.
  const TModelPoint centre = form_.PaintBox().Machine().SelectionCentre();
  if (TSelectionRotator::RotateSelection(document, centre, 90))
    Record(QStringLiteral("Rotate Right"));
}

void TModelCommands::FreeRotate()
{
  TModelDocument& document = Document();
  // Only the first selected object is tested for TAngled; the turn itself comes later, in the
  // rotate-ready mode.
  if (!dynamic_cast<TAngled*>(document.FirstSelected())) {
    Beep();
    return;
  }
  document.ChangeMode(opRotateReady);
  form_.Repaint();
}

// ---- Numbering ----------------------------------------------------------------------------

void TModelCommands::Renumber()
{
  TModelDocument& document = Document();
  if (document.Objects.empty()) {
    Beep();
    return;
  }
  // The prompt repeats after each rejected entry until a valid start is given or Cancel is
  // pressed.
  for (;;) {
    dialogs_.Beep(TBeep::Asterisk);
    const std::optional<QString> text = dialogs_.InputText(
        QStringLiteral("Renumber Cogis"),
        QStringLiteral("Enter a starting number to begin renumbering from:"), QStringLiteral("1"));
    if (!text) return;
    const std::optional<std::int64_t> start = TNumberInput::Integer(*text);
    // Rejected are non-integers, -1, values outside 32 bits and starts the document says do not
    // fit with its count. For example, "3000000000" parses as a 64-bit number but fails the range,
    // so the error shows and the prompt comes back.
    if (!start || *start == -1 ||
        !TNumberInput::Within(static_cast<double>(*start), numberranges::kRenumberStart) ||
        !document.RenumberStartFits(*start)) {
      dialogs_.ReportError(TNumberInput::InvalidNumber());
      continue;
    }
    // The range check above makes the cast to int exact.
    document.RenumberCommand(static_cast<int>(*start));
    form_.Repaint();
    return;
  }
}

// ---- View ---------------------------------------------------------------------------------

void TModelCommands::ZoomMenu(int value)
{
  // Menu value 1 means the whole model; any other value is a percentage, so 200 zooms to 200 %.
  if (value == 1) {
    TModelView(Document()).ShowWholeModel();
    form_.Repaint();
    return;
  }
  ZoomTo(value);
}

void TModelCommands::ZoomTo(double percent)
{
  TModelView view(Document());
  // The value is clamped to 1–400 first, so 1000 becomes 400 and 0.5 becomes 1, and only then
  // compared with the whole-model zoom.
  const double zoom = TNumberInput::Clamp(percent, numberranges::kZoomPercent);
  // At or below the whole-model zoom the whole model is shown.
  if (zoom <= view.WholeModelZoom())
    view.ShowWholeModel();
  else
    view.SetView(false, zoom, 0, 0, 0, 0);
  form_.Repaint();
}

void TModelCommands::AskZoom()
{
  dialogs_.Beep(TBeep::Asterisk);
  const std::optional<QString> text =
      dialogs_.InputText(QStringLiteral("Set Zoom"), QStringLiteral("Enter the % zoom required:"),
                         QStringLiteral("100"));
  if (!text) return;
  // Text that is not a whole number counts as 100 %.
  const std::optional<std::int64_t> value = TNumberInput::Integer(*text);
  // ZoomTo clamps again; "150.5" fails Integer and gives 100.
  ZoomTo(value ? TNumberInput::Clamp(static_cast<double>(*value), numberranges::kZoomPercent)
               : 100.0);
}

void TModelCommands::AskZoomSpeed()
{
  TModelDocument& document = Document();
  dialogs_.Beep(TBeep::Asterisk);
  const std::optional<QString> text =
      dialogs_.InputText(QStringLiteral("Set Model Zoom Speed"),
                         QStringLiteral("Number of frames to draw during zooming (min 1):"),
                         QString::number(document.ZoomFrames));
  if (!text) return;
  const std::optional<std::int64_t> frames = TNumberInput::Integer(*text);
  // Counts below 1 or above 100, such as 0 or 150, are refused and the old speed is kept.
  if (!frames || !TNumberInput::Within(static_cast<double>(*frames), numberranges::kZoomFrames)) {
    dialogs_.ReportError(TNumberInput::InvalidFigure());
    return;
  }
  document.ZoomFrames = static_cast<std::int32_t>(*frames);
  // The zoom speed is a model setting, so changing it adds an undo step.
  Record(QStringLiteral("Zoom Speed"));
}

void TModelCommands::WholeModel()
{
  TModelView view(Document());
  view.WholeModelCommand();
  form_.Repaint();
}

void TModelCommands::ZoomBack()
{
  TModelView view(Document());
  view.ZoomBack(form_.PaintBox().AsyncInput());
  form_.Repaint();
}

void TModelCommands::ToggleGrid()
{
  // The grid and snapping toggles repaint but record no undo step.
  Document().ShowGrid = !Document().ShowGrid;
  form_.Repaint();
}

void TModelCommands::ToggleSnapToGrid()
{
  Document().SnapToGrid = !Document().SnapToGrid;
  form_.Repaint();
}

void TModelCommands::ToggleSnapToShape()
{
  Document().SnapToShape = !Document().SnapToShape;
  form_.Repaint();
}

void TModelCommands::ClearBackground()
{
  TModelDocument& document = Document();
  // With no background there is nothing to clear, so an error is reported instead.
  if (!document.Background) {
    Beep();
    return;
  }
  document.SetBackground(std::nullopt);
  Record(QStringLiteral("Clear Background"));
}

// ---- Modes --------------------------------------------------------------------------------

void TModelCommands::StartTool(TCreationTool tool)
{
  TModelDocument& document = Document();
  // Every tool starts with a creation angle of 0.
  document.CreateAngle = 0;
  // The tag is split into three bytes: bits 0–7 go to NewArrowStyle, 8–15 to NewArrowA and 16–23
  // to NewArrowB. For example, 65536 gives 0, 0 and 1, and 10 gives 10, 0 and 0.
  const auto arrow = [&document](std::uint32_t tag) {
    document.NewArrowStyle = static_cast<std::uint8_t>(tag & 0xFF);
    document.NewArrowA = static_cast<std::uint8_t>((tag >> 8) & 0xFF);
    document.NewArrowB = static_cast<std::uint8_t>((tag >> 16) & 0xFF);
    document.ChangeMode(opCreateArrows);
  };
  switch (tool) {
    case TCreationTool::Cogis: {
      document.CreateKind = okCogi;
      document.CreateVariant = 7;
      // Above kCogiLarge the standard size is not looked up, and the previous creation width and
      // height stay.
      if (document.CogiSize <= kCogiLarge) {
        const TCogiDimensions size = TCogi::StandardSize(7, document.CogiSize);
        document.CreateWidth = size.Width;
        document.CreateHeight = size.Height;
      }
      document.ChangeMode(opPlaceShape);
      break;
    }
    case TCreationTool::Clusters:
      document.CreateKind = okCluster;
      document.CreateVariant = 0;
      // Clusters start from a size of 1 by 1.
      document.CreateWidth = 1.0;
      document.CreateHeight = 1.0;
      document.ChangeMode(opCreateClusters);
      break;
    case TCreationTool::Freeform:
      document.CreateKind = okFreeShape;
      // Freeform leaves the creation width and height as they were.
      document.CreateVariant = 0;
      document.ChangeMode(opFreeform);
      break;
    case TCreationTool::ArrowPlain:
      arrow(0);
      break;
    case TCreationTool::Line:
      arrow(10);
      break;
    case TCreationTool::ArrowDefault:
      arrow(65536);
      break;
  }
}

void TModelCommands::EnterMode(int mode)
{
  // The caller's number is cast to TOperationMode as it stands, and the repaint shows the new
  // mode.
  Document().ChangeMode(static_cast<TOperationMode>(mode));
  form_.Repaint();
}

void TModelCommands::EditText()
{
  // With no objects there is no text to pick, so an error is reported.
  if (Document().Objects.empty()) {
    Beep();
    return;
  }
  // The text-picking mode is entered without a repaint of its own.
  Document().ChangeMode(opPickText);
}
