// The publishing commands with their dialogs answered in-process: the HTML page's questions,
// the report window and its exports, the report options dialog, the ruler and the site.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "app/files/savebyextension.h"
#include "app/publishing/generatereportdialog.h"
#include "app/publishing/publishingcommands.h"
#include "app/publishing/reportruler.h"
#include "app/publishing/textreportform.h"
#include "platform/text/rtfwriter.h"
#include "shelltestsupport.h"
#include "testsupport.h"

namespace {

using shelltest::TScriptedDialogs;

// Scripted dialogs whose folder chooser answers with the `folder` field. Every other dialog still
// answers from the base script.
class TFolderDialogs : public TScriptedDialogs {
 public:
  // Left empty, the chooser returns no folder, which is the same answer the base class gives.
  std::optional<QString> folder;

 protected:
  std::optional<QString> DoChooseFolder(const QString& caption, const QString& initial) override
  {
    // The base call only records the "folder" question, so `Count("folder")` still sees it; its
    // empty result is dropped.
    TScriptedDialogs::DoChooseFolder(caption, initial);
    return folder;
  }
};

// Answers the publishing questions from public fields, so a test sets only what it varies. An
// empty optional acts as a cancelled dialog. The fields also record what the command passed in and
// what the report window held.
class TAnsweredQuestions : public IPublishingQuestions {
 public:
  // These defaults let a command run through without a test setting anything: the listing order is
  // by position and the picture is 200 by 150. `report` starts empty, so a report is cancelled
  // unless a test sets it.
  std::optional<TListingOrder> order = TListingOrder::ByPosition;
  std::optional<TReportOptions> report;
  std::optional<QSize> size = QSize(200, 150);
  // Set by each `ReportOptions` call from its third argument, so a test can check what the command
  // asked for.
  bool wholeModelOnly = false;
  // Taken before `onShow` runs, so it holds the report as first shown, before any edit or export
  // made inside `onShow`.
  QString shownText;
  // Runs inside `ShowReport` while the form is still alive. Tests use it to drive the form's
  // exports, which cannot be reached once the command returns.
  std::function<void(TTextReportForm&)> onShow;

  std::optional<TListingOrder> HtmlOrder(QWidget*) override { return order; }
  // The unnamed bool and int arguments are ignored; only the whole-model flag is kept.
  std::optional<TReportOptions> ReportOptions(QWidget*, bool, bool wholeOnly, int) override
  {
    wholeModelOnly = wholeOnly;
    return report;
  }
  std::optional<QSize> PictureSize(QWidget*, TModelDocument&) override { return size; }
  void ShowReport(TTextReportForm& form) override
  {
    shownText = form.Editor().toPlainText();
    if (onShow) onShow(form);
  }
};

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison
// that follows instead of stopping the test.
QByteArray ReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name "Ideas.mdl" is what the derived names in these tests come from, such as "Ideas.htm" and
// the report title "Ideas (Whole Model)".
void BuildModel(TModelDocument& document)
{
  iotest::BuildRichModel(document);
  document.FileName = QStringLiteral("Ideas.mdl");
}

}  // namespace

