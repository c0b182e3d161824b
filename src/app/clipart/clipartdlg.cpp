/*
 * Builds and runs the clipart gallery window: categories on the left, a grid of clip thumbnails in
 * the middle, command buttons on the right. The window reads and changes the TClipartGallery it
 * was given and keeps no copy of the catalogue. After each change it rebuilds its lists from the
 * catalogue through FillCategories and FillGrid, keeping the chosen category and clip where they
 * still exist. OK and Browse store the chosen file in result_ and accept; the other commands leave
 * the window open. Clip property and collection folder questions go through replaceable hooks and
 * fall back to the real dialogs when no hook is set.
 */
#include "app/clipart/clipartdlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <memory>

#include "app/clipart/categorycommands.h"
#include "app/clipart/categorydlg.h"
#include "app/clipart/clipartgallery.h"
#include "app/clipart/collectiondlg.h"
#include "app/dialogs/accessiblenames.h"
#include "app/dialogs/dialogservice.h"
#include "io/clipart/clipkeys.h"
#include "io/clipart/clipthumbnail.h"
#include "platform/streams/streamerror.h"

// Caption and pattern list alternate, separated by bars, for the dialog service's open-file
// requests.
const QString TClipartDlg::kPictureFilter = QStringLiteral(
    "All pictures (*.jpg;*.jpeg;*.bmp;*.png;*.svg;*.gif;*.webp;*.ico;*.emf;*.wmf)|"
    "*.jpg;*.jpeg;*.bmp;*.png;*.svg;*.gif;*.webp;*.ico;*.emf;*.wmf|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "PNG Pictures (*.png)|*.png|SVG Drawings (*.svg)|*.svg|GIF Pictures (*.gif)|*.gif|"
    "WebP Pictures (*.webp)|*.webp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|"
    "Metafiles (*.wmf)|*.wmf");

namespace {

// Each grid item keeps its clip's catalogue key under this role. The item's displayed text is only
// the file name, so commands read the key from here.
constexpr int kKeyRole = Qt::UserRole;

// A cell: the window's colour (the highlight's when selected), the thumbnail 5 pixels in from
// the top left, and the file's name below it.
class TClipCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Draws the whole cell itself instead of leaving it to the style. It paints the background
  // first, then the thumbnail, then a dotted focus frame, and the name last, so the name is never
  // covered.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override
  {
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(cell, selected ? palette.highlight() : palette.base());
    const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
    const QPoint at = cell.topLeft() + QPoint(5, 5);
    painter->drawPixmap(at, thumbnail);
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(palette.highlight().color().darker(130), 1, Qt::DotLine));
      painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // The name box starts 2 pixels below the thumbnail, keeps 2 pixels in from each side and runs
    // to the cell's bottom. With the cell's top at 0, it starts at y = 5 + kSide + 2.
    const QRect text(cell.left() + 2, at.y() + TClipThumbnail::kSide + 2, cell.width() - 4,
                     cell.bottom() - (at.y() + TClipThumbnail::kSide + 2));
    // completeBaseName drops the folder and only the last extension: "pics/b.tar.gz" shows as
    // "b.tar". The name is then elided on the right to the box's width.
    const QString name = QFileInfo(index.data(Qt::DisplayRole).toString()).completeBaseName();
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                      option.fontMetrics.elidedText(name, Qt::ElideRight, text.width()));
  }

  // Every cell reports the same size as the grid size set on the view, which matches the uniform
  // item sizes the grid declares.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
  {
    return {TClipartDlg::kCellWidth, TClipartDlg::kCellHeight};
  }
};

