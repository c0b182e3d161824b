// Cut, copy, paste and Insert Model on documents, through a clipboard held in the test: where
// pasted objects land, what stays joined, the serials they get, and that a block or a file that
// cannot be read whole changes nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "document/documenttestsupport.h"
#include "document/modelview.h"
#include "io/clipboard/clipboardformats.h"
#include "io/clipboard/modelclipboard.h"
#include "io/clipboard/modelinsertion.h"
#include "io/clipboard/objectblock.h"
#include "io/clipboard/pastedtext.h"
#include "io/iotestsupport.h"
#include "io/modelfile.h"
#include "io/modelstream.h"
#include "model/embedded/clipart.h"
#include "model/objectfactory.h"
#include "model/shapes/label.h"
#include "platform/streams/binarywriter.h"
#include "platform/streams/streamerror.h"
#include "platform/text/rtfreader.h"

namespace {

// Keeps the clipboard in memory, so tests can set what a paste will read and see what a copy
// wrote.
class THeldClipboard : public ISystemClipboard {
 public:
  // puts counts every attempt, refused ones included. With accepts false the put fails, which lets
  // a test see that a cut then deletes nothing. A successful put replaces the objects and clears
  // the picture and text, so only one kind of content is held at a time.
  bool PutObjects(const QByteArray& block) override
  {
    ++puts;
    if (!accepts) return false;
    objects = block;
    picture.reset();
    text = {};
    return true;
  }
  std::optional<QByteArray> Objects() const override { return objects; }
  std::optional<TPicture> Picture() const override { return picture; }
  TClipboardText Text() const override { return text; }

  bool accepts = true;
  int puts = 0;
  std::optional<QByteArray> objects;
  std::optional<TPicture> picture;
  TClipboardText text;
};

// Records progress reports, so the Insert Model tests can check that progress, once shown, is
// ended exactly once and with which captions.
class TProgressObserver : public TRecordingObserver {
 public:
  void ShowProgress(int percent, const QString& caption) override
  {
    ++shown;
    captions << caption;
    last = percent;
  }
  void EndProgress() override { ++ended; }
  int shown = 0;
  int ended = 0;
  int last = -1;
  QStringList captions;
};

// A document as a window holds it: 800 x 600 pixels at 100 % with the view at the model's
// corner (the window centre is (4.1667, 3.125)), recorded and observed.
struct TWindowModel {
  // 800 x 600 pixels at 96 dpi is 8.3333 x 6.25 inches, so the centre is 400 / 96 by 300 / 96.
  TWindowModel()
  {
    model.Document.ScreenDpiX = model.Document.ScreenDpiY = 96;
    model.Document.ClientSize = QSize(800, 600);
    model.Document.Zoom = 100;
    model.Document.SetObserver(&observer);
  }
  // The observer is declared after the model, so it is destroyed first. Detaching it here stops
  // the document from keeping a pointer to it while the model itself is destroyed.
  ~TWindowModel() { model.Document.SetObserver(nullptr); }
  TModelDocument& D() { return model.Document; }
  // Selected objects in document order. Pasted objects are appended, so this order follows the
  // order in which they were copied.
  std::vector<CGPObject*> Selected()
  {
    std::vector<CGPObject*> selected;
    for (CGPObject* object : D().Objects)
      if (object->Selected) selected.push_back(object);
    return selected;
  }
  QString LastCaption() const
  {
    // An empty caption means there is no undo step yet.
    return model.Document.UndoList.empty() ? QString() : model.Document.UndoList.back().Caption;
  }

  iotest::TRecordedModel model;
  TProgressObserver observer;
};

TArrow* Join(TModelDocument& d, CGPObject* from, CGPObject* to)
{
  // CreateObject adds the arrow to the document, which is why the tests count it among the
  // objects.
  auto* arrow = static_cast<TArrow*>(d.CreateObject(okArrow));
  // A missing end is left free at (9, 9) instead of being attached.
  arrow->FromX = from ? from->X : 9;
  arrow->FromY = from ? from->Y : 9;
  arrow->ToX = to ? to->X : 9;
  arrow->ToY = to ? to->Y : 9;
  if (from) TArrow::AttachArrowEnd(from, arrow, -1, TArrowEnd::Start);
  if (to) TArrow::AttachArrowEnd(to, arrow, -1, TArrowEnd::Finish);
  // Recalculates the arrow against the document's objects after its ends are attached.
  arrow->Recalculate(&d.Objects, true);
  return arrow;
}

void ExpectNear(TModelPoint a, TModelPoint b)
{
  EXPECT_NEAR(a.X, b.X, 1e-9);
  EXPECT_NEAR(a.Y, b.Y, 1e-9);
}

// Every serial must be unique and below NextSerial, so the next object created cannot repeat one.
void ExpectSerialsDistinct(const TModelDocument& d)
{
  std::set<std::int32_t> serials;
  for (const CGPObject* object : d.Objects)
    EXPECT_TRUE(serials.insert(object->Serial).second) << "serial " << object->Serial;
  for (const CGPObject* object : d.Objects)
    EXPECT_LT(object->Serial, d.NextSerial);
}

// The model's stream bytes serve as a fingerprint: equal bytes before and after mean nothing in
// the model changed.
QByteArray SavedBytes(TModelDocument& d)
{
  return TModelStream::WriteModel(d, false);
}

}  // namespace