TEST(PublishCommands, HtmlExportAsksBeforeReplacingAPictureAndCancelsCleanly)
{
  QTemporaryDir dir;
  TModelDocument document;
  BuildModel(document);
  TScriptedDialogs dialogs;
  TAnsweredQuestions questions;
  TPublishingCommands commands(nullptr, dialogs, questions);
  const QString page = dir.filePath(QStringLiteral("ideas.htm"));
  const QString picture = dir.filePath(QStringLiteral("ideas.jpg"));

  // A Cancel is thrown for Save As, which then says nothing.
  questions.order.reset();  // "HTML Options" cancelled
  // With `order` reset, `HtmlOrder` returns no order, and the export gives up by throwing
  // `ESaveCancelled`.
  EXPECT_THROW(commands.ExportHtml(document, page), ESaveCancelled);
  questions.order = TListingOrder::ByNumber;
  questions.size.reset();  // picture size cancelled
  EXPECT_THROW(commands.ExportHtml(document, page), ESaveCancelled);
  // Neither cancel left a page or a picture behind, so both questions are asked before anything is
  // written.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  questions.size = QSize(200, 150);
  // This puts a file of the test's own at the picture path beside the page (ideas.jpg for
  // ideas.htm), which the export would otherwise overwrite.
  QFile mine(picture);
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("mine");
  mine.close();
  // Answering No to the replace question cancels the whole export: the picture keeps its bytes and
  // no page is written.
  dialogs.answers = {TAnswer::No};
  EXPECT_THROW(commands.ExportHtml(document, page), ESaveCancelled);
  EXPECT_EQ(ReadFile(picture), QByteArray("mine"));
  EXPECT_FALSE(QFile::exists(page));
  dialogs.answers = {TAnswer::Yes};
  EXPECT_TRUE(commands.ExportHtml(document, page));
  // After the Yes, the picture holds a JPEG, and the page lists objects by number because `order`
  // is `ByNumber`.
  EXPECT_TRUE(ReadFile(picture).startsWith("\xFF\xD8"));
  EXPECT_TRUE(ReadFile(page).contains("<DT>1)\tText"));
  // Two questions: the No and the Yes. The cancelled runs at the start asked none.
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 2);
  // Exporting the same page again replaces its own picture without asking.
  EXPECT_TRUE(commands.ExportHtml(document, page));
  // Still two, so a picture the command wrote for this page is replaced without a question.
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 2);

  // Save as HTML offers the model's name with ".htm".
  dialogs.saveNames = {std::nullopt};
  // A cancelled save dialog; `SaveAsHtml` returns without throwing to the test, and the request is
  // still recorded.
  commands.SaveAsHtml(document);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].FileName, QStringLiteral("Ideas.htm"));
  // The filter text holds its description, then "|", then the patterns joined by ";".
  EXPECT_EQ(dialogs.fileRequests[0].Filter, QStringLiteral("HTML (*.html, *.htm)|*.html;*.htm"));
}

TEST(PublishCommands, ReportWindowShowsTheReportAndExportsIt)
{
  QTemporaryDir dir;
  TModelDocument document;
  BuildModel(document);
  TScriptedDialogs dialogs;
  TAnsweredQuestions questions;
  TReportOptions options;
  options.Range = TReportRange::WholeModel;
  // The whole-model range means every page appears under one title.
  questions.report = options;
  const QString txt = dir.filePath(QStringLiteral("report.TXT"));
  const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
  QString caption;
  QString status;
  questions.onShow = [&](TTextReportForm& form) {
    status = form.StatusText();
    // Two names for two `ExportToFile` calls, taken in order: the first writes text and the second
    // RTF, chosen by each file's extension.
    dialogs.saveNames = {txt, rtf};
    form.ExportToFile();
    form.ExportToFile();
    // Read after both exports, the title names the last file saved.
    caption = form.windowTitle();
    form.resize(700, 500);
    form.Editor().moveCursor(QTextCursor::End);
    // The screenshot goes to the test output folder for a person to look at; nothing checks it.
    form.grab().save(testsupport::OutputPath(QStringLiteral("publish-text-report.png")));
  };
  TPublishingCommands(nullptr, dialogs, questions).TextReport(document);
  EXPECT_TRUE(questions.shownText.startsWith(QLatin1String("Ideas (Whole Model)\n")));
  EXPECT_TRUE(questions.shownText.contains(QLatin1String("    Cogi   2)\tFirst idea")));
  // The status line was read before the cursor moved, so it shows the caret at the start.
  EXPECT_EQ(status, QStringLiteral("Line:   1   Col:   1"));
  EXPECT_EQ(caption, QStringLiteral("report.rtf"));
  const QByteArray plain = ReadFile(txt);
  // No backslash means no RTF control words reached the .TXT file.
  EXPECT_FALSE(plain.contains('\\'));
  // The file ends its lines with CRLF, while the editor's plain text at 149 uses "\n".
  EXPECT_TRUE(plain.contains("    Cogi   3)\tSecond\r\n"));
  EXPECT_TRUE(ReadFile(rtf).startsWith("{\\rtf1"));
  // RTF is listed first in the save filter.
  EXPECT_EQ(dialogs.fileRequests[0].Filter,
            QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT"));

  // Saving the model as text asks only for the whole model and writes plain text.
  const QString saved = dir.filePath(QStringLiteral("model.txt"));
  // Both queued save names are used up, so any save dialog here would fail the test; the path is
  // given directly.
  EXPECT_TRUE(TPublishingCommands(nullptr, dialogs, questions).SaveTextReport(document, saved));
  // Saving as text passes true as the whole-model-only flag to `ReportOptions`.
  EXPECT_TRUE(questions.wholeModelOnly);
  EXPECT_TRUE(ReadFile(saved).startsWith("Ideas (Whole Model)\r\n"));
}

TEST(PublishCommands, WordProcessorCopyGoesToTheCacheNotBesideTheProgram)
{
  TScriptedDialogs dialogs;
  TTextReportForm form(dialogs);
  // `LoadReport` takes RTF bytes; "hello" must come out in the file written for the word
  // processor.
  form.LoadReport("{\\rtf1 hello\\par}");
  QString opened;
  // The opener stands in for starting another program; it only captures the path it was given.
  form.SetOpener([&](const QString& path) { opened = path; });
  form.ExportToWordProcessor();
  EXPECT_EQ(opened, TTextReportForm::WordProcessorPath());
  EXPECT_FALSE(opened.startsWith(QCoreApplication::applicationDirPath()));
  EXPECT_TRUE(opened.endsWith(QLatin1String("/Text Report.rtf")));
  EXPECT_TRUE(ReadFile(opened).contains("hello"));
  // Copying to the clipboard reports its result through the dialog service as a message.
  form.ExportToClipboard();
  EXPECT_EQ(dialogs.Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Document has been copied to the clipboard.  You can now "
                                       "paste it into another application.")});
}