// A modal progress with Cancel: while it stands, no other window of the program takes input,
// so the gallery cannot be closed or changed under the loop that reports to it.
class TModalProgress : public QProgressDialog {
 public:
  // The range runs from 0 to count. The loops step with the item's index before handling it, so
  // the bar shows how many items are finished.
  TModalProgress(QWidget* parent, const QString& caption, int count)
      : QProgressDialog(caption, QStringLiteral("Cancel"), 0, count, parent)
  {
    setWindowTitle(QStringLiteral("Insert Clipart"));
    setWindowModality(Qt::ApplicationModal);
    // Auto close and reset are off, so the dialog neither hides nor rewinds on its own. It lasts
    // until the caller's block ends.
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    TAccessibleNames::NameControls(this);
    // With more than one item the dialog is shown at once instead of after the usual delay.
    if (count > 1) forceShow();
  }

  // Reports one step; false once the user has cancelled.
  bool Step(int done, const QString& what)
  {
    setLabelText(what);
    setValue(done);
    // The loops call this before each item, so a cancel stops ahead of the next item and the items
    // already handled stay handled.
    return !wasCanceled();
  }
};

// One hint text serves as tool tip, status tip and accessible description.
QPushButton* HintedButton(const QString& caption, const QString& hint, QWidget* parent)
{
  auto* button = new QPushButton(caption, parent);
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setAccessibleDescription(hint);
  return button;
}

}  // namespace

TClipartDlg::TClipartDlg(TClipartGallery& gallery, IDialogService& dialogs, QWidget* parent)
    : QDialog(parent), gallery_(gallery), dialogs_(dialogs)
{
  setWindowTitle(QStringLiteral("Insert Clipart"));
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  problem_->setFrameShape(QFrame::StyledPanel);
  problem_->setAccessibleName(QStringLiteral("Catalogue problem"));
  // The problem banner stays hidden until Refresh finds the gallery reports a problem.
  problem_->setVisible(false);

  auto* categoriesHeader = new QLabel(QStringLiteral("  &Categories"), this);
  categories_ = new QListWidget(this);
  categories_->setAccessibleName(QStringLiteral("Categories"));
  categories_->setContextMenuPolicy(Qt::CustomContextMenu);
  categoriesHeader->setBuddy(categories_);
  categories_->setFixedWidth(190);

  header_ = new QLabel(this);
  header_->setAccessibleName(QStringLiteral("Chosen category"));
  grid_ = new QListWidget(this);
  grid_->setAccessibleName(QStringLiteral("Clips"));
  grid_->setViewMode(QListView::IconMode);
  grid_->setMovement(QListView::Static);
  grid_->setResizeMode(QListView::Adjust);
  grid_->setWrapping(true);
  grid_->setUniformItemSizes(true);
  grid_->setSpacing(0);
  grid_->setGridSize(QSize(kCellWidth, kCellHeight));
  grid_->setIconSize(QSize(TClipThumbnail::kSide, TClipThumbnail::kSide));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setItemDelegate(new TClipCellDelegate(grid_));
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The vertical scroll bar is always shown, so the fixed width below never has to change when the
  // grid starts to scroll.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const int frame = 2 * grid_->frameWidth();
  // The width fits exactly kColumns cells, plus the frame on both sides, the scroll bar's width
  // and 2 pixels. With a frame width of 1, frame is 2.
  grid_->setFixedWidth(kColumns * kCellWidth + frame +
                       grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
  // The grid is at least three rows of cells high.
  grid_->setMinimumHeight(3 * kCellHeight + frame);

  categoriesButton_ = HintedButton(QStringLiteral("Categories..."),
                                   QStringLiteral("Remove or Rename Categories"), this);
  properties_ = HintedButton(QStringLiteral("Properties..."),
                             QStringLiteral("Properties of the selected clip"), this);
  import_ = HintedButton(QStringLiteral("Import Clips..."), QStringLiteral("Add new images"), this);
  browse_ =
      HintedButton(QStringLiteral("Browse..."), QStringLiteral("Pick any picture file"), this);
  collection_ = HintedButton(
      QStringLiteral("Open Clip Art..."),
      QStringLiteral("Add a category of pictures from the Open Clip Art collection installed on "
                     "this computer"),
      this);
  // Hidden until SetCollectionRoot gets a non-empty root.
  collection_->setVisible(false);
  ok_ = HintedButton(QStringLiteral("OK"), QStringLiteral("Insert the selected clip"), this);
  close_ = HintedButton(QStringLiteral("Close"), QStringLiteral("Close this window"), this);
  ok_->setDefault(true);

  connect(categoriesButton_, &QPushButton::clicked, this, &TClipartDlg::EditCategoryList);
  connect(properties_, &QPushButton::clicked, this, &TClipartDlg::Properties);
  connect(import_, &QPushButton::clicked, this, &TClipartDlg::ImportClips);
  connect(browse_, &QPushButton::clicked, this, &TClipartDlg::Browse);
  connect(collection_, &QPushButton::clicked, this, &TClipartDlg::AddFromCollection);
  connect(ok_, &QPushButton::clicked, this, &TClipartDlg::Ok);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // A new category updates the header and refills the grid with no clip selected. FillCategories
  // blocks this signal and sets the header itself.
  connect(categories_, &QListWidget::currentRowChanged, this, [this] {
    header_->setText(QStringLiteral("  ") + ChosenCategory());
    FillGrid(QString());
  });
  connect(grid_, &QListWidget::itemSelectionChanged, this, &TClipartDlg::UpdateButtons);
  // A double-click acts as OK, which does nothing when no clip is selected.
  connect(grid_, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });
  connect(categories_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right click first makes the row under the pointer current, so the menu's enabled items and
    // its actions concern that category. A click on empty space keeps the current row.
    if (QListWidgetItem* item = categories_->itemAt(at)) categories_->setCurrentItem(item);
    std::unique_ptr<QMenu> menu(CategoryMenu());
    menu->exec(categories_->viewport()->mapToGlobal(at));
  });
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // In single selection, making the item current also selects it, which is what SelectedKey and
    // the menu read. The menu is deleted when exec returns.
    if (QListWidgetItem* item = grid_->itemAt(at)) grid_->setCurrentItem(item);
    std::unique_ptr<QMenu> menu(ClipMenu());
    menu->exec(grid_->viewport()->mapToGlobal(at));
  });

  auto* left = new QVBoxLayout;
  left->addWidget(categoriesHeader);
  left->addWidget(categories_, 1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(header_);
  middle->addWidget(grid_, 1);
  auto* right = new QVBoxLayout;
  // A gap of the header's height lines the first button up with the top of the grid.
  right->addSpacing(header_->sizeHint().height());
  for (QPushButton* button : {categoriesButton_, properties_, import_, browse_, collection_})
    right->addWidget(button);
  right->addStretch(1);
  right->addWidget(ok_);
  right->addWidget(close_);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle, 1);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(problem_);
  layout->addLayout(columns, 1);
  TAccessibleNames::NameControls(this);
  resize(660, 500);
}

