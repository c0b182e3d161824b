// The clipboard commands in the main window, through the real system clipboard of the
// offscreen platform: what a copy offers other programs, pasting between windows, what other
// programs' pictures and text become, Insert Model from its dialog, and files dropped on a
// model window.
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "app/commands/commandcontext.h"
#include "app/shell/modelwindows.h"
#include "app/shell/statuspanel.h"
#include "app/shelltestsupport.h"
#include "document/modelview.h"
#include "interaction/modelpaintbox.h"
#include "io/clipboard/objectblock.h"
#include "model/arrow.h"
#include "model/embedded/clipart.h"
#include "testsupport.h"

using namespace shelltest;

namespace {

class ClipboardCommands : public TShellTest {
 protected:
  void SetUp() override
  {
    TShellTest::SetUp();
    // Cleared so that nothing left on the clipboard by an earlier test can enable Paste.
    QGuiApplication::clipboard()->clear();
  }
  TModelForm& Form() { return *main->ActiveModel(); }
  TModelDocument& Document() { return Form().Document(); }
  QAction* Action(TCommandId id) { return main->Context().Commands().Action(id); }
  bool Enabled(TCommandId id)
  {
    // Controls are brought up to date before each check, so the action's enabled state reflects
    // the current selection and clipboard.
    main->UpdateControls();
    return Action(id)->isEnabled();
  }
  void Trigger(TCommandId id) { Action(id)->trigger(); }
  std::vector<CGPObject*> Selected()
  {
    // The selected objects, in the document's order.
    std::vector<CGPObject*> selected;
    for (CGPObject* object : Document().Objects)
      if (object->Selected) selected.push_back(object);
    return selected;
  }
  QString LastCaption() { return Document().UndoList.back().Caption; }
  // Two hexagons joined by an arrow, selected, recorded as the window's baseline.
  void TwoJoinedCogis()
  {
    TCogi* a = iotest::AddCogi(Document(), 2, 2, 7, QStringLiteral("alpha"));
    TCogi* b = iotest::AddCogi(Document(), 4, 2, 7, QStringLiteral("beta"));
    // The arrow starts and ends at the two hexagons' positions and is attached to both ends, so a
    // copy carries the joins.
    auto* arrow = static_cast<TArrow*>(Document().CreateObject(okArrow));
    arrow->FromX = a->X;
    arrow->FromY = a->Y;
    arrow->ToX = b->X;
    arrow->ToY = b->Y;
    TArrow::AttachArrowEnd(a, arrow, -1, TArrowEnd::Start);
    TArrow::AttachArrowEnd(b, arrow, -1, TArrowEnd::Finish);
    arrow->Recalculate(&Document().Objects, true);
    // Marks the built model as the window's starting state; the copy test later expects no undo
    // steps.
    TUndoRecorder::TakeBaseline(Document());
    Document().SelectAll();
  }
  // The clipboard takes ownership of the data, which is why callers pass a fresh object made with
  // new.
  static void Offer(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
  static QByteArray PngOf(QSize size)
  {
    // Blue PNG bytes of the given size, to stand for another program's picture.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
  }
};

}  // namespace

TEST_F(ClipboardCommands, ACopyOffersOtherProgramsPicturesAndTextAndPastesJoinedInAnotherWindow)
{
  Start();
  TModelForm& first = Form();
  TwoJoinedCogis();
  Trigger(TCommandId::EditCopy);

  const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(offered, nullptr);
  // A copy offers four formats: the program's own object block, PNG, SVG and UTF-8 text.
  for (const char* type :
       {"application/x-mindorra-objects", "image/png", "image/svg+xml", "text/plain;charset=utf-8"})
    EXPECT_TRUE(offered->formats().contains(QLatin1String(type))) << type;
  const QImage png = QImage::fromData(offered->data(QStringLiteral("image/png")), "png");
  ASSERT_FALSE(png.isNull());
  EXPECT_GT(png.width(), png.height());
  // The corner pixel is white, so the picture has a white background.
  EXPECT_EQ(png.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_TRUE(offered->data(QStringLiteral("image/svg+xml")).contains("<svg"));
  // The plain text is the objects' texts one per line, in order.
  EXPECT_EQ(QString::fromUtf8(offered->data(QStringLiteral("text/plain;charset=utf-8"))),
            QStringLiteral("alpha\nbeta"));
  EXPECT_EQ(offered->text(), QStringLiteral("alpha\nbeta"));
  // The copy changed nothing in the model it came from.
  EXPECT_EQ(Document().UndoList.size(), 0u);

  // The new window becomes the active one, so Form() and Document() now refer to it.
  TModelForm* second = main->CreateModelWindow();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(&Form(), second);
  EXPECT_TRUE(Enabled(TCommandId::EditPaste));
  Trigger(TCommandId::EditPaste);
  ASSERT_EQ(Document().Objects.size(), 3u);
  // The arrow pastes last and is joined to the pasted copies of the hexagons, not to the originals
  // in the first window.
  auto* arrow = dynamic_cast<TArrow*>(Document().Objects[2]);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->FromObject, Document().Objects[0]);
  EXPECT_EQ(arrow->ToObject, Document().Objects[1]);
  EXPECT_EQ(Selected().size(), 3u);
  // A new window starts the cascade again: the first paste is a quarter inch off the centre.
  const TModelPoint centre = TObjectBlock::GroupCentre(Selected());
  const TModelPoint view = Document().WindowCentre();
  // The tolerance is one pixel at 96 pixels per inch.
  EXPECT_NEAR(centre.X, view.X + 0.25, 1.0 / 96);
  EXPECT_NEAR(centre.Y, view.Y + 0.25, 1.0 / 96);
  EXPECT_EQ(LastCaption(), QStringLiteral("Paste Object"));
  EXPECT_EQ(Action(TCommandId::EditUndo)->text(), QStringLiteral("Undo Paste Object"));
  // One undo removes all three pasted objects, and the first window still has its three.
  Trigger(TCommandId::EditUndo);
  EXPECT_TRUE(Document().Objects.empty());
  EXPECT_EQ(first.Document().Objects.size(), 3u);
}

TEST_F(ClipboardCommands, CutAndCopyFollowTheSelectionAndCutUndoes)
{
  Start();
  TwoJoinedCogis();
  // With nothing selected, Cut and Copy are disabled. Paste is disabled too, since SetUp cleared
  // the clipboard.
  Document().DeselectAll(true);
  EXPECT_FALSE(Enabled(TCommandId::EditCut));
  EXPECT_FALSE(Enabled(TCommandId::EditCopy));
  EXPECT_FALSE(Enabled(TCommandId::EditPaste));
  Document().Objects[0]->Selected = true;
  EXPECT_TRUE(Enabled(TCommandId::EditCut));
  EXPECT_TRUE(Enabled(TCommandId::EditCopy));

  // Cut removes only the selected hexagon. The remaining hexagon becomes object 0 and the arrow
  // object 1.
  Trigger(TCommandId::EditCut);
  ASSERT_EQ(Document().Objects.size(), 2u);
  // The arrow lost its start with the hexagon it rested on; the clipboard holds the hexagon.
  EXPECT_EQ(dynamic_cast<TArrow*>(Document().Objects[1])->FromObject, nullptr);
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(
      QStringLiteral("application/x-mindorra-objects")));
  EXPECT_TRUE(Enabled(TCommandId::EditPaste));
  // Undo brings back the cut hexagon, so there are three objects again.
  Trigger(TCommandId::EditUndo);
  EXPECT_EQ(Document().Objects.size(), 3u);
}