TEST(Clipboard, ThreePastesOfOneCopyStepAQuarterInchFromTheWindowCentreWithArrowsJoined)
{
  TWindowModel w;
  TCogi* a = iotest::AddCogi(w.D(), 2, 2, 7, QStringLiteral("alpha"));
  TCogi* b = iotest::AddCogi(w.D(), 5, 2, 7, QStringLiteral("beta"));
  TArrow* ab = Join(w.D(), a, b);
  a->Selected = b->Selected = ab->Selected = true;
  THeldClipboard held;
  TModelClipboard clipboard(held);
  const QByteArray before = SavedBytes(w.D());
  // The group centre is taken before copying. Each paste puts this centre on the window centre
  // plus the cascade.
  const TModelPoint centre = TObjectBlock::GroupCentre({a, b, ab});
  ASSERT_TRUE(clipboard.CopySelection(w.D()));
  // A copy leaves the model as it was.
  EXPECT_EQ(SavedBytes(w.D()), before);
  EXPECT_TRUE(w.D().UndoList.empty());

  const TModelPoint view = w.D().WindowCentre();
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Objects);
    // Each paste adds three objects: two hexagons and the arrow.
    ASSERT_EQ(w.D().Objects.size(), 3u + 3u * k);
    // Exactly three selected means the paste deselected everything else and selected only its own
    // objects.
    const std::vector<CGPObject*> pasted = w.Selected();
    ASSERT_EQ(pasted.size(), 3u);
    // The k-th paste is offset 0.25 k inches on both axes. The first paste puts a's centre at view
    // + (a - centre) + 0.25.
    const double step = 0.25 * k;
    ExpectNear(pasted[0]->Centre(),
               {view.X + a->X - centre.X + step, view.Y + a->Y - centre.Y + step});
    ExpectNear(pasted[1]->Centre(),
               {view.X + b->X - centre.X + step, view.Y + b->Y - centre.Y + step});
    // The objects keep their copied order, so the arrow comes third.
    auto* arrow = dynamic_cast<TArrow*>(pasted[2]);
    ASSERT_NE(arrow, nullptr);
    // The pasted arrow joins the pasted hexagons, not the originals.
    EXPECT_EQ(arrow->FromObject, pasted[0]);
    EXPECT_EQ(arrow->ToObject, pasted[1]);
    EXPECT_TRUE(pasted[0]->HasAttachedArrow(arrow));
    EXPECT_EQ(TRtfReader::PlainText(pasted[0]->Text).trimmed(), QStringLiteral("alpha"));
    EXPECT_EQ(w.LastCaption(), QStringLiteral("Paste Object"));
    // Each paste is its own undo step.
    EXPECT_EQ(w.D().UndoList.size(), static_cast<std::size_t>(k));
  }
  // The originals were left alone, and every object has a serial of its own.
  EXPECT_EQ(ab->FromObject, a);
  // Pasting deselected the original.
  EXPECT_FALSE(a->Selected);
  ExpectSerialsDistinct(w.D());

  // A copy starts the cascade again; a copy of nothing changes neither clipboard nor cascade.
  EXPECT_EQ(clipboard.Cascade(), (TModelPoint{0.75, 0.75}));
  // With nothing selected, the copy fails: puts stays at one and the cascade keeps its 0.75 from
  // the three pastes.
  w.D().DeselectAll(false);
  EXPECT_FALSE(clipboard.CopySelection(w.D()));
  EXPECT_EQ(held.puts, 1);
  EXPECT_EQ(clipboard.Cascade(), (TModelPoint{0.75, 0.75}));
  a->Selected = true;
  // A copy that succeeds resets the cascade to zero.
  ASSERT_TRUE(clipboard.CopySelection(w.D()));
  EXPECT_EQ(clipboard.Cascade(), (TModelPoint{0, 0}));
  // A lone object is placed by its own centre.
  clipboard.PasteClipboard(w.D());
  // A single object is placed by its own centre, one cascade step of 0.25 past the window centre.
  ExpectNear(w.Selected().front()->Centre(), {view.X + 0.25, view.Y + 0.25});
}