void TClipartDlg::SetHooks(THooks hooks)
{
  hooks_ = std::move(hooks);
}

void TClipartDlg::SetCollectionRoot(const QString& root)
{
  collectionRoot_ = root;
  // An empty root hides the button again and disables it through UpdateButtons.
  collection_->setVisible(!root.isEmpty());
  UpdateButtons();
}

void TClipartDlg::showEvent(QShowEvent* event)
{
  // The lists are filled on the first show only; later shows keep them as they are.
  if (!refreshed_) Refresh();
  QDialog::showEvent(event);
}

// ---- What the window shows ---------------------------------------------------------------

void TClipartDlg::Refresh()
{
  refreshed_ = true;
  problem_->setText(gallery_.Problem());
  problem_->setVisible(!gallery_.Problem().isEmpty());
  FillCategories(QString());
  FillGrid(QString());
}

void TClipartDlg::FillCategories(const QString& keep)
{
  // Signals are blocked so that clearing and refilling do not run the row-changed handler, which
  // would refill the grid. Callers refill the grid themselves.
  const QSignalBlocker quiet(categories_);
  categories_->clear();
  // The all-categories entry is always row 0, ahead of the catalogue's own names. An empty or
  // unknown keep leaves row 0 chosen.
  categories_->addItem(QString(TClipartCatalogue::kAllCategories));
  categories_->addItems(gallery_.Catalogue().Categories());
  int row = 0;
  // The loop does not stop at a match, so if a name appeared twice the later row would win.
  if (!keep.isEmpty())
    for (int i = 0; i < categories_->count(); ++i)
      if (categories_->item(i)->text() == keep) row = i;
  categories_->setCurrentRow(row);
  header_->setText(QStringLiteral("  ") + ChosenCategory());
}