TEST(PublishCommands, ReportOptionsDialogFollowsItsControls)
{
  TGenerateReportDialog dialog(false, false);
  // The default range is the current view. Selected and separate pages start disabled.
  EXPECT_TRUE(dialog.CurrentView()->isChecked());
  EXPECT_FALSE(dialog.Selected()->isEnabled());
  EXPECT_FALSE(dialog.SeparatePages()->isEnabled());
  dialog.WholeModel()->setChecked(true);
  // Choosing the whole model enables separate pages.
  EXPECT_TRUE(dialog.SeparatePages()->isEnabled());
  // The "x" is refused, leaving "3", and typing in a page field checks Pages.
  QTest::keyClicks(dialog.From(), QStringLiteral("3x"));
  QTest::keyClicks(dialog.To(), QStringLiteral("1"));
  EXPECT_TRUE(dialog.Pages()->isChecked()) << "typing a page chooses Pages";
  EXPECT_EQ(dialog.From()->text(), QStringLiteral("3")) << "digits only";
  EXPECT_FALSE(dialog.SeparatePages()->isEnabled());
  dialog.ByNumber()->setChecked(true);
  TReportOptions options = dialog.Options();
  EXPECT_EQ(options.Range, TReportRange::Pages);
  // From 3 and To 1 come out as `Range(1, 3)`, so a reversed range is put in order.
  EXPECT_EQ(options.Pages, TPageList::Range(1, 3));
  EXPECT_EQ(options.Order, TListingOrder::ByNumber);
  dialog.From()->clear();
  // An empty From counts as 1, so with To 1 the range is `Range(1, 1)`.
  EXPECT_EQ(dialog.Options().Pages, TPageList::Range(1, 1)) << "an empty page counts as 1";

  TGenerateReportDialog restricted(true, true);
  EXPECT_TRUE(restricted.WholeModel()->isChecked());
  // With both arguments true, only the whole model can be chosen, and it starts checked.
  EXPECT_FALSE(restricted.CurrentView()->isEnabled());
  EXPECT_FALSE(restricted.Pages()->isEnabled());
  EXPECT_FALSE(restricted.Selected()->isEnabled());
  EXPECT_EQ(restricted.Options().Range, TReportRange::WholeModel);
}

TEST(PublishCommands, RulerMarkersFollowAndSetTheParagraphAtTheCaret)
{
  TScriptedDialogs dialogs;
  TTextReportForm form(dialogs);
  form.resize(600, 400);
  // The form is shown and sized so the editor's viewport has a width, which the right marker is
  // measured from.
  form.show();
  // The first paragraph has a negative first-line indent under a positive left indent; the second
  // has neither.
  form.LoadReport("{\\rtf1 \\fi-300\\li600 first\\par \\fi0\\li0 second\\par}");
  TReportRuler& ruler = form.Ruler();
  // Right after loading, the caret is in the first paragraph.
  const QTextBlockFormat format = form.Editor().textCursor().blockFormat();
  ASSERT_GT(format.leftMargin(), 0);
  // Marker x is 6 plus the block's margin. FirstLine adds the negative text indent, which puts it
  // left of the Left marker.
  EXPECT_EQ(ruler.MarkerX(TReportRuler::TMarker::Left), 6 + int(format.leftMargin()));
  EXPECT_EQ(ruler.MarkerX(TReportRuler::TMarker::FirstLine),
            6 + int(format.leftMargin() + format.textIndent()));
  ruler.MoveMarker(TReportRuler::TMarker::Left, 6 + 100);
  const QTextBlockFormat moved = form.Editor().document()->firstBlock().blockFormat();
  EXPECT_EQ(moved.leftMargin(), 100);
  EXPECT_EQ(moved.leftMargin() + moved.textIndent(), format.leftMargin() + format.textIndent())
      << "the first line stays";
  // The right margin is counted back from the viewport width: x = 6 + width - 50 gives a right
  // margin of 50.
  ruler.MoveMarker(TReportRuler::TMarker::Right, 6 + form.Editor().viewport()->width() - 50);
  EXPECT_EQ(form.Editor().document()->firstBlock().blockFormat().rightMargin(), 50);
  EXPECT_EQ(form.Editor().document()->lastBlock().blockFormat().leftMargin(), 0)
      << "only the caret's paragraph changes";
}

