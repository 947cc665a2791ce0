/*
 * Adapts a Dataset to a Qt table model. setDataset connects the dataset's row, current-row, state
 * and controls signals to slots that turn them into row inserts, row removals, dataChanged and
 * vertical-header updates. Columns come from the configured list or, when that is empty, from
 * every non-Picture field of the table. reset chooses between a full model reset and a row-only
 * update by comparing the newly resolved columns with the last ones. Cells are read through
 * displayText and written through setData, which moves the dataset to the row, puts it in edit and
 * parses typed text. A file-wide list of pending-edit writers holds callbacks that
 * writePendingEdits runs for one dataset.
 */
#include "platform/widgets/datasetmodel.h"

#include "platform/table/engineerror.h"

#include <QDate>

#include <vector>

namespace Brelvan {

using Table::Dataset;
using Table::FieldDef;
using Table::FieldType;

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(Dataset *dataset)
{
    // Passing the dataset already held does nothing, so its connections and the current column
    // layout stay as they are.
    if (dataset == m_ds)
        return;
    // The old connections are cut first, so a previous dataset's signals no longer reach this
    // model.
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_ds = dataset;
    // The next reset becomes a full model reset even when the new dataset resolves to the same
    // fields and titles, because its rows come from another source.
    m_forceReset = true;
    if (m_ds) {
        m_links << connect(m_ds, &Dataset::rowsReset, this, &DatasetModel::reset)
                << connect(m_ds, &Dataset::rowChanged, this, &DatasetModel::onRowChanged)
                << connect(m_ds, &Dataset::rowInserted, this, &DatasetModel::onRowInserted)
                << connect(m_ds, &Dataset::rowRemoved, this, &DatasetModel::onRowRemoved)
                << connect(m_ds, &Dataset::currentChanged, this,
                           &DatasetModel::onCurrentChanged)
                << connect(m_ds, &Dataset::stateChanged, this, &DatasetModel::onStateChanged)
                // a walk with the controls off may have changed any row without telling
                << connect(m_ds, &Dataset::controlsEnabled, this, [this] {
                       // A changed count goes through reset, which inserts or removes the
                       // difference. An equal count only repaints every cell.
                       if (m_rows != m_ds->rowCount())
                           reset();
                       else
                           allChanged();
                   });
    }
    // This also runs for a null dataset: the model drops to zero rows and the configured columns,
    // each with field -1.
    reset();
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    m_configured = columns;
    // reset compares only field indices and titles. Forcing the reset makes changes to other
    // column settings, such as alignment, tint or readOnly, reach the views.
    m_forceReset = true;
    reset();
}

QList<GridColumn> DatasetModel::columns() const
{
    // Returns the resolved columns, with empty titles filled in, not the configured list.
    return m_cols;
}

// Example: with no configured columns and fields Name (Text), Photo (Picture), Age (Integer), cols
// becomes Name, Age and fields holds the dataset's indices of those two fields.
void DatasetModel::resolveFields(QList<GridColumn> &cols, QList<int> &fields) const
{
    cols = m_configured;
    const Table::TableDef *def = m_ds ? m_ds->table() : nullptr;
    if (cols.isEmpty() && def) {
        for (const FieldDef &f : def->fields) {
            if (f.type != FieldType::Picture)
                cols.append({f.name});
        }
    }
    fields.clear();
    for (GridColumn &c : cols) {
        if (c.title.isEmpty())
            c.title = c.field;
        // Without a dataset or a table, every column maps to -1 and shows empty cells.
        fields << (m_ds && def ? m_ds->fieldIndex(c.field) : -1);
    }
}

void DatasetModel::reset()
{
    QList<GridColumn> cols;
    QList<int> fields;
    resolveFields(cols, fields);
    // The row-only path needs all of these: no forced reset, the same field indices, and the same
    // column count and titles in the same order.
    bool sameColumns = !m_forceReset && fields == m_fields && cols.size() == m_cols.size();
    for (int i = 0; sameColumns && i < cols.size(); ++i)
        sameColumns = cols.at(i).title == m_cols.at(i).title;
    // Cleared before the branch, so each forced reset is used up by exactly one call.
    m_forceReset = false;
    if (!sameColumns) {
        beginResetModel();
        m_cols = cols;
        m_fields = fields;
        m_rows = m_ds ? m_ds->rowCount() : 0;
        m_currentRow = m_ds ? m_ds->row() : -1;
        endResetModel();
        return;
    }
    // A re-query over the same columns: tell the views about rows only, so the columns
    // keep the widths and places the user gave them.
    m_cols = cols;
    const int n = m_ds ? m_ds->rowCount() : 0;
    // Example: with 10 rows before, a count of 7 removes rows 7 to 9, and a count of 12 inserts
    // rows 10 and 11.
    if (n < m_rows) {
        beginRemoveRows({}, n, m_rows - 1);
        m_rows = n;
        endRemoveRows();
    } else if (n > m_rows) {
        beginInsertRows({}, m_rows, n - 1);
        m_rows = n;
        endInsertRows();
    }
    m_currentRow = m_ds ? m_ds->row() : -1;
    // Surviving rows are repainted too, because a re-query may have changed their contents.
    allChanged();
    // The current-row marker may have moved, so every vertical header is refreshed.
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

const FieldDef *DatasetModel::fieldDef(int column) const
{
    const int f = fieldOf(column);
    // Also rejects an index beyond the dataset's fields, which a stale m_fields could hold.
    if (f < 0 || !m_ds || f >= m_ds->fieldCount())
        return nullptr;
    return &m_ds->fieldDef(f);
}

Qt::Alignment DatasetModel::alignment(int column) const
{
    if (column < 0 || column >= m_cols.size())
        return Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment a = m_cols.at(column).alignment;
    // When the column sets no horizontal alignment, number fields go right and all others left.
    // Example: an Integer column with only AlignTop becomes AlignTop|AlignRight.
    if (!(a & Qt::AlignHorizontal_Mask)) {
        const FieldDef *f = fieldDef(column);
        a |= f && f->isNumber() ? Qt::AlignRight : Qt::AlignLeft;
    }
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    return a;
}

bool DatasetModel::isColumnEditable(int column) const
{
    const FieldDef *f = fieldDef(column);
    // fieldDef returns non-null only when a dataset is set, so m_ds is present by the time isLive
    // is reached.
    return f && !m_cols.at(column).readOnly && f->type != FieldType::Picture
           && f->type != FieldType::Memo && m_ds->isLive();
}

void DatasetModel::setDateFormat(const QString &format)
{
    m_dateFormat = format;
    // typing need not give the leading zeros
    m_dateReadFormat = format;
    // The read format drops the leading-zero requirement, so "dd/MM/yyyy" reads as "d/M/yyyy".
    // Text that still fails to parse is tried against the full format in parseText.
    m_dateReadFormat.replace(QLatin1String("dd"), QLatin1String("d"));
    m_dateReadFormat.replace(QLatin1String("MM"), QLatin1String("M"));
    allChanged();
}

void DatasetModel::setAlternateColor(const QColor &color)
{
    m_alternate = color;
    // Only the background role is signalled, because text and alignment are unchanged.
    allChanged({Qt::BackgroundRole});
}

void DatasetModel::allChanged(const QList<int> &roles)
{
    if (m_rows > 0 && !m_cols.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_cols.size()) - 1), roles);
}

