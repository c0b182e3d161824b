/*
 * Keeps each match once in matches_ and flattens their lines into rows_, where each row points at
 * a match and one of its lines. A match with three matching lines therefore takes three rows,
 * which share its model name and number. Append grows the table in batches and sends insert
 * notifications; Clear resets it. data serves the columns, tooltips, spoken text and the highlight
 * spans. The delegate paints the text column with those spans over the cell the style has drawn.
 */
#include "app/find/findresults.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

// Put in front of every line that comes from notes; the highlight spans move right by its length.
const QString kNotesMark = QStringLiteral("Notes: ");

}  // namespace

void TFindResults::Clear()
{
  beginResetModel();
  matches_.clear();
  rows_.clear();
  endResetModel();
}

void TFindResults::Append(const std::vector<TFindMatch>& matches)
{
  std::vector<TRow> added;
  // Indices count on from the matches already held. With 4 matches held and a batch whose matches
  // have 1 and 3 lines, the new rows are {4,0}, {5,0}, {5,1} and {5,2}.
  for (std::size_t m = 0; m < matches.size(); ++m)
    for (std::size_t line = 0; line < matches[m].Lines.size(); ++line)
      added.push_back({matches_.size() + m, line});
  // When no match in the batch has a line, nothing is added, not even the matches.
  if (added.empty()) return;
  const int first = static_cast<int>(rows_.size());
  // With 10 rows held and 4 added, rows 10 to 13 are announced.
  beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
  matches_.insert(matches_.end(), matches.begin(), matches.end());
  rows_.insert(rows_.end(), added.begin(), added.end());
  endInsertRows();
}

int TFindResults::rowCount(const QModelIndex& parent) const
{
  // A flat table: no index has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TFindResults::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant TFindResults::data(const QModelIndex& index, int role) const
{
  // Rows past the end, which a view may still ask for during a reset, give nothing.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TRow& row = rows_[static_cast<std::size_t>(index.row())];
  const TFindMatch& match = matches_[row.Match];
  const TFoundLine& line = match.Lines[row.Line];
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == ModelColumn) return match.ModelName;
      if (index.column() == NumberColumn) return match.Number;
      // The text column shows the line, with the notes mark in front when the line comes from
      // notes.
      return (match.InNotes ? kNotesMark : QString()) + line.Text;
    case Qt::ToolTipRole:
      // The model column's tooltip gives ModelShown, the model as it was reached.
      if (index.column() == ModelColumn) return match.ModelShown;
      return {};
    case Qt::AccessibleTextRole:
      // Read aloud as one sentence.
      if (index.column() == TextColumn)
        return QStringLiteral("%1, object %2%3: %4")
            .arg(match.ModelName)
            .arg(match.Number)
            .arg(match.InNotes ? QStringLiteral(", notes") : QString(), line.Text);
      return {};
    case SpansRole: {
      QVariantList spans;
      // Spans count from the start of line.Text, but the notes mark is shown in front of it. A
      // span at 5 of length 3 on a notes line becomes (12, 3), because the mark is 7 characters
      // long.
      const qsizetype shift = match.InNotes ? kNotesMark.size() : 0;
      for (const TTextSpan& span : line.Spans)
        spans << QVariant::fromValue(
            QPoint(static_cast<int>(span.Start + shift), static_cast<int>(span.Length)));
      return spans;
    }
    case NotesRole:
      return match.InNotes;
    case Qt::TextAlignmentRole:
      if (index.column() == NumberColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant TFindResults::headerData(int section, Qt::Orientation orientation, int role) const
{
  // Only the horizontal display headers have text.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ModelColumn:
      return QStringLiteral("Model");
    case NumberColumn:
      return QStringLiteral("No.");
    // Every other section is labelled Text, matching data, where any column other than Model and
    // No. shows the line.
    default:
      return QStringLiteral("Text");
  }
}

void TFindResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
  // The model and number columns are painted by the base delegate as they are.
  if (index.column() != TFindResults::TextColumn) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell without its text, then the text with the matches marked.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QString text = cell.text;
  // With its text cleared, the style draws the background, selection and focus of the cell, so the
  // text can be drawn over them afterwards.
  cell.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  const QRect area =
      style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(3, 0, -3, 0);
  const bool selected = option.state & QStyle::State_Selected;
  QVector<QTextLayout::FormatRange> formats;
  if (index.data(TFindResults::NotesRole).toBool()) {
    QTextCharFormat mark;
    mark.setFontItalic(true);
    // The italic range covers the notes mark; its length has to match kNotesMark, which data put
    // in front of the text.
    formats.push_back({0, static_cast<int>(QStringLiteral("Notes: ").size()), mark});
  }
  for (const QVariant& value : index.data(TFindResults::SpansRole).toList()) {
    const QPoint span = value.toPoint();
    QTextCharFormat found;
    // The match stands out on a selected row as well as on a plain one.
    found.setBackground(selected ? option.palette.base() : QColor(255, 226, 102));
    found.setForeground(selected ? option.palette.text() : QBrush(Qt::black));
    found.setFontWeight(QFont::Bold);
    formats.push_back({span.x(), span.y(), found});
  }
  QTextLayout layout(text, cell.font);
  layout.setFormats(formats);
  QTextOption wrap;
  // The line is kept on one row; the clip set below cuts off whatever does not fit.
  wrap.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(wrap);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  // When no line could be made, only the cell is drawn.
  if (!line.isValid()) return;
  painter->save();
  painter->setClipRect(area);
  painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                           : option.palette.color(QPalette::Text));
  // The line is centred vertically in the text area.
  const qreal y = area.top() + (area.height() - line.height()) / 2.0;
  layout.draw(painter, QPointF(area.left(), y));
  painter->restore();
}