TEST(PublishCommands, PublishSiteNeedsASavedModelAndReportsWhatWasLeftOut)
{
  QTemporaryDir dir;
  TModelDocument document;
  BuildModel(document);
  document.Objects[3]->Notes.clear();
  // One object gets no notes and a link to a model file that does not exist, which the site then
  // reports as missing.
  static_cast<TCogi*>(document.Objects[3])->SetLink(QStringLiteral("gone.mdl"), nullptr);
  TFolderDialogs dialogs;
  TAnsweredQuestions questions;
  TPublishingCommands commands(nullptr, dialogs, questions);
  // The model still carries only the name "Ideas.mdl" and was never saved, so no folder is asked
  // for.
  commands.PublishSite(document);
  EXPECT_EQ(dialogs.Count(QStringLiteral("folder")), 0) << "an unsaved model is not published";
  const QString path = dir.filePath(QStringLiteral("Ideas.mdl"));
  TModelFile::SaveModelFile(document, path);
  document.FileName = path;
  document.Named = true;
  // This puts the document in the state of a freshly saved file.
  document.Modified = false;
  dialogs.folder = dir.filePath(QStringLiteral("site"));
  // Clears the recorded questions, so the message list below holds only this run's messages.
  dialogs.Forget();
  commands.PublishSite(document);
  const QStringList messages = dialogs.Texts(QStringLiteral("message"));
  ASSERT_EQ(messages.size(), 1);
  // One page: the linked model is missing, so only Ideas is written.
  EXPECT_TRUE(messages[0].startsWith(QLatin1String("1 page(s) written.")));
  EXPECT_TRUE(messages[0].contains(QLatin1String("Missing model: \"gone.mdl\"")));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("site/Ideas.htm"))));

  // A look at the page as a browser lays it out (our own rendering of its HTML).
  QTextDocument html;
  // The base URL lets relative links and the picture resolve from the site folder while the page
  // is laid out.
  html.setBaseUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("site/"))));
  html.setHtml(QString::fromLatin1(ReadFile(dir.filePath(QStringLiteral("site/Ideas.htm")))));
  html.setTextWidth(640);
  // The image takes the laid-out height, plus one row so that the height is not cut short when it
  // is truncated to an int.
  QImage shot(640, int(html.size().height()) + 1, QImage::Format_RGB32);
  shot.fill(Qt::white);
  QPainter painter(&shot);
  html.drawContents(&painter);
  painter.end();
  EXPECT_TRUE(html.toPlainText().contains(QLatin1String("Model Contents")));
  shot.save(testsupport::OutputPath(QStringLiteral("publish-page.png")));
}