void TClipartDlg::FillGrid(const QString& select)
{
  // Blocked so that adding and selecting items does not call UpdateButtons for each one; it runs
  // once at the end instead.
  const QSignalBlocker quiet(grid_);
  grid_->clear();
  const QString category = ChosenCategory();
  // The category is empty only when the list has no current item, and then the grid stays empty.
  if (!category.isEmpty()) {
    for (const TClipRecord* clip : gallery_.Catalogue().ClipsIn(category)) {
      const QString name = TClipKeys::FileName(clip->Key);
      auto* item = new QListWidgetItem(grid_);
      item->setData(Qt::DisplayRole, name);
      item->setData(Qt::AccessibleTextRole, name);
      item->setData(Qt::ToolTipRole, QDir::toNativeSeparators(gallery_.PathOf(clip->Key)));
      // The thumbnail is turned into a pixmap for every clip on every fill.
      item->setData(Qt::DecorationRole, QPixmap::fromImage(gallery_.ThumbnailImage(*clip)));
      item->setData(kKeyRole, clip->Key);
      // A key not shown in this category leaves no clip current.
      if (clip->Key == select) grid_->setCurrentItem(item);
    }
  }
  UpdateButtons();
}

QString TClipartDlg::ChosenCategory() const
{
  const QListWidgetItem* item = categories_->currentItem();
  return item ? item->text() : QString();
}

bool TClipartDlg::ChooseCategory(const QString& name)
{
  const QList<QListWidgetItem*> found = categories_->findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  categories_->setCurrentItem(found.first());
  return true;
}

QStringList TClipartDlg::ShownKeys() const
{
  QStringList keys;
  for (int i = 0; i < grid_->count(); ++i)
    keys.append(grid_->item(i)->data(kKeyRole).toString());
  return keys;
}

// Single selection means at most one item. The result is empty when nothing is selected.
QString TClipartDlg::SelectedKey() const
{
  const QList<QListWidgetItem*> selected = grid_->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->data(kKeyRole).toString();
}

bool TClipartDlg::SelectClip(const QString& key)
{
  for (int i = 0; i < grid_->count(); ++i)
    if (grid_->item(i)->data(kKeyRole).toString() == key) {
      // Both the current row and the selection are set, because SelectedKey reads the selection
      // and not the current item.
      grid_->setCurrentRow(i);
      grid_->item(i)->setSelected(true);
      return true;
    }
  return false;
}

void TClipartDlg::UpdateButtons()
{
  // OK needs only a selected clip, so a read-only gallery can still be chosen from. Every command
  // that changes the gallery also needs it writable.
  const bool editable = !gallery_.ReadOnly();
  const bool clip = !SelectedKey().isEmpty();
  categoriesButton_->setEnabled(editable);
  properties_->setEnabled(editable && clip);
  import_->setEnabled(editable);
  collection_->setEnabled(editable && !collectionRoot_.isEmpty());
  ok_->setEnabled(clip);
}

void TClipartDlg::Changed(const QString& select)
{
  // Rebuilds both lists after the catalogue changed. The chosen category is kept if it still
  // exists; otherwise row 0 is chosen. The given clip is selected if the grid shows it.
  FillCategories(ChosenCategory());
  FillGrid(select);
}