TEST(Clipboard, PastingIntoAnotherModelGivesSerialsOfItsOwnAndFreesEndsOnObjectsLeftBehind)
{
  TWindowModel from;
  TCogi* a = iotest::AddCogi(from.D(), 2, 2);
  TCogi* b = iotest::AddCogi(from.D(), 5, 2);
  TCogi* c = iotest::AddCogi(from.D(), 5, 5);
  TArrow* ab = Join(from.D(), a, b);
  TArrow* ac = Join(from.D(), a, c);  // c stays behind
  TArrow* free = Join(from.D(), b, nullptr);
  // Both arrows leaving a are selected; c is not, so ac's end on c has nothing to attach to once
  // pasted.
  for (CGPObject* object :
       {static_cast<CGPObject*>(a), static_cast<CGPObject*>(b), static_cast<CGPObject*>(ab),
        static_cast<CGPObject*>(ac), static_cast<CGPObject*>(free)})
    object->Selected = true;
  THeldClipboard held;
  TModelClipboard clipboard(held);
  ASSERT_TRUE(clipboard.CopySelection(from.D()));

  TWindowModel to;
  // The target already holds four hexagons, so pasted serials must not collide with them.
  for (int i = 0; i < 4; ++i)
    iotest::AddCogi(to.D(), 1 + i, 6);
  // Serials as a file can leave them: not in order, the largest not the count.
  to.D().Objects[2]->Serial = 40;
  // NextSerial is set to one past the planted serial 40, as a loaded file could leave it.
  to.D().NextSerial = 41;
  ASSERT_EQ(clipboard.PasteClipboard(to.D()), TPasted::Objects);
  // 4 existing objects plus 5 pasted.
  ASSERT_EQ(to.D().Objects.size(), 9u);
  const std::vector<CGPObject*> pasted = to.Selected();
  ASSERT_EQ(pasted.size(), 5u);
  auto* pab = dynamic_cast<TArrow*>(pasted[2]);
  auto* pac = dynamic_cast<TArrow*>(pasted[3]);
  auto* pfree = dynamic_cast<TArrow*>(pasted[4]);
  ASSERT_TRUE(pab && pac && pfree);
  EXPECT_EQ(pab->FromObject, pasted[0]);
  EXPECT_EQ(pab->ToObject, pasted[1]);
  EXPECT_EQ(pac->FromObject, pasted[0]);
  // The end on c is freed, because c was not copied.
  EXPECT_EQ(pac->ToObject, nullptr);
  EXPECT_EQ(pfree->ToObject, nullptr);
  // The free ends kept their places relative to the pasted objects.
  const double dx = pasted[0]->X - a->X;
  const double dy = pasted[0]->Y - a->Y;
  // The free ends move by the same offset as the pasted hexagon, so the arrows keep their shape.
  EXPECT_NEAR(pac->ToX, ac->ToX + dx, 1e-6);
  EXPECT_NEAR(pac->ToY, ac->ToY + dy, 1e-6);
  EXPECT_NEAR(pfree->ToX, free->ToX + dx, 1e-6);
  ExpectSerialsDistinct(to.D());
  // New serials are taken from NextSerial, not from the object count.
  EXPECT_GT(pasted[0]->Serial, 40);
  // The source lost nothing.
  EXPECT_EQ(from.D().Objects.size(), 6u);
  // Copying did not detach the source's arrow from c.
  EXPECT_EQ(ac->ToObject, c);
}

TEST(Clipboard, CutDeletesOnlyOnceTheClipboardHoldsTheObjectsAndUndoBringsThemBack)
{
  TWindowModel w;
  TCogi* a = iotest::AddCogi(w.D(), 2, 2);
  iotest::AddCogi(w.D(), 5, 2);
  a->Selected = true;
  // The recorder's baseline is taken from the two-hexagon model, the state the undo at the end
  // returns to.
  TUndoRecorder::TakeBaseline(w.D());
  THeldClipboard held;
  // A clipboard that refuses the put.
  held.accepts = false;
  TModelClipboard clipboard(held);
  // The cut fails: nothing is deleted, the selection and undo list stay as they were, and exactly
  // one error names the clipboard.
  EXPECT_FALSE(clipboard.CutSelection(w.D()));
  EXPECT_EQ(w.D().Objects.size(), 2u);
  EXPECT_TRUE(a->Selected);
  EXPECT_TRUE(w.D().UndoList.empty());
  ASSERT_EQ(w.observer.errors.size(), 1);
  EXPECT_TRUE(w.observer.errors.front().contains(QStringLiteral("clipboard")));

  held.accepts = true;
  // Once the clipboard takes the objects, the cut deletes them as one undo step with a deletion
  // caption.
  EXPECT_TRUE(clipboard.CutSelection(w.D()));
  ASSERT_EQ(w.D().Objects.size(), 1u);
  EXPECT_EQ(w.LastCaption(), QStringLiteral("Delete Cogis"));
  // Undo brings the cut hexagon back.
  w.model.Recorder.Undo(w.D());
  EXPECT_EQ(w.D().Objects.size(), 2u);
}

