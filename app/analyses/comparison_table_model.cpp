#include "comparison_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <cmath>
#include <algorithm>
#include <limits>
#include <numeric>

#include "inference/input_check.h"
#include "inference/number_text.h"
#include "multiple/results_csv.h"
#include "multiple/results_display.h"

namespace {

using cc::multi::ComparisonResult;
using cc::multi::ResultColumn;

// Light tints that keep the text readable: green for a significant row,
// red for one that failed. Both also differ in more than colour (bold, the
// message), for those who cannot tell the tints apart.
const QColor kSignificantTint(0xd4, 0xed, 0xda);
const QColor kFailedTint(0xf8, 0xd7, 0xda);

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

bool isNumberColumn(ResultColumn column) { return column != ResultColumn::Label && column != ResultColumn::Error; }

}  // namespace

ComparisonTableModel::ComparisonTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ComparisonTableModel::setRows(std::vector<cc::multi::ComparisonInput> rows) {
    cc::multi::ComparisonStore table;
    table.reserve(rows.size());
    for (const ComparisonResult& result : cc::multi::computeComparisons(rows, m_settings)) table.append(result);
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

void ComparisonTableModel::setTable(cc::multi::ComparisonStore table, const cc::multi::ComparisonSettings& settings) {
    beginResetModel();
    m_table = std::move(table);
    const bool sameComputation = settings.level == m_settings.level && settings.alternative == m_settings.alternative;
    if (!sameComputation) m_table = m_table.recomputed(m_settings);
    else if (settings.adjust != m_settings.adjust) m_table.adjust(m_settings.adjust);
    endResetModel();
}

std::vector<ComparisonResult> ComparisonTableModel::results() const {
    std::vector<ComparisonResult> all;
    all.reserve(m_table.size());
    for (std::size_t row = 0; row < m_table.size(); ++row) all.push_back(m_table.result(row));
    return all;
}

void ComparisonTableModel::setSettings(const cc::multi::ComparisonSettings& settings) {
    // Checked before anything changes: a level the estimates cannot take
    // leaves the table as it was.
    cc::inf::requireOpenUnit(settings.level, "the level");
    const bool onlyCorrection = settings.level == m_settings.level && settings.alternative == m_settings.alternative;
    m_settings = settings;
    if (onlyCorrection) m_table.adjust(settings.adjust);
    else m_table = m_table.recomputed(settings);
    refreshShown();
}

void ComparisonTableModel::setDecimalSeparator(char separator) {
    // A change of every cell costs the sorted view a pass over every row.
    if (separator == m_separator) return;
    m_separator = separator;
    refreshShown();
}

void ComparisonTableModel::refreshShown() {
    if (m_table.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int ComparisonTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.size());
}

int ComparisonTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SignificanceColumn + 1;
}

QVariant ComparisonTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == SignificanceColumn) return significanceData(row, role);
    const auto column = static_cast<ResultColumn>(index.column());
    // Sorting asks for every row's figure: no row is made whole for it.
    if (role == SortRole && isNumberColumn(column)) return sortValue(row, column);
    const bool ok = m_table.ok(row);
    const bool significant = m_table.significant(row, m_settings.level);
    switch (role) {
    case Qt::DisplayRole:
    case SortRole: return text(cc::multi::displayCell(m_table.result(row), column, m_separator));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter) |
                                   (isNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        if (!ok) return QBrush(kFailedTint);
        if (significant) return QBrush(kSignificantTint);
        return {};
    case Qt::ForegroundRole:
        if (!ok || significant) return QBrush(Qt::black);
        return {};
    case Qt::FontRole:
        if (significant) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (!ok) return tr("Failed: %1").arg(text(m_table.result(row).error));
        if (significant) return tr("Significant after the correction");
        return {};
    default: return {};
    }
}

// A failed row has no word here: its message says why.
QVariant ComparisonTableModel::significanceData(std::size_t row, int role) const {
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter | Qt::AlignLeft));
    if (role != Qt::DisplayRole && role != SortRole) return {};
    if (!m_table.ok(row)) return QString();
    return m_table.significant(row, m_settings.level) ? tr("significant") : tr("not significant");
}

