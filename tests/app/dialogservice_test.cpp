// The dialog service: line breaks, the error path, filters, and the desktop's dialogs answered
// as a user would.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/dialogs/qtdialogservice.h"
#include "app/shell/filefilters.h"
#include "app/shelltestsupport.h"

using namespace shelltest;

namespace {

// Runs `answer` on the modal dialog as soon as it is shown.
void WhenModal(std::function<void(QWidget*)> answer)
{
  // The timer polls every 10 ms because the dialog opens inside a blocking call that begins only
  // after WhenModal returns. The answer therefore has to come from that call's own event loop, and
  // the timer removes itself with deleteLater once a modal widget appears.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopping before answering means one WhenModal answers one dialog, so each later dialog in
      // a test needs its own call.
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}

}  // namespace

TEST(DialogService, LineBreaksAndTheOneErrorPath)
{
  EXPECT_EQ(IDialogService::Lines(QStringLiteral("\rSave Changes to plan.mdl ?")),
            QStringLiteral("\nSave Changes to plan.mdl ?"));
  // Lines turns each "\r\n" pair and each lone "\r" into one "\n". Here the pair gives one break
  // and the two lone "\r" give two, so the result is "a\nb\n\nc".
  EXPECT_EQ(IDialogService::Lines(QStringLiteral("a\r\nb\r\rc")), QStringLiteral("a\nb\n\nc"));
  TScriptedDialogs dialogs;
  // An empty message only beeps. A message with text also records one box titled Error, whose text
  // is "Error." and a blank line before the message.
  dialogs.ReportError(QString());
  EXPECT_EQ(dialogs.beeps, 1);
  EXPECT_TRUE(dialogs.asked.empty());
  dialogs.ReportError(QStringLiteral("Invalid figure"));
  EXPECT_EQ(dialogs.beeps, 2);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].Title, QStringLiteral("Error"));
  EXPECT_EQ(dialogs.asked[0].Text, QStringLiteral("Error.\n\nInvalid figure"));
}

TEST(DialogService, FilterListsBecomeQtFilters)
{
  // The expected strings are the ";;"-separated form that QFileDialog takes as its name filters.
  EXPECT_EQ(TQtDialogService::QtFilter(filefilters::kLong),
            QStringLiteral("Mindorra Model (*.mdl);;HTML (*.html *.htm);;Text File (*.txt);;"
                           "JPEG (*.jpg *.jpeg);;Bitmap (*.bmp);;All files (*.*)"));
  EXPECT_EQ(TQtDialogService::QtFilter(filefilters::kProgram),
            QStringLiteral("Programs (*.bat *.com *.exe);;All files (*.*)"));
  // The extension test ignores letter case, so ".JPEG" counts. Neither ".mdl" nor ".model" counts.
  EXPECT_TRUE(filefilters::IsExportName(QStringLiteral("/a/plan.JPEG")));
  EXPECT_FALSE(filefilters::IsExportName(QStringLiteral("/a/plan.mdl")));
  EXPECT_FALSE(filefilters::IsExportName(QStringLiteral("/a/plan.model")));
}

TEST(DialogService, TheDesktopsQuestionBoxIsAnsweredByItsNamedButtons)
{
  TQtDialogService dialogs;
  QString text;
  QStringList names;
  WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    // Text and button names are read before the click, because the click closes the box.
    text = box->text();
    for (QAbstractButton* button : box->buttons())
      names << button->accessibleName();
    // Clicking No ends the modal loop inside Ask, and Ask reports TAnswer::No.
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(dialogs.Ask(TBoxKind::Warning, QStringLiteral("Mindorra"),
                        QStringLiteral("\rSave Changes to plan.mdl ?"), TButtons::YesNoCancel),
            TAnswer::No);
  EXPECT_EQ(text, QStringLiteral("\nSave Changes to plan.mdl ?"));
  // Sorting makes the check independent of the order in which the platform style lays out the
  // buttons.
  names.sort();
  EXPECT_EQ(names,
            (QStringList{QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}));
  // Escape is Cancel where there is one.
  WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(dialogs.Ask(TBoxKind::Warning, QStringLiteral("Mindorra"), QStringLiteral("?"),
                        TButtons::YesNoCancel),
            TAnswer::Cancel);
}

TEST(DialogService, TheOpenDialogOffersReadOnlyAndAPreview)
{
  QTemporaryDir dir;
  TModelDocument document;
  iotest::AddCogi(document, 2, 2);
  const QString plan = dir.filePath(QStringLiteral("plan.mdl"));
  // A real model file is saved so the preview has something to draw.
  TModelFile::SaveModelFile(document, plan);
  TQtDialogService dialogs;
  bool previewed = false;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    QCheckBox* readOnly = dialog->findChild<QCheckBox*>();
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->accessibleName(), QStringLiteral("Open as read-only"));
    // The dialog emits this signal when a file is highlighted; emitting it here makes the preview
    // label draw plan.
    Q_EMIT dialog->currentChanged(plan);
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->accessibleName() == QStringLiteral("Preview"))
        previewed = label->pixmap().size() == QSize(153, 212);
    readOnly->setChecked(true);
    // The file is selected before accept so the accepted choice holds plan. accept is invoked
    // through the meta-object system as a slot.
    dialog->selectFile(plan);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  TFileRequest request;
  request.Title = QStringLiteral("Open Model");
  request.Folder = dir.path();
  request.Filter = filefilters::kModel;
  request.MultipleFiles = true;
  // OfferReadOnly adds the check box found above, and PreviewModels adds the preview label. The
  // box's state comes back as ReadOnly.
  request.OfferReadOnly = true;
  request.PreviewModels = true;
  const std::optional<TFileChoice> choice = dialogs.OpenFiles(request);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->Files, QStringList{plan});
  EXPECT_TRUE(choice->ReadOnly);
  EXPECT_TRUE(previewed);
}