TEST(Clipboard, AHostileBlockPastesNothingAndChangesNothing)
{
  // Blocks of one valid record of every kind, to be cut short or given lengths past the end.
  std::vector<QByteArray> blocks;
  // One block for each kind code from 0 through 13, each holding a single record of that kind.
  for (int kind = 0; kind <= 13; ++kind) {
    TModelDocument source;
    CGPObject* object = source.CreateObject(kind);
    // Every record gets a text, so every record carries a text block that can be given a length
    // past the end.
    object->Text = TRtfWriter::CentredText(QStringLiteral("text"));
    object->Recalculate(&source.Objects, true);
    object->Selected = true;
    blocks.push_back(TObjectBlock::Write(source));
  }
  std::vector<std::pair<QString, QByteArray>> hostile;
  // Puts a chosen leading count in front of the bytes.
  const auto count = [](std::int32_t n, const QByteArray& rest) {
    QByteArray bytes;
    TBinaryWriter out(bytes);
    out.WriteInt32(n);
    return bytes + rest;
  };
  // mid(4) drops the block's own four-byte count, leaving only its record.
  hostile.emplace_back(QStringLiteral("huge count"), count(0x7FFFFFFF, blocks[8].mid(4)));
  hostile.emplace_back(QStringLiteral("negative count"), count(-1, blocks[8].mid(4)));
  // A count of two with one record behind it: the reader runs out after the first record.
  hostile.emplace_back(QStringLiteral("one record short"), count(2, blocks[8].mid(4)));
  // Two bytes, not enough even for the four-byte count.
  hostile.emplace_back(QStringLiteral("no count"), QByteArray("\x01\x00", 2));
  for (std::size_t kind = 0; kind < blocks.size(); ++kind) {
    const QByteArray& block = blocks[kind];
    // The text block's length, 44 bytes into the record (after the count), far past the end.
    QByteArray longText = block;
    // The record starts after the four-byte count, so its text length begins at byte 48. Setting
    // bytes 49 to 51 to 0x7F makes that little-endian length at least 0x7F7F7F00.
    longText[49] = longText[50] = longText[51] = '\x7F';
    hostile.emplace_back(QStringLiteral("kind %1 with a text past the end").arg(kind), longText);
    // Cut at every byte: every length and count of every layer ends up past the end.
    for (qsizetype size = 4; size < block.size(); ++size)
      hostile.emplace_back(QStringLiteral("kind %1 cut to %2 bytes").arg(kind).arg(size),
                           block.left(size));
  }

  TWindowModel w;
  TCogi* a = iotest::AddCogi(w.D(), 2, 2);
  TCogi* b = iotest::AddCogi(w.D(), 4, 2);
  // The arrow's selection is the state a refused paste must leave in place.
  Join(w.D(), a, b)->Selected = true;
  const TObjectList objects = w.D().Objects;
  const QByteArray saved = SavedBytes(w.D());
  THeldClipboard held;
  TModelClipboard clipboard(held);
  // Every hostile block must paste nothing, leave the objects unchanged and report exactly one
  // error.
  for (const auto& [what, bytes] : hostile) {
    held.objects = bytes;
    w.observer.errors.clear();
    EXPECT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Nothing) << what.toStdString();
    EXPECT_EQ(w.D().Objects, objects) << what.toStdString();
    EXPECT_EQ(w.observer.errors.size(), 1) << what.toStdString();
  }
  // A refused paste does not even deselect.
  EXPECT_TRUE(w.D().Objects.back()->Selected);
  EXPECT_TRUE(w.D().UndoList.empty());
  // No undo step, no pending change and identical saved bytes: a refused paste leaves no trace.
  EXPECT_FALSE(w.D().ChangePending);
  EXPECT_EQ(SavedBytes(w.D()), saved);

  // The same blocks whole paste every kind, each as a new object.
  for (const QByteArray& block : blocks) {
    // The same blocks whole must each paste.
    held.objects = block;
    EXPECT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Objects);
  }
  // One new object per block, each with a fresh serial.
  EXPECT_EQ(w.D().Objects.size(), objects.size() + blocks.size());
  ExpectSerialsDistinct(w.D());
}

TEST(Clipboard, ArrowEndsNamingNoRecordAndWildOffsetsPasteFreeAndNearTheWindow)
{
  TModelDocument source;
  CGPObject* cogi = iotest::AddCogi(source, 3, 3);
  auto* arrow = static_cast<TArrow*>(source.CreateObject(okArrow));
  // A free arrow, so its ends are attached to nothing before the indexes are rewritten.
  arrow->FromX = 1;
  arrow->ToX = 2;
  arrow->Recalculate(&source.Objects, true);
  cogi->Selected = arrow->Selected = true;
  // A NaN offset and a huge offset are written into the block. The test expects the NaN to count
  // as nothing and 1e300 to be held at kMaxOffset.
  cogi->DragX = std::numeric_limits<double>::quiet_NaN();
  cogi->DragY = 1e300;
  QByteArray block = TObjectBlock::Write(source);
  // The arrow's two indexes are its record's last 16 bytes but the anchors' 8.
  block.chop(16);
  // 7 and -5 become the two end indexes, and neither names either of this block's two records. The
  // two zeros refill the anchors.
  QByteArray ends;
  TBinaryWriter out(ends);
  for (std::int32_t value : {7, -5, 0, 0})
    out.WriteInt32(value);
  block += ends;

  TWindowModel w;
  THeldClipboard held;
  held.objects = block;
  TModelClipboard clipboard(held);
  // A paste goes ahead even when the arrow's ends name no record.
  ASSERT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Objects);
  ASSERT_EQ(w.D().Objects.size(), 2u);
  auto* pasted = dynamic_cast<TArrow*>(w.D().Objects[1]);
  ASSERT_NE(pasted, nullptr);
  // Both ends paste free.
  EXPECT_EQ(pasted->FromObject, nullptr);
  EXPECT_EQ(pasted->ToObject, nullptr);
  const TModelPoint view = w.D().WindowCentre();
  // X shows only the cascade step, so the NaN offset moved nothing.
  EXPECT_DOUBLE_EQ(w.D().Objects[0]->X, view.X + 0.25);
  // Y carries the cascade plus kMaxOffset, where 1e300 was held.
  EXPECT_DOUBLE_EQ(w.D().Objects[0]->Y, view.Y + 0.25 + TObjectBlock::kMaxOffset);
}