double ComparisonTableModel::sortValue(std::size_t row, ResultColumn column) const {
    constexpr double kLast = std::numeric_limits<double>::infinity();
    const cc::multi::ComparisonStore::Figures& f = m_table.figures(row);
    switch (column) {
    case ResultColumn::R1:
    case ResultColumn::N1:
    case ResultColumn::R2:
    case ResultColumn::N2:
        return m_table.inputOk(row)
                   ? f.values[static_cast<std::size_t>(column) - static_cast<std::size_t>(ResultColumn::R1)]
                   : kLast;
    default: break;
    }
    if (!m_table.ok(row)) return kLast;
    switch (column) {
    case ResultColumn::Z: return f.z;
    case ResultColumn::P: return f.p;
    case ResultColumn::PAdjusted: return f.pAdjusted;
    case ResultColumn::Diff: return f.diff;
    case ResultColumn::DiffLower: return f.lower;
    case ResultColumn::DiffUpper: return f.upper;
    case ResultColumn::Q: return f.q;
    default: break;
    }
    return kLast;
}

QVariant ComparisonTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    // Which p decides, as the column of that p is titled ("p Holm").
    if (section == SignificanceColumn)
        return tr("Significance at α = %1 (%2)")
            .arg(text(cc::inf::settingText(1 - m_settings.level, m_separator)),
                 text(cc::multi::displayTitle(ResultColumn::PAdjusted, m_settings, m_separator)));
    return text(cc::multi::displayTitle(static_cast<ResultColumn>(section), m_settings, m_separator));
}

void ComparisonSortModel::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    // The model only ever changes whole, or cell by cell in place.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        sortRows();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, &ComparisonSortModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    sortRows();
    endResetModel();
}

void ComparisonSortModel::sort(int column, Qt::SortOrder order) {
    m_column = column;
    m_order = order;
    reorder();
}

void ComparisonSortModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QList<int>& roles) {
    if (m_column < 0) {
        emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
        return;
    }
    reorder();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
}

void ComparisonSortModel::reorder() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList sources;
    for (const QModelIndex& shown : before) sources.push_back(mapToSource(shown));
    sortRows();
    QModelIndexList after;
    for (const QModelIndex& source : sources) after.push_back(mapFromSource(source));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ComparisonSortModel::sortRows() {
    m_sourceRows.clear();
    m_shownRows.clear();
    const QAbstractItemModel* source = sourceModel();
    if (source == nullptr || m_column < 0 || m_column >= source->columnCount()) return;
    const int rows = source->rowCount();
    std::vector<QVariant> keys(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) keys[static_cast<std::size_t>(row)] = source->index(row, m_column).data(m_sortRole);
    const auto less = [&keys](int left, int right) {
        const QVariant& a = keys[static_cast<std::size_t>(left)];
        const QVariant& b = keys[static_cast<std::size_t>(right)];
        if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    };
    m_sourceRows.resize(static_cast<std::size_t>(rows));
    std::iota(m_sourceRows.begin(), m_sourceRows.end(), 0);
    // A stable sort keeps ties in input order, whichever way the table is sorted.
    if (m_order == Qt::AscendingOrder) std::stable_sort(m_sourceRows.begin(), m_sourceRows.end(), less);
    else std::stable_sort(m_sourceRows.begin(), m_sourceRows.end(), [&less](int l, int r) { return less(r, l); });
    m_shownRows.resize(m_sourceRows.size());
    for (std::size_t shown = 0; shown < m_sourceRows.size(); ++shown)
        m_shownRows[static_cast<std::size_t>(m_sourceRows[shown])] = static_cast<int>(shown);
}

QModelIndex ComparisonSortModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

int ComparisonSortModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || sourceModel() == nullptr ? 0 : sourceModel()->rowCount();
}

int ComparisonSortModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || sourceModel() == nullptr ? 0 : sourceModel()->columnCount();
}

QModelIndex ComparisonSortModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || sourceModel() == nullptr) return {};
    const int row = m_sourceRows.empty() ? proxyIndex.row() : m_sourceRows[static_cast<std::size_t>(proxyIndex.row())];
    return sourceModel()->index(row, proxyIndex.column());
}

QModelIndex ComparisonSortModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid()) return {};
    const int row = m_shownRows.empty() ? sourceIndex.row() : m_shownRows[static_cast<std::size_t>(sourceIndex.row())];
    return index(row, sourceIndex.column());
}