QColor DatasetModel::cellBackground(int row, int column) const
{
    // record numbers count from 1: the first row is odd
    if (m_alternate.isValid() && row % 2 == 0)
        return m_alternate;
    if (column >= 0 && column < m_cols.size())
        return m_cols.at(column).tint;
    return {};
}

QString DatasetModel::displayText(const QVariant &v, const FieldDef &f) const
{
    if (!v.isValid())
        return {};
    switch (f.type) {
    case FieldType::Date:
        return v.toDate().toString(m_dateFormat);
    case FieldType::Money:
        // Money always shows two decimals: 12.5 gives "12.50". Float keeps up to 15 significant
        // digits, so 0.1 gives "0.1".
        return QString::number(v.toDouble(), 'f', 2);
    case FieldType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case FieldType::SmallInt:
    case FieldType::Integer:
        return QString::number(v.toInt());
    case FieldType::Memo: {
        // one line of a note is all a cell can show
        const QString s = v.toString();
        const qsizetype nl = s.indexOf(QLatin1Char('\n'));
        // Example: "Call back  \nsecond line" shows as "Call back".
        return nl < 0 ? s : s.left(nl).trimmed();
    }
    case FieldType::Picture:
        return QStringLiteral("(Graphic)");
    case FieldType::Text:
        break;
    }
    return v.toString();
}