QMenu* TClipartDlg::CategoryMenu()
{
  // The menu is parented to the window; the caller's unique_ptr deletes it after exec.
  auto* menu = new QMenu(this);
  const bool editable = !gallery_.ReadOnly();
  const QString chosen = ChosenCategory();
  // The all-categories entry is not a real category, so it cannot be deleted or renamed.
  const bool real = !chosen.isEmpty() && chosen != TClipartCatalogue::kAllCategories;
  menu->addAction(QStringLiteral("Delete Category"), this, &TClipartDlg::DeleteCategory)
      ->setEnabled(editable && real);
  menu->addAction(QStringLiteral("Rename Category..."), this, &TClipartDlg::RenameCategory)
      ->setEnabled(editable && real);
  menu->addSeparator();
  menu->addAction(QStringLiteral("New Category..."), this, &TClipartDlg::NewCategory)
      ->setEnabled(editable);
  menu->addAction(QStringLiteral("Edit Category List..."), this, &TClipartDlg::EditCategoryList)
      ->setEnabled(editable);
  return menu;
}

QMenu* TClipartDlg::ClipMenu()
{
  auto* menu = new QMenu(this);
  const bool editable = !gallery_.ReadOnly();
  const bool clip = !SelectedKey().isEmpty();
  menu->addAction(QStringLiteral("Delete Clip"), this, &TClipartDlg::DeleteClip)
      ->setEnabled(editable && clip && ChosenCategory() != TClipartCatalogue::kAllCategories);
  menu->addAction(QStringLiteral("Clip Properties..."), this, &TClipartDlg::Properties)
      ->setEnabled(editable && clip);
  menu->addSeparator();
  // Update Thumbnails needs at least one clip in the catalogue.
  menu->addAction(QStringLiteral("Update Thumbnails"), this, &TClipartDlg::UpdateThumbnails)
      ->setEnabled(editable && gallery_.Catalogue().ClipCount() > 0);
  return menu;
}

// ---- Choosing ----------------------------------------------------------------------------

void TClipartDlg::Ok()
{
  const QString key = SelectedKey();
  if (key.isEmpty()) return;
  // The result is the clip's file path as the gallery works it out from the key.
  result_ = gallery_.PathOf(key);
  accept();
}

void TClipartDlg::Browse()
{
  TFileRequest request;
  request.Title = QStringLiteral("Browse");
  request.Filter = kPictureFilter;
  const std::optional<TFileChoice> choice = dialogs_.OpenFiles(request);
  if (!choice) return;
  // The first chosen file is taken as it is; it does not enter the catalogue.
  result_ = choice->Files.first();
  accept();
}

// ---- Changing the gallery ----------------------------------------------------------------

TClipAnswer TClipartDlg::AskClipProperties(const TClipQuestion& question)
{
  // A set hook replaces the real properties dialog.
  if (hooks_.ClipProperties) return hooks_.ClipProperties(this, question);
  TClipPropertiesDlg dialog(gallery_, dialogs_, question, this);
  dialog.exec();
  return dialog.Answer();
}

void TClipartDlg::ImportClips()
{
  // A read-only gallery gets a beep and no file box.
  if (gallery_.ReadOnly()) return dialogs_.Beep(TBeep::Default);
  TFileRequest request;
  request.Title = QStringLiteral("Import Clips");
  request.Filter = kPictureFilter;
  request.MultipleFiles = true;
  const std::optional<TFileChoice> choice = dialogs_.OpenFiles(request);
  if (!choice) return;
  // Only the first kMaxImport files chosen are imported.
  const QStringList files = choice->Files.mid(0, kMaxImport);
  const QString chosen = ChosenCategory();
  // A new clip starts in the chosen category, or in none under all categories.
  const QStringList preset =
      chosen == TClipartCatalogue::kAllCategories ? QStringList() : QStringList{chosen};
  TClipAnswer answer;
  bool answered = false;
  QString last;
  {
    // The block ends the progress dialog before the lists are rebuilt.
    TModalProgress progress(this, QStringLiteral("Importing clips..."),
                            static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
      if (!progress.Step(i, QFileInfo(files[i]).fileName())) break;
      const QString key = gallery_.KeyOf(files[i]);
      const TClipRecord* existing = gallery_.Catalogue().FindClip(key);
      // A clip already in the catalogue keeps its stored thumbnail and starts with its own
      // categories.
      const QByteArray thumbnail =
          existing ? existing->Thumbnail : gallery_.MakeThumbnail(files[i]);
      // The question is asked for each file until an answer has ApplyToAll set. From then on, that
      // answer's categories go to every remaining file. Example: three files with ApplyToAll
      // answered on the first means the second and third are imported without asking. The flag
      // passed is whether more than one file is being imported.
      if (!answered || !answer.ApplyToAll) {
        TClipQuestion question{key, TClipThumbnail::FromBmp(thumbnail),
                               existing ? existing->Categories : preset, files.size() > 1};
        answer = AskClipProperties(question);
        answered = true;
      }
      // Only a clip that ImportClip accepts marks the gallery modified, and the last one accepted
      // is selected afterwards.
      if (gallery_.Catalogue().ImportClip(key, thumbnail, answer.Categories)) {
        gallery_.MarkModified();
        last = key;
      }
    }
  }
  // When nothing was accepted, last is empty and no clip is selected.
  Changed(last);
}