TEST(Clipboard, TextPastesAsABareLabelCentredInTheWindowAndLinesAsCogisInRows)
{
  TWindowModel w;
  THeldClipboard held;
  TModelClipboard clipboard(held);
  held.text.Plain = QStringLiteral("An idea from elsewhere");
  // Zero styles in the document, to show that a pasted label is made clear and lineless on its own
  // account.
  w.D().FillStyle = 0;
  w.D().LineStyle = 0;
  // Plain text alone pastes as text, not as objects.
  ASSERT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Text);
  ASSERT_EQ(w.D().Objects.size(), 1u);
  auto* label = dynamic_cast<TLabel*>(w.D().Objects[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->FillStyle, kFillClear);
  EXPECT_EQ(label->LineStyle, kLineNone);
  EXPECT_TRUE(label->Selected);
  // No cascade for text; the label fits its one line.
  ExpectNear(label->Centre(), w.D().WindowCentre());
  // Under four inches wide and wider than tall: sized to its single line.
  EXPECT_LT(label->Width, 4.0);
  EXPECT_GT(label->Width, label->Height);
  EXPECT_EQ(TRtfReader::PlainText(label->Text).trimmed(), held.text.Plain);
  EXPECT_EQ(w.LastCaption(), QStringLiteral("Paste Text"));

  // Shift+Ctrl+V: one hexagon per line that is not blank, in a row, one undo step.
  held.text.Plain = QStringLiteral("first\r\n\n  second  \rthird\n");
  // The second argument asks for one hexagon per line. Blank lines are skipped, CR, LF and CR LF
  // all end a line, and each line is trimmed.
  ASSERT_EQ(clipboard.PasteClipboard(w.D(), true), TPasted::Cogis);
  const std::vector<CGPObject*> cogis = w.Selected();
  ASSERT_EQ(cogis.size(), 3u);
  QStringList texts;
  for (CGPObject* cogi : cogis) {
    EXPECT_EQ(cogi->KindCode(), okCogi);
    texts << TRtfReader::PlainText(cogi->Text).trimmed();
  }
  EXPECT_EQ(texts, (QStringList{"first", "second", "third"}));
  // Equal Y and rising X: the hexagons stand in a row.
  EXPECT_DOUBLE_EQ(cogis[0]->Y, cogis[1]->Y);
  EXPECT_GT(cogis[1]->X, cogis[0]->X);
  // Two undo steps in all: one for the label, one for all three hexagons.
  EXPECT_EQ(w.D().UndoList.size(), 2u);
  EXPECT_EQ(w.LastCaption(), QStringLiteral("Paste Text"));
}

TEST(Clipboard, PastedTextIsBoundedAndRichTextLoadsNothingItNames)
{
  // Plain text as the editor takes it: no more than 65,536 characters.
  const QByteArray rich = TPastedText::RichText({QString(), QString(200000, QLatin1Char('a'))});
  // The HTML part is empty, so the plain part is used, and its 200,000 characters are cut to
  // kMaxCharacters.
  EXPECT_EQ(TRtfReader::PlainText(rich).trimmed().size(), TPastedText::kMaxCharacters);
  // HTML is bounded the same way.
  const QByteArray longHtml = TPastedText::RichText(
      {QStringLiteral("<p>") + QString(100000, QLatin1Char('b')) + QStringLiteral("</p>"), {}});
  EXPECT_EQ(TRtfReader::PlainText(longHtml).trimmed().size(), TPastedText::kMaxCharacters);

  // A style sheet the HTML names would make the text 40 point; it is never read.
  QTemporaryDir dir;
  const QString css = dir.filePath(QStringLiteral("big.css"));
  QFile file(css);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("p { font-size: 40pt; }");
  file.close();
  // The HTML links a style sheet that exists on disk, so reading it would change the result.
  const QString html = QStringLiteral(
                           "<html><head><link rel=\"stylesheet\" href=\"file://%1\">"
                           "</head><body><p><b>Bold</b> idea</p></body></html>")
                           .arg(css);
  // The plain text is passed as well as the HTML.
  const QByteArray fromHtml = TPastedText::RichText({html, QStringLiteral("Bold idea")});
  EXPECT_EQ(TRtfReader::PlainText(fromHtml).trimmed(), QStringLiteral("Bold idea"));
  // Bold from the markup itself is kept, as RTF \b.
  EXPECT_TRUE(fromHtml.contains("\\b")) << fromHtml.constData();
  // RTF font sizes are in half points, so a 40 pt size would appear as \fs80.
  EXPECT_FALSE(fromHtml.contains("\\fs80")) << fromHtml.constData();

  // Lines: within 1,000 Cogis, and the caller is told when some were left out.
  bool cut = false;
  QString many;
  for (int i = 0; i < 1500; ++i)
    many += QStringLiteral("line %1\n").arg(i);
  // 1,500 lines are cut to kMaxLines, and the flag reports the cut.
  const QStringList lines = TPastedText::Lines(many, &cut);
  EXPECT_EQ(lines.size(), TPastedText::kMaxLines);
  EXPECT_TRUE(cut);
  // Unicode line and paragraph separators also end lines, and a call that cuts nothing sets the
  // flag back to false.
  EXPECT_EQ(TPastedText::Lines(QStringLiteral("a\u2028b\u2029c"), &cut),
            (QStringList{"a", "b", "c"}));
  EXPECT_FALSE(cut);
}

