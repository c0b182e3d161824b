/*
 * Renumbers objects by clicking: each left release on an object gives it the document's next
 * number, marks the document changed and advances the counter, which the cursor then shows.
 * Entering clears the exhausted flag, centres the pointer and confines it to the window; a right
 * release returns to the idle mode.
 */
#include "interaction/modes/renumbermode.h"

#include <limits>

#include "document/documentobserver.h"
#include "interaction/cursorid.h"
#include "interaction/interactionhost.h"
#include "interaction/modelock.h"
#include "interaction/modemachine.h"

std::optional<int> TRenumberMode::EntryCursor() const
{
  return crRenumber;
}

void TRenumberMode::Enter()
{
  // A new entry may renumber again even after the last run hit the limit; the counter itself is
  // kept.
  exhausted_ = false;
  IInteractionHost& host = machine_.Host();
  host.SetRenumberCursor(machine_.Document().NextRenumber);
  host.CentreCursor();
  host.ConfineCursor(true);
}

void TRenumberMode::MouseMove(const TPointerInput& input)
{
  machine_.Host().SetHint(QStringLiteral(
      "|Click an Cogi to renumber it to the number shown in the Cursor.  RIGHT click to stop."));
  TModeLock lock(machine_.Document());
  // Clicks go without a held button here, so a pointer resting at the edge scrolls too.
  if (machine_.RestingAutoScroll(input.Pixel)) machine_.RepaintFully();
}

void TRenumberMode::MouseUp(const TPointerInput& input)
{
  if (input.Button == TMouseButton::Right) {
    machine_.SetMode(opNone);
    return;
  }
  if (input.Button != TMouseButton::Left) return;
  CGPObject* object = machine_.HitTest(input.Pixel);
  if (!object) return;
  TModelDocument& document = machine_.Document();
  // After the largest number was given out, clicks on objects only report an error and change
  // nothing.
  if (exhausted_) {
    if (IDocumentObserver* observer = document.Observer())
      observer->ReportError(QStringLiteral("Invalid Number."));
    return;
  }
  object->Number = document.NextRenumber;
  document.ChangePending = true;
  // At 2147483647 the object still takes that number, but the counter stays put and the flag
  // blocks the next click instead of overflowing.
  if (document.NextRenumber == std::numeric_limits<std::int32_t>::max())
    exhausted_ = true;
  else
    ++document.NextRenumber;
  IInteractionHost& host = machine_.Host();
  host.SetRenumberCursor(document.NextRenumber);
  host.SetWindowCursor(crRenumber);
  machine_.RepaintFully();
}
