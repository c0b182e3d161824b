// The find bar's results as a table: one row for each line that matched, with the model's
// name, the object's number and the line, whose matches the delegate highlights.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <vector>

#include "io/search/websearch.h"

class TFindResults : public QAbstractTableModel {
 public:
  enum TColumn { ModelColumn, NumberColumn, TextColumn, ColumnCount };
  // The spans to highlight, as a list of start and length pairs, under this role.
  static constexpr int SpansRole = Qt::UserRole + 1;
  // Whether the line is from the object's notes.
  static constexpr int NotesRole = Qt::UserRole + 2;

  struct TRow {
    std::size_t Match;  // index into Matches()
    std::size_t Line;   // index into that match's lines
  };

  using QAbstractTableModel::QAbstractTableModel;

  void Clear();
  void Append(const std::vector<TFindMatch>& matches);
  const std::vector<TFindMatch>& Matches() const { return matches_; }
  const TFindMatch& MatchAt(int row) const { return matches_[rows_[row].Match]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<TFindMatch> matches_;
  std::vector<TRow> rows_;
};

// Draws a result's line with its matches on the highlight colour, notes marked as such.
class TFindResultDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};