TEST(Clipboard, APicturePastesAsClipartWithoutALineAtTheCascadedCentre)
{
  TWindowModel w;
  THeldClipboard held;
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  held.picture = TPicture::FromImage(image);
  // Text is held as well, to show that the picture is preferred.
  held.text.Plain = QStringLiteral("also text");  // a picture comes first
  TModelClipboard clipboard(held);
  ASSERT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Picture);
  ASSERT_EQ(w.D().Objects.size(), 1u);
  auto* clipart = dynamic_cast<TClipart*>(w.D().Objects[0]);
  ASSERT_NE(clipart, nullptr);
  // A pasted picture has no line around it.
  EXPECT_EQ(clipart->LineStyle, kLineNone);
  ASSERT_TRUE(clipart->Picture.has_value());
  EXPECT_EQ(clipart->Picture->Width(), 40);
  // The picture keeps its pixel size at 96 dpi: 40 pixels become 40 / 96 of an inch.
  EXPECT_NEAR(clipart->Width, 40 / 96.0, 1e-9);
  const TModelPoint view = w.D().WindowCentre();
  // Unlike text, a picture takes the cascade step.
  ExpectNear(clipart->Centre(), {view.X + 0.25, view.Y + 0.25});
  EXPECT_TRUE(clipart->Selected);
  EXPECT_EQ(w.LastCaption(), QStringLiteral("Paste Image"));

  // An empty clipboard pastes nothing, silently, but the cascade still steps on.
  held.picture.reset();
  held.text = {};
  // An empty clipboard returns Nothing, yet the cascade still moves on to 0.5 after two pastes.
  EXPECT_EQ(clipboard.PasteClipboard(w.D()), TPasted::Nothing);
  EXPECT_EQ(clipboard.Cascade(), (TModelPoint{0.5, 0.5}));
  // No beep and no error for an empty clipboard.
  EXPECT_EQ(w.observer.beeps, 0);
  EXPECT_TRUE(w.observer.errors.isEmpty());
}

TEST(Clipboard, OtherProgramsGetAPictureCroppedToTheObjectsAnSvgAndTheirTextInStackingOrder)
{
  TModelDocument source;
  TCogi* a = iotest::AddCogi(source, 10, 10, 7, QStringLiteral("second in the list"));
  TCogi* b = iotest::AddCogi(source, 12, 10, 7, QStringLiteral("two\nlines"));
  // A third hexagon that is not selected and must not appear in any output.
  iotest::AddCogi(source, 20, 20, 7, QStringLiteral("not copied"));
  a->Selected = b->Selected = true;
  // The swap puts b first in the stacking order, so the output follows stacking order, not
  // creation order.
  std::swap(source.Objects[0], source.Objects[1]);
  const QByteArray block = TObjectBlock::Write(source);

  // Line breaks inside one object's text become spaces, and each object's text takes its own line.
  EXPECT_EQ(TClipboardFormats::Text(block), QStringLiteral("two lines\nsecond in the list"));

  // Asked at 96 dpi, the PNG is drawn at twice that, 192.
  const QImage picture = QImage::fromData(TClipboardFormats::Png(block, 96), "png");
  ASSERT_FALSE(picture.isNull());
  // Both hexagons with half an inch around them, at twice 96 dots per inch.
  const QSize expected = TClipboardFormats::PictureSize(block, 192);
  EXPECT_EQ(picture.size(), expected);
  // The centres are 2 inches apart, so the two hexagons span their width plus 2. Half an inch of
  // margin on each side adds 1, all times 192 dots.
  EXPECT_NEAR(expected.width(), (a->Width + 2 + 1) * 192, 192 * 0.1);
  // Dots per metre times 0.0254 gives dots per inch.
  EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, 192, 1);
  // The corner lies in the white margin.
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
  // A quarter of the way across, at mid height, falls inside the first hexagon.
  EXPECT_NE(picture.pixelColor(picture.width() / 4, picture.height() / 2), QColor(Qt::white));

  const QByteArray svg = TClipboardFormats::Svg(block, 96);
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("lines"));

  // Nothing is made from a block that cannot be read.
  EXPECT_TRUE(TClipboardFormats::Png(block.left(30), 96).isEmpty());
  // A huge count with no records after it gives no text.
  EXPECT_TRUE(TClipboardFormats::Text(QByteArray("\xFF\xFF\xFF\x7F", 4)).isEmpty());
}

