#pragma once

// The table of many comparisons as a Qt model: one row per comparison in
// input order, the columns of the saved table (label, entries, z, p,
// adjusted p, r1 − r2 with its interval, q, message), then the window's
// own column that says in words whether the row is significant, so that
// the tint and the bold are never the only sign of it. The model owns the
// results, kept compactly (a table may have millions of rows); the figures
// come from the window-free library, formatted for people with the
// locale's decimal separator.

#include <QAbstractTableModel>
#include <QAbstractProxyModel>
#include <vector>

#include "multiple/comparison_input.h"
#include "multiple/comparison_results.h"
#include "multiple/comparison_store.h"
#include "multiple/results_csv.h"

class ComparisonTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Numbers to sort by (a failed row's figures sort last), or the label.
    static constexpr int SortRole = Qt::UserRole;
    // After the saved table's columns; never saved, copied or printed by
    // the command line.
    static constexpr int SignificanceColumn = static_cast<int>(cc::multi::kResultColumnCount);

    explicit ComparisonTableModel(QObject* parent = nullptr);

    // New rows: computed at once under the current settings.
    void setRows(std::vector<cc::multi::ComparisonInput> rows);
    // Rows computed elsewhere (off the window's thread) under the settings
    // given; computed again here where those are not the current ones.
    void setTable(cc::multi::ComparisonStore table, const cc::multi::ComparisonSettings& settings);
    // New settings: the rows are computed again, or only corrected again
    // when nothing but the correction changed.
    void setSettings(const cc::multi::ComparisonSettings& settings);
    void setDecimalSeparator(char separator);

    const cc::multi::ComparisonSettings& settings() const { return m_settings; }
    const cc::multi::ComparisonStore& table() const { return m_table; }
    cc::multi::ComparisonResult result(std::size_t row) const { return m_table.result(row); }
    // Every row whole: for small tables (tests, a selection).
    std::vector<cc::multi::ComparisonResult> results() const;
    char decimalSeparator() const { return m_separator; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void refreshShown();  // every cell and title anew

    double sortValue(std::size_t row, cc::multi::ResultColumn column) const;
    QVariant significanceData(std::size_t row, int role) const;

    cc::multi::ComparisonStore m_table;
    cc::multi::ComparisonSettings m_settings;
    char m_separator = '.';
};

// The table sorted by its sort role: numbers as numbers, labels and
// messages as the locale orders them, ties in input order, so that a
// sort gives the same rows whatever was sorted before. In input order
// (column -1) the rows are the model's own and nothing is mapped, so a
// new table of a million rows is shown at once; a sort reads each row's
// key once and sorts them, and sorts again when the figures change.
class ComparisonSortModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    void setSourceModel(QAbstractItemModel* source) override;
    void setSortRole(int role) { m_sortRole = role; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_column; }
    Qt::SortOrder sortOrder() const { return m_order; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    void sortRows();  // m_sourceRows and m_shownRows for the current column
    void reorder();   // the same, with the view's persistent indexes kept
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    int m_sortRole = Qt::DisplayRole;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    std::vector<int> m_sourceRows;  // the source row of each shown row; empty in input order
    std::vector<int> m_shownRows;   // the inverse
};