TEST_F(ClipboardCommands, PicturesAndLinesFromOtherProgramsPasteAsClipartAndCogis)
{
  Start();
  // Ownership passes to the clipboard through Offer.
  auto* png = new QMimeData;
  png->setData(QStringLiteral("image/png"), PngOf(QSize(30, 15)));
  Offer(png);
  EXPECT_TRUE(Enabled(TCommandId::EditPaste));
  Trigger(TCommandId::EditPaste);
  ASSERT_EQ(Document().Objects.size(), 1u);
  auto* clipart = dynamic_cast<TClipart*>(Document().Objects[0]);
  ASSERT_TRUE(clipart && clipart->Picture);
  EXPECT_EQ(clipart->Picture->Width(), 30);
  EXPECT_EQ(LastCaption(), QStringLiteral("Paste Image"));

  // A picture file copied in a file manager: the file's picture, not its name as text.
  auto* file = new QMimeData;
  // The data carries both a file URL and a text. The URL wins, so the picture is pasted with the
  // file's 40-pixel width.
  file->setUrls(
      {QUrl::fromLocalFile(testsupport::DataPath(QStringLiteral("pictures/picture_40x20.png")))});
  file->setText(QStringLiteral("picture_40x20.png"));
  Offer(file);
  Trigger(TCommandId::EditPaste);
  ASSERT_EQ(Document().Objects.size(), 2u);
  clipart = dynamic_cast<TClipart*>(Document().Objects[1]);
  ASSERT_TRUE(clipart && clipart->Picture);
  EXPECT_EQ(clipart->Picture->Width(), 40);

  // A drawing from the shipped clipart, as an SVG file.
  auto* drawing = new QMimeData;
  // An SVG file from the shipped clipart also pastes as clipart.
  drawing->setUrls({QUrl::fromLocalFile(
      QStringLiteral(MINDORRA_SHIPPED_DATA "/clipart/Thinking Symbols/light-bulb.svg"))});
  Offer(drawing);
  Trigger(TCommandId::EditPaste);
  ASSERT_EQ(Document().Objects.size(), 3u);
  EXPECT_EQ(Document().Objects[2]->KindCode(), okClipart);

  // Several lines with Shift+Ctrl+V: a hexagon for each.
  QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo\nthree"));
  EXPECT_TRUE(Enabled(TCommandId::EditPasteAsCogis));
  EXPECT_EQ(Action(TCommandId::EditPasteAsCogis)->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Shift+V")));
  Trigger(TCommandId::EditPasteAsCogis);
  ASSERT_EQ(Document().Objects.size(), 6u);
  EXPECT_EQ(Selected().size(), 3u);
  for (CGPObject* cogi : Selected())
    EXPECT_EQ(cogi->KindCode(), okCogi);
  // There are four undo steps: one each for the three pastes and one for the hexagons pasted from
  // text.
  EXPECT_EQ(Document().UndoList.size(), 4u);
}

TEST_F(ClipboardCommands, InsertModelFromItsDialogAndADamagedFileLeavesTheWindowAsItWas)
{
  // A model file with three objects, and beside it a copy missing its last 30 bytes.
  const QString plan = MakeModel(QStringLiteral("plan.mdl"), 3);
  QFile file(plan);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  file.close();
  const QString damaged = ModelPath(QStringLiteral("damaged.mdl"));
  QFile out(damaged);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(whole.left(whole.size() - 30));
  out.close();

  Start();
  iotest::AddCogi(Document(), 1, 1);
  TUndoRecorder::TakeBaseline(Document());
  int progress = 0;
  // Counts progress signals, to show that the load reported progress.
  QObject::connect(&Form(), &TModelForm::ProgressChanged, [&progress] { ++progress; });
  EXPECT_TRUE(Enabled(TCommandId::EditInsertModel));
  dialogs.Forget();
  dialogs.openChoices.push_back(TFileChoice{{plan}, false});
  Trigger(TCommandId::EditInsertModel);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].Title, QStringLiteral("Insert Model"));
  EXPECT_EQ(Document().Objects.size(), 4u);
  EXPECT_EQ(Selected().size(), 3u);
  EXPECT_EQ(LastCaption(), QStringLiteral("Insert Model"));
  EXPECT_GT(progress, 0);
  EXPECT_FALSE(main->Context().Status().InProgress());

  // A damaged file: its message, and the window as it was, unlocked, the cursor and the
  // status bar back to normal.
  const std::size_t steps = Document().UndoList.size();
  dialogs.Forget();
  dialogs.openChoices.push_back(TFileChoice{{damaged}, false});
  Trigger(TCommandId::EditInsertModel);
  ASSERT_EQ(dialogs.Count(QStringLiteral("message")), 1);
  EXPECT_TRUE(dialogs.Texts(QStringLiteral("message"))
                  .front()
                  .contains(QStringLiteral("damaged or incomplete")));
  EXPECT_EQ(Document().Objects.size(), 4u);
  EXPECT_EQ(Document().UndoList.size(), steps);
  // The window is left in no mode, and the override cursor is gone.
  EXPECT_EQ(Document().Mode, opNone);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(main->Context().Status().InProgress());

  // With no model open the chosen model simply opens.
  Form().ApproveClose();
  main->Context().Windows().Area().closeAllSubWindows();
  ASSERT_EQ(main->ActiveModel(), nullptr);
  // With no model window open, Insert Model opens the chosen file as a new window instead.
  dialogs.openChoices.push_back(TFileChoice{{plan}, false});
  Trigger(TCommandId::EditInsertModel);
  ASSERT_NE(main->ActiveModel(), nullptr);
  EXPECT_EQ(Document().Objects.size(), 3u);
}