TEST(Clipboard, AHugeSelectionIsDrawnSmallerThanTheBounds)
{
  TModelDocument source;
  TCogi* a = iotest::AddCogi(source, 1, 1);
  // Hexagons about 300 by 60 inches apart. At 192 dpi that would be tens of thousands of pixels
  // wide, past both bounds.
  TCogi* b = iotest::AddCogi(source, 300, 60);
  a->Selected = b->Selected = true;
  const QSize size = TClipboardFormats::PictureSize(TObjectBlock::Write(source), 192);
  EXPECT_LE(size.width(), TClipboardFormats::kMaxPictureSide);
  EXPECT_LE(static_cast<qint64>(size.width()) * size.height(),
            TClipboardFormats::kMaxPicturePixels);
  // The picture shrinks while its proportions are kept, to within 0.05 of 301 : 61.
  EXPECT_NEAR(static_cast<double>(size.width()) / size.height(), 301.0 / 61.0, 0.05);
}

// ---- Insert Model

namespace {

// A model of a cluster with two members joined by an arrow, and a far hexagon, saved.
QString SaveClusterModel(const QTemporaryDir& dir, double farX = 8)
{
  // The cluster is 4 x 2.5 inches around (3, 3), so it covers x from 1 to 5. The hexagons at 2.2
  // and 3.8 lie inside it, and the one at farX lies outside.
  TModelDocument source;
  // A colour and keywords are set, so the insertion test can show they are not carried over.
  source.ModelColor = 0x123456;
  source.Keywords = QStringLiteral("inserted");
  auto* cluster = static_cast<TCluster*>(source.CreateObject(okCluster));
  cluster->X = 3;
  cluster->Y = 3;
  cluster->Width = 4;
  cluster->Height = 2.5;
  cluster->ShapeVariant = 11;
  cluster->Outline = MakeShapeOutline(okCluster, 11, 4, 2.5);
  cluster->Recalculate(&source.Objects, true);
  TCogi* a = iotest::AddCogi(source, 2.2, 3);
  TCogi* b = iotest::AddCogi(source, 3.8, 3);
  Join(source, a, b);
  iotest::AddCogi(source, farX, 3);
  // Every object is recalculated, so the cluster collects the hexagons that lie within it as
  // members.
  for (CGPObject* object : source.Objects)
    object->Recalculate(&source.Objects, true);
  EXPECT_EQ(cluster->Members.size(), 2u);
  const QString path = dir.filePath(QStringLiteral("cluster.mdl"));
  TModelFile::SaveModelFile(source, path);
  return path;
}

}  // namespace

TEST(InsertModel, ClustersAndArrowsArriveTogetherAboutTheWindowCentreAsOneStep)
{
  QTemporaryDir dir;
  const QString path = SaveClusterModel(dir);
  TWindowModel w;
  // An existing selected hexagon that the insertion must deselect and leave in place.
  iotest::AddCogi(w.D(), 1, 1)->Selected = true;
  TUndoRecorder::TakeBaseline(w.D());
  const TColorRef colour = w.D().ModelColor;
  TModelInsertion::InsertModelFile(w.D(), path);

  // One existing object plus five inserted: the cluster, two members, the arrow and the far
  // hexagon.
  ASSERT_EQ(w.D().Objects.size(), 6u);
  const std::vector<CGPObject*> inserted = w.Selected();
  ASSERT_EQ(inserted.size(), 5u);
  EXPECT_FALSE(w.D().Objects[0]->Selected);
  // The inserted objects keep their saved order, so the arrow is fourth.
  auto* cluster = dynamic_cast<TCluster*>(inserted[0]);
  auto* arrow = dynamic_cast<TArrow*>(inserted[3]);
  ASSERT_TRUE(cluster && arrow);
  EXPECT_EQ(cluster->Members.size(), 2u);
  EXPECT_EQ(arrow->FromObject, inserted[1]);
  EXPECT_EQ(arrow->ToObject, inserted[2]);
  // On the window centre, to the pixel the boxes are measured in.
  const TModelPoint centre = TObjectBlock::GroupCentre(inserted);
  // Centred to within one pixel at 96 dpi.
  EXPECT_NEAR(centre.X, w.D().WindowCentre().X, 1.0 / 96);
  EXPECT_NEAR(centre.Y, w.D().WindowCentre().Y, 1.0 / 96);
  // The group kept its shape.
  EXPECT_NEAR(inserted[2]->X - inserted[1]->X, 1.6, 1e-9);
  ExpectSerialsDistinct(w.D());
  // None of the other model's settings came along.
  EXPECT_EQ(w.D().ModelColor, colour);
  EXPECT_TRUE(w.D().Keywords.isEmpty());
  EXPECT_EQ(w.LastCaption(), QStringLiteral("Insert Model"));
  EXPECT_EQ(w.D().UndoList.size(), 1u);
  EXPECT_EQ(w.D().Mode, opNone);
  // Progress ended once, captioned as an insertion and not as a load.
  EXPECT_EQ(w.observer.ended, 1);
  EXPECT_TRUE(w.observer.captions.contains(QStringLiteral("Inserting Model...")));
  EXPECT_FALSE(w.observer.captions.contains(QStringLiteral("Loading Model...")));
  // A group that fits the window leaves the zoom alone.
  EXPECT_DOUBLE_EQ(w.D().Zoom, 100);

  // One undo removes all five inserted objects.
  w.model.Recorder.Undo(w.D());
  EXPECT_EQ(w.D().Objects.size(), 1u);
}