QVariant DatasetModel::parseText(const QString &text, const FieldDef &f) const
{
    // Only Date fields are converted. Blank date text gives an invalid variant, and date text that
    // fits neither format goes on as the string.
    if (f.type == FieldType::Date) {
        const QString s = text.trimmed();
        if (s.isEmpty())
            return {};
        QDate d = QDate::fromString(s, m_dateReadFormat);
        if (!d.isValid())
            d = QDate::fromString(s, m_dateFormat);
        if (d.isValid())
            return d;
    }
    return text;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cols.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid())
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // value() with a default turns a column beyond m_fields into -1 rather than reading out of
        // range.
        const int f = m_fields.value(col, -1);
        if (f < 0)
            return {};
        try {
            // EditRole gets the same formatted text, so an editor opens with what the cell shows.
            return displayText(m_ds->valueAt(row, f), m_ds->fieldDef(f));
        } catch (const Table::EngineError &) {
            // the block could not be read (the server went away): the cell shows empty, and
            // the next move or walk tells the user
            return {};
        }
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(col));
    case Qt::BackgroundRole: {
        const QColor c = cellBackground(row, col);
        // With no alternate or tint colour, no role data is returned and the view uses its own
        // background.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

// Only the current row gets a marker. Inactive gives an empty string.
QString DatasetModel::indicator(Dataset::State state)
{
    switch (state) {
    case Dataset::State::Edit:
        return QStringLiteral("I");
    case Dataset::State::Insert:
        return QStringLiteral("\u2731");
    case Dataset::State::Browse:
        return QStringLiteral("\u25B6");
    case Dataset::State::Inactive:
        break;
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_cols.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_cols.at(section).title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }
    if (role == Qt::DisplayRole)
        return m_ds && section == m_currentRow ? indicator(m_ds->state()) : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isColumnEditable(index.column()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isColumnEditable(index.column()))
        return false;
    // The dataset is moved to the edited row first. If the move does not land there, the edit is
    // refused and nothing is written.
    if (index.row() != m_ds->row())
        m_ds->moveTo(index.row());
    if (index.row() != m_ds->row())
        return false;
    m_ds->edit();
    // isColumnEditable has already confirmed that this column maps to a real field.
    const FieldDef &f = m_ds->fieldDef(fieldOf(index.column()));
    // Only strings are parsed. Values of any other type go to the dataset unchanged.
    const QVariant v = value.metaType().id() == QMetaType::QString
                           ? parseText(value.toString(), f)
                           : value;
    m_ds->setValue(fieldOf(index.column()), v);
    return true;
}

void DatasetModel::onRowChanged(int row)
{
    if (row < 0 || row >= m_rows || m_cols.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_cols.size()) - 1));
}

void DatasetModel::onRowInserted(int row)
{
    // The row is clamped into 0..m_rows, so an index past the end appends. Example: row 15 with 10
    // rows inserts at 10.
    row = qBound(0, row, m_rows);
    beginInsertRows({}, row, row);
    ++m_rows;
    // A current row at or after the insert point moves down by one, so it keeps marking the same
    // record.
    if (m_currentRow >= row)
        ++m_currentRow;
    endInsertRows();
}

void DatasetModel::onRowRemoved(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    beginRemoveRows({}, row, row);
    --m_rows;
    // Removing the current row leaves none marked until the dataset reports a new current row.
    if (m_currentRow > row)
        --m_currentRow;
    else if (m_currentRow == row)
        m_currentRow = -1;
    endRemoveRows();
}

void DatasetModel::onCurrentChanged(int row)
{
    const int old = m_currentRow;
    m_currentRow = row;
    // Both the old and the new row are refreshed. The old one is bounds-checked because rows may
    // have shrunk since it was stored.
    if (old >= 0 && old < m_rows)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < m_rows && row != old)
        emit headerDataChanged(Qt::Vertical, row, row);
}

void DatasetModel::onStateChanged()
{
    if (m_currentRow >= 0 && m_currentRow < m_rows)
        emit headerDataChanged(Qt::Vertical, m_currentRow, m_currentRow);
}

namespace {

// The QPointers become null when the dataset or the owner is destroyed, and
// removePendingEditWriter drops such entries.
struct PendingWriter
{
    QPointer<Dataset> dataset;
    QPointer<QObject> owner;
    std::function<void()> write;
};

std::vector<PendingWriter> &writers()
{
    // A function-local static, built on first use and shared by every dataset.
    static std::vector<PendingWriter> list;
    return list;
}

} // namespace

void addPendingEditWriter(Dataset *dataset, QObject *owner, std::function<void()> write)
{
    // Each dataset and owner pair keeps at most one writer: adding again replaces the earlier one.
    removePendingEditWriter(dataset, owner);
    writers().push_back({dataset, owner, std::move(write)});
}

void removePendingEditWriter(Dataset *dataset, QObject *owner)
{
    auto &list = writers();
    std::erase_if(list, [&](const PendingWriter &w) {
        // Every call also purges entries whose dataset or owner no longer exists.
        return !w.dataset || !w.owner || (w.dataset == dataset && w.owner == owner);
    });
}

void writePendingEdits(Dataset *dataset)
{
    if (!dataset)
        return;
    // copied: a writer may register or leave while it runs
    const std::vector<PendingWriter> list = writers();
    for (const PendingWriter &w : list) {
        // The copy can hold an entry whose owner died while an earlier writer ran, so a null owner
        // or an empty function is skipped.
        if (w.dataset == dataset && w.owner && w.write)
            w.write();
    }
}

} // namespace Brelvan