TEST(PublishCommands, ReportDialogSaysARangeOutsideTheModelAndWillNotReportIt)
{
  TGenerateReportDialog dialog(false, false);
  dialog.SetPageCount(28);
  // The default range is not pages, so there is nothing to warn about.
  EXPECT_EQ(dialog.RangeMessage(), QString());
  // From was empty, so the typing leaves 30 to 40, past all 28 pages: the dialog warns and OK is
  // disabled.
  QTest::keyClicks(dialog.From(), QStringLiteral("30"));
  QTest::keyClicks(dialog.To(), QStringLiteral("40"));
  EXPECT_EQ(dialog.RangeMessage(),
            QStringLiteral("Pages 30 to 40 lie outside the model's 28 pages."));
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  // 27 to 40 is partly inside the model, so only a note is shown and OK is allowed.
  dialog.From()->setText(QStringLiteral("27"));
  EXPECT_EQ(dialog.RangeMessage(),
            QStringLiteral("The model has 28 pages; pages outside them are left out."));
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  dialog.From()->setText(QStringLiteral("30"));
  dialog.WholeModel()->setChecked(true);
  // With the whole model checked, the out-of-range page fields are ignored.
  EXPECT_EQ(dialog.RangeMessage(), QString()) << "only the page range is checked";
  EXPECT_TRUE(dialog.OkButton()->isEnabled());

  // Options that come from elsewhere are checked by the command: the same words, no report.
  TModelDocument document;
  BuildModel(document);
  TScriptedDialogs dialogs;
  TAnsweredQuestions questions;
  TReportOptions options;
  options.Range = TReportRange::Pages;
  options.Pages = TPageList::Range(30, 40);
  questions.report = options;
  // Options here come from `ReportOptions`, not the dialog, so the command checks them itself. The
  // rich model has only 4 pages.
  TPublishingCommands(nullptr, dialogs, questions).TextReport(document);
  EXPECT_EQ(
      dialogs.Texts(QStringLiteral("message")),
      QStringList{QStringLiteral("Error.\n\nPages 30 to 40 lie outside the model's 4 pages.")});
  // `ShowReport` never ran, so the refused range opened no window.
  EXPECT_TRUE(questions.shownText.isEmpty()) << "no report window";
}

TEST(PublishCommands, TheReportWindowsTextFileIsTheOneSavingAsTextMakes)
{
  QTemporaryDir dir;
  TModelDocument document;
  BuildModel(document);
  // A non-breaking space, as typed between a number and its unit.
  document.Objects[1]->Text = TRtfWriter::CentredText(QStringLiteral("12\u00a0km to go"));
  TScriptedDialogs dialogs;
  TAnsweredQuestions questions;
  TReportOptions options;
  options.Range = TReportRange::WholeModel;
  questions.report = options;
  const QString fromWindow = dir.filePath(QStringLiteral("window.txt"));
  // The window's text export runs first and uses the only queued save name.
  questions.onShow = [&](TTextReportForm& form) {
    dialogs.saveNames = {fromWindow};
    form.ExportToFile();
  };
  TPublishingCommands(nullptr, dialogs, questions).TextReport(document);
  const QString saved = dir.filePath(QStringLiteral("saved.txt"));
  EXPECT_TRUE(TPublishingCommands(nullptr, dialogs, questions).SaveTextReport(document, saved));
  const QByteArray text = ReadFile(saved);
  // The non-breaking space is kept as its UTF-8 bytes rather than replaced or escaped.
  EXPECT_TRUE(text.contains("12\xC2\xA0km to go")) << text.toStdString();
  // The window's text export and saving as text produce byte-identical files.
  EXPECT_EQ(ReadFile(fromWindow), text);
}

TEST(PublishCommands, PublishingIntoAFolderInUseAsksFirst)
{
  QTemporaryDir dir;
  TModelDocument document;
  BuildModel(document);
  const QString path = dir.filePath(QStringLiteral("Ideas.mdl"));
  TModelFile::SaveModelFile(document, path);
  TFolderDialogs dialogs;
  TAnsweredQuestions questions;
  TPublishingCommands commands(nullptr, dialogs, questions);
  const QString site = dir.filePath(QStringLiteral("site"));
  ASSERT_TRUE(QDir().mkdir(site));
  QFile mine(site + QStringLiteral("/Ideas.htm"));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("my own page");
  // A folder in use: it already holds a page with the same name the site would write.
  mine.close();
  dialogs.folder = site;
  // Answering No leaves the test's page alone and writes no index page.
  dialogs.answers = {TAnswer::No};
  commands.PublishSite(document);
  ASSERT_EQ(dialogs.Count(QStringLiteral("ask")), 1);
  EXPECT_TRUE(
      dialogs.Texts(QStringLiteral("ask"))[0].contains(QStringLiteral("already holds files")));
  EXPECT_EQ(ReadFile(site + QStringLiteral("/Ideas.htm")), QByteArray("my own page"));
  EXPECT_FALSE(QFile::exists(site + QStringLiteral("/index.html")));
  dialogs.answers = {TAnswer::Yes};
  commands.PublishSite(document);
  // After the Yes, the test's page is replaced by the generated one.
  EXPECT_TRUE(ReadFile(site + QStringLiteral("/Ideas.htm")).contains("<HTML>"));
  // A new folder is filled without a question.
  dialogs.Forget();
  // "fresh" does not exist yet.
  dialogs.folder = dir.filePath(QStringLiteral("fresh"));
  commands.PublishSite(document);
  EXPECT_EQ(dialogs.Count(QStringLiteral("ask")), 0);
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("fresh/index.html"))));
}