TEST_F(ClipboardCommands, DroppedPicturesLandWhereDroppedAndModelsOpenFromTheFreeSurface)
{
  const QString plan = MakeModel(QStringLiteral("plan.mdl"), 2);
  Start();
  const TModelPoint middle = Document().WindowCentre();
  TCogi* cogi = iotest::AddCogi(Document(), middle.X, middle.Y);
  Form().PaintBox().PaintNow(false);
  const TModelView view(Document());
  // Screen points at the hexagon's centre, and at 3 inches across and 1 inch off in y from the
  // middle, where nothing lies yet.
  const QPoint onCogi(view.ScreenX(cogi->X), view.ScreenY(cogi->Y));
  const QPoint free(view.ScreenX(middle.X + 3), view.ScreenY(middle.Y - 1));
  // As a drag from a file manager: the pointer enters, and only a surface that accepted the
  // entry gets the drop.
  const auto send = [this](QEvent::Type type, QPoint at, QMimeData& data) {
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, type);
    // Set to false before sending, so isAccepted reports only what the paint box decided.
    event.setAccepted(false);
    QCoreApplication::sendEvent(&Form().PaintBox(), &event);
    return event.isAccepted();
  };
  const auto enter = [&send](QPoint at, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return send(QEvent::DragEnter, at, data);
  };
  const auto drop = [&send](QPoint at, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // The drop is sent only when the entry was accepted, as a real drag would do.
    return send(QEvent::DragEnter, at, data) && send(QEvent::Drop, at, data);
  };
  const QUrl picture =
      QUrl::fromLocalFile(testsupport::DataPath(QStringLiteral("pictures/picture_96x48.bmp")));
  const QUrl model = QUrl::fromLocalFile(plan);
  const QUrl text = QUrl::fromLocalFile(testsupport::DataPath(QStringLiteral("rtf/word.rtf")));

  // A model over an object is refused; a picture is taken anywhere; other files never.
  EXPECT_FALSE(enter(onCogi, {model}));
  EXPECT_TRUE(enter(free, {model}));
  EXPECT_TRUE(enter(onCogi, {picture}));
  EXPECT_FALSE(enter(free, {text}));

  TModelForm* window = &Form();
  // Two copies of one picture. The first lands exactly at the drop point and the second a quarter
  // inch to its right, and both together make one undo step.
  EXPECT_TRUE(drop(free, {picture, picture}));
  ASSERT_EQ(Document().Objects.size(), 3u);
  auto* clipart = dynamic_cast<TClipart*>(Document().Objects[1]);
  ASSERT_NE(clipart, nullptr);
  EXPECT_NEAR(clipart->X, view.ModelXAt(free.x()), 1e-9);
  EXPECT_NEAR(clipart->Y, view.ModelYAt(free.y()), 1e-9);
  EXPECT_DOUBLE_EQ(Document().Objects[2]->X, clipart->X + 0.25);
  EXPECT_EQ(LastCaption(), QStringLiteral("Insert Clipart"));
  EXPECT_EQ(Document().UndoList.size(), 1u);

  // A model dropped on an object is refused and opens no window.
  EXPECT_FALSE(drop(onCogi, {model}));
  EXPECT_EQ(main->Models().size(), 1);
  // Not where the pictures now lie.
  const QPoint stillFree(view.ScreenX(middle.X - 3), view.ScreenY(middle.Y + 1));
  // A model dropped on free surface opens in a new window of its own, named after the file.
  EXPECT_TRUE(drop(stillFree, {model}));
  ASSERT_EQ(main->Models().size(), 2);
  EXPECT_NE(&Form(), window);
  EXPECT_EQ(QFileInfo(Document().FileName).fileName(), QStringLiteral("plan.mdl"));
}