void TClipartDlg::Properties()
{
  const QString key = SelectedKey();
  const TClipRecord* clip = gallery_.Catalogue().FindClip(key);
  // Beeps when the gallery is read-only or the selected key names no clip.
  if (gallery_.ReadOnly() || !clip) return dialogs_.Beep(TBeep::Default);
  const TClipQuestion question{key, gallery_.ThumbnailImage(*clip), clip->Categories, false};
  const TClipAnswer answer = AskClipProperties(question);
  // The answer's categories replace the clip's, and the gallery is marked modified whatever the
  // answer held.
  gallery_.Catalogue().SetClipCategories(key, answer.Categories);
  gallery_.MarkModified();
  Changed(key);
}

void TClipartDlg::EditCategoryList()
{
  if (gallery_.ReadOnly()) return dialogs_.Beep(TBeep::Default);
  TCategoryDlg dialog(gallery_, dialogs_, this);
  dialog.exec();
  // The category dialog changes the same gallery. SelectedKey is read before the lists are
  // cleared, so the clip stays selected if it is still shown.
  Changed(SelectedKey());
}

void TClipartDlg::NewCategory()
{
  if (const std::optional<QString> added = TCategoryCommands(gallery_, dialogs_).NewCategory()) {
    // The new category becomes the chosen one. FillCategories blocks the row signal, so the grid
    // is refilled here.
    FillCategories(*added);
    FillGrid(QString());
  }
}

void TClipartDlg::RenameCategory()
{
  const QString chosen = ChosenCategory();
  // The all-categories entry cannot be renamed or deleted.
  if (chosen.isEmpty() || chosen == TClipartCatalogue::kAllCategories)
    return dialogs_.Beep(TBeep::Default);
  if (const auto renamed = TCategoryCommands(gallery_, dialogs_).RenameCategory(chosen)) {
    FillCategories(*renamed);
    // The argument is read before FillGrid clears the grid, so the selected clip stays selected if
    // it is still shown.
    FillGrid(SelectedKey());
  }
}

void TClipartDlg::DeleteCategory()
{
  const QString chosen = ChosenCategory();
  if (chosen.isEmpty() || chosen == TClipartCatalogue::kAllCategories)
    return dialogs_.Beep(TBeep::Default);
  if (TCategoryCommands(gallery_, dialogs_).DeleteCategory(chosen)) {
    FillCategories(QString());
    FillGrid(QString());
  }
}

void TClipartDlg::DeleteClip()
{
  const QString key = SelectedKey();
  const QString chosen = ChosenCategory();
  if (gallery_.ReadOnly() || key.isEmpty() || chosen == TClipartCatalogue::kAllCategories)
    return dialogs_.Beep(TBeep::Default);
  // Only the chosen category loses the clip. The category list does not change here, so only the
  // grid is refilled.
  gallery_.Catalogue().RemoveFromCategory(key, chosen);
  gallery_.MarkModified();
  FillGrid(QString());
}