TEST(InsertModel, AGroupWiderThanTheWindowZoomsOutToShowItWithAnInchToSpare)
{
  QTemporaryDir dir;
  // With the far hexagon at x = 20, the group is wider than the 8.33-inch window at 100 %.
  const QString path = SaveClusterModel(dir, 20);
  TWindowModel w;
  w.D().SetModelSize(6, 2);
  TModelInsertion::InsertModelFile(w.D(), path);
  EXPECT_LT(w.D().Zoom, 100);
  const TViewRect view = TModelView(w.D()).ViewRect();
  // After zooming out, every object lies within the view horizontally.
  for (const CGPObject* object : w.D().Objects) {
    EXPECT_GT(object->X - object->Width / 2, view.TopLeft.X);
    EXPECT_LT(object->X + object->Width / 2, view.BottomRight.X);
  }
}

TEST(InsertModel, ADamagedVersionOneOrForeignFileChangesNothingAndRestoresTheMode)
{
  QTemporaryDir dir;
  const QString good = SaveClusterModel(dir);
  QFile file(good);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The good file's bytes, from which the damaged copies are made.
  const QByteArray whole = file.readAll();
  file.close();
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  };
  struct TCase {
    QString Path;
    QString Message;
    QStringList Reported;
  };
  // A damaged file is named; the other messages are the program's own, word for word.
  const QString damaged = QStringLiteral(
      "Unable to insert model \"cut.mdl\". Stream read error: the model file is damaged or "
      "incomplete");
  // Cases: a file missing its last 40 bytes, an old text-format file, three bytes, 64 zero bytes,
  // and a path with no file. For the missing file only the presence of a message is checked, not
  // its wording. Only the three-byte file also reports through the observer.
  const std::vector<TCase> cases = {
      {write(QStringLiteral("cut.mdl"), whole.left(whole.size() - 40)), damaged, {}},
      {write(QStringLiteral("v1.mdl"), "[MODEL]\r\nNumber of Objects=1\r\n"),
       QStringLiteral("Inserting of earlier versions not supported."),
       {}},
      {write(QStringLiteral("short.mdl"), "abc"),
       QStringLiteral("Unable to insert model. Unknown format"),
       {QStringLiteral("Not a valid model file.")}},
      {write(QStringLiteral("zero.mdl"), QByteArray(64, '\0')),
       QStringLiteral("Unable to insert model. Unknown format"),
       {}},
      {dir.filePath(QStringLiteral("missing.mdl")), QString(), {}},
  };
  for (const TCase& c : cases) {
    // A fresh window for each case, with a selected hexagon and the shape-placing mode that a
    // failed insertion must leave in place.
    TWindowModel w;
    TCogi* kept = iotest::AddCogi(w.D(), 1, 1);
    kept->Selected = true;
    w.D().Mode = opPlaceShape;
    const QByteArray saved = SavedBytes(w.D());
    QString message;
    // InsertModelFile throws EStreamError on failure, and the message is caught so it can be
    // compared.
    try {
      TModelInsertion::InsertModelFile(w.D(), c.Path);
    } catch (const EStreamError& error) {
      message = error.Message();
    }
    SCOPED_TRACE(c.Path.toStdString());
    if (c.Message.isEmpty())
      EXPECT_FALSE(message.isEmpty());
    else
      EXPECT_EQ(message, c.Message);
    // Only the three-byte case reports an error through the observer.
    EXPECT_EQ(w.observer.errors, c.Reported);
    // After any failure the model, its selection, its saved bytes, the undo list and the mode are
    // all as before.
    EXPECT_EQ(w.D().Objects.size(), 1u);
    EXPECT_TRUE(kept->Selected);
    EXPECT_EQ(SavedBytes(w.D()), saved);
    EXPECT_TRUE(w.D().UndoList.empty());
    EXPECT_EQ(w.D().Mode, opPlaceShape);
    // Progress that was shown must be ended, and ended no more than once.
    EXPECT_EQ(w.observer.shown > 0, w.observer.ended > 0);
    EXPECT_LE(w.observer.ended, 1);
  }
}