void TClipartDlg::UpdateThumbnails()
{
  if (gallery_.ReadOnly()) return dialogs_.Beep(TBeep::Default);
  dialogs_.Beep(TBeep::Question);
  if (dialogs_.Ask(TBoxKind::Question, QStringLiteral("Update Thumbnails"),
                   QStringLiteral("Are you sure you want to update all the thumbnails?  This may "
                                  "take a few minutes."),
                   TButtons::YesNo) != TAnswer::Yes)
    return;
  QStringList keys;
  // The keys are collected first, so the loop works from a fixed list while thumbnails are
  // replaced.
  for (const TClipRecord* clip :
       gallery_.Catalogue().ClipsIn(QString(TClipartCatalogue::kAllCategories)))
    keys.append(clip->Key);
  int done = 0;
  {
    // The wait cursor is set and restored inside the block, around the progress dialog's life.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TModalProgress progress(this, QStringLiteral("Updating thumbnails..."),
                            static_cast<int>(keys.size()));
    // done counts the thumbnails remade. A cancel seen at the third step breaks with done = 2,
    // after keys 0 and 1.
    for (; done < keys.size(); ++done) {
      if (!progress.Step(done, TClipKeys::FileName(keys[done]))) break;
      gallery_.Catalogue().SetThumbnail(keys[done],
                                        gallery_.MakeThumbnail(gallery_.PathOf(keys[done])));
    }
    QGuiApplication::restoreOverrideCursor();
  }
  // What was remade before a Cancel is kept, and saved at once as a full update would be.
  if (done > 0) {
    gallery_.MarkModified();
    try {
      // A save error is reported, and the lists are still rebuilt afterwards.
      gallery_.Save();
    } catch (const EStreamError& error) {
      dialogs_.ReportError(error.Message());
    }
  }
  Changed(SelectedKey());
}

QString TClipartDlg::AskCollectionFolder(const std::vector<TCollectionFolder>& folders)
{
  // A set hook replaces the folder dialog. An empty answer, including a cancel, means no folder.
  if (hooks_.CollectionFolder) return hooks_.CollectionFolder(this, folders);
  TCollectionDlg dialog(folders, this);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Chosen();
}

void TClipartDlg::AddFromCollection()
{
  if (gallery_.ReadOnly() || collectionRoot_.isEmpty()) return dialogs_.Beep(TBeep::Default);
  // With no folders found, the user is told and nothing changes.
  const std::vector<TCollectionFolder> folders = TClipCollection::Folders(collectionRoot_);
  if (folders.empty()) {
    dialogs_.Message(TBoxKind::Information, QStringLiteral("Open Clip Art"),
                     QStringLiteral("The collection in \"%1\" holds no pictures.")
                         .arg(QDir::toNativeSeparators(collectionRoot_)));
    return;
  }
  const QString relative = AskCollectionFolder(folders);
  if (relative.isEmpty()) return;
  const QStringList files = TClipCollection::Pictures(collectionRoot_, relative);
  const QString category = TClipCollection::CategoryName(relative);
  {
    TModalProgress progress(this, QStringLiteral("Adding \"%1\"...").arg(category),
                            static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
      if (!progress.Step(i, QFileInfo(files[i]).fileName())) break;
      const QString key = gallery_.KeyOf(files[i]);
      const TClipRecord* existing = gallery_.Catalogue().FindClip(key);
      // Each picture goes into the category named after the folder, and a known clip's stored
      // thumbnail is reused. The gallery is marked modified file by file, so a cancel keeps the
      // files already added.
      gallery_.Catalogue().AddToCategory(
          key, existing ? existing->Thumbnail : gallery_.MakeThumbnail(files[i]), category);
      gallery_.MarkModified();
    }
  }
  // The collection's category is chosen if the catalogue now lists it; otherwise row 0 is chosen.
  FillCategories(category);
  FillGrid(QString());
}
