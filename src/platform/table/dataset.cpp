#include "platform/table/dataset.h"

#include "platform/table/engineerror.h"

#include <algorithm>

#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>

namespace Brelvan::Table {

namespace {

// Empty values order first, as the engine's ORDER BY does.
int compareValues(const FieldDef &f, const QVariant &a, const QVariant &b)
{
    // An invalid value is an empty field: two empties are equal and an empty one sorts before any
    // value, so (empty, 3) gives -1.
    const bool an = !a.isValid(), bn = !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (f.type) {
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Money:
    case FieldType::Float:
    case FieldType::SmallInt:
    case FieldType::Integer: {
        // Every number type is compared as a double.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        // Any other type, text included, compares as UTF-16 strings with case kept, so "Z" sorts
        // before "a".
        const QString x = a.toString(), y = b.toString();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

// "yyyy-MM-dd" as the local tables hold dates, read without the general date parser
QVariant isoDate(const QVariant &raw)
{
    const QString s = raw.toString();
    // The fast path needs at least ten characters with dashes at positions 4 and 7; anything after
    // the tenth, such as a time, is ignored.
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        auto digits = [&](int from, int count) {
            int v = 0;
            for (int k = from; k < from + count; ++k) {
                // A character that is not a digit makes the lambda give -1, which the check below
                // takes as failure.
                const int d = s.at(k).unicode() - '0';
                if (d < 0 || d > 9)
                    return -1;
                v = v * 10 + d;
            }
            return v;
        };
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) {
            // QDate checks the day against the month, so a day 30 in February is refused here and
            // left to the parse below.
            const QDate date(y, m, d);
            if (date.isValid())
                return date;
        }
    }
    // Whatever the fast path refused gets one more try by Qt's ISO parser on the first ten
    // characters; a date that is still invalid gives an empty QVariant, read as a null field.
    const QDate date = QDate::fromString(s.left(10), Qt::ISODate);
    return date.isValid() ? QVariant(date) : QVariant();
}

QString formatNumberForError(const QVariant &v)
{
    return v.toString();
}

} // namespace

Dataset::Dataset(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

Dataset::~Dataset()
{
    // A lock still held by an edit is rolled back, and any error from that is dropped so that the
    // destructor throws nothing.
    if (m_db && m_lock.active) {
        try {
            m_db->rollbackWrite(m_lock);
        } catch (...) {
        }
    }
}

void Dataset::setDatabase(Database *database)
{
    // Closing first rolls back any edit lock held on the old database and drops the rows read from
    // it.
    if (isOpen())
        close();
    m_db = database;
}

void Dataset::setTableName(const QString &table)
{
    m_tableName = table;
}

void Dataset::setSql(const QStringList &lines)
{
    m_sql = lines;
}

int Dataset::checkedIndex(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw EngineError(QStringLiteral("%1: Field '%2' not found").arg(name(), field),
                          EngineError::Code::General);
    return i;
}

int Dataset::fieldIndex(const QString &field) const
{
    // With no definition yet, every name gives -1.
    return m_def ? m_def->indexOf(field) : -1;
}

void Dataset::requireOpen() const
{
    if (!isOpen())
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                              .arg(name()),
                          EngineError::Code::NotOpen);
}

void Dataset::setState(State s)
{
    // Setting the state it already has emits nothing.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

// Builds the WHERE text for one condition tree and appends each value to binds in the order its ?
// stands in the text.
QString Dataset::buildCondition(const Condition &c, QVariantList &binds) const
{
    switch (c.kind) {
    case Condition::Kind::And:
    case Condition::Kind::Or: {
        // the left side first: its values are bound before the right side's, in the order
        // the placeholders stand (the operands of + may be worked out in any order)
        const QString left = buildCondition(*c.left, binds);
        const QString right = buildCondition(*c.right, binds);
        const QString op = c.kind == Condition::Kind::And ? QStringLiteral(" AND ")
                                                          : QStringLiteral(" OR ");
        return QLatin1Char('(') + left + op + right + QLatin1Char(')');
    }
    case Condition::Kind::Not:
        return QStringLiteral("(NOT ") + buildCondition(*c.left, binds) + QLatin1Char(')');
    case Condition::Kind::IsNull:
        return m_db->quoted(fieldDef(c.field).name)
               + (c.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
    case Condition::Kind::Like: {
        const FieldDef &f = fieldDef(c.field);
        QString pattern = c.literal;
        // a lone backslash at the end has nothing to make plain: it stands for itself
        int trailing = 0;
        // Counts the backslashes that end the pattern: a pattern ending in one backslash, odd,
        // gets a second one, so the pair stands for a plain backslash instead of escaping nothing.
        for (int i = pattern.size() - 1; i >= 0 && pattern.at(i) == QLatin1Char('\\'); --i)
            ++trailing;
        if (trailing % 2 == 1)
            pattern += QLatin1Char('\\');
        binds << pattern;
        QString sql = likeOperandSql(f);
        sql = QStringLiteral("(%1 LIKE ? ESCAPE '\\'").arg(sql);
        // an empty field is empty text: a pattern that matches "" matches it too
        bool onlyAny = true;
        // onlyAny also stays true for an empty pattern, so a pattern of nothing but % and an empty
        // pattern both match null fields too.
        for (const QChar ch : pattern)
            onlyAny = onlyAny && ch == QLatin1Char('%');
        if (onlyAny)
            sql += QStringLiteral(" OR %1 IS NULL").arg(m_db->quoted(f.name));
        sql += QLatin1Char(')');
        // Negation wraps the whole test, the OR IS NULL part included.
        return c.negated ? QStringLiteral("(NOT ") + sql + QLatin1Char(')') : sql;
    }
    case Condition::Kind::Compare: {
        const FieldDef &f = fieldDef(c.field);
        const QString col = m_db->quoted(f.name);
        // Empty text with = or <> becomes a null test and binds nothing, since convert turns empty
        // text into an empty value, which is stored as null.
        if (c.literal.isEmpty() && (c.op == QLatin1String("=") || c.op == QLatin1String("<>")))
            return col + (c.op == QLatin1String("=") ? QStringLiteral(" IS NULL")
                                                     : QStringLiteral(" IS NOT NULL"));
        QVariant v;
        try {
            // A literal the field's type cannot take is passed on as a query error that keeps the
            // conversion's message.
            v = convert(f, c.literal);
        } catch (const EngineError &e) {
            throw EngineError(QStringLiteral("Query error: ") + e.message(),
                              EngineError::Code::Query);
        }
        binds << m_db->toStored(f, v);
        return QStringLiteral("%1 %2 ?").arg(m_db->dialect().compareOperand(f), c.op);
    }
    }
    return {};
}

QString Dataset::likeOperandSql(const FieldDef &f) const
{
    return m_db->likeOperand(f);
}

QString Dataset::selectList() const
{
    QStringList cols;
    // The fields come first and the id and version last, so in fetch's rows the id is at index n
    // and the version at n + 1, which fetch and readValues rely on.
    for (const FieldDef &f : m_def->fields)
        cols << m_db->quoted(f.name);
    cols << m_db->quoted(QLatin1String(RecIdColumn)) << m_db->quoted(QLatin1String(RecVerColumn));
    return cols.join(QLatin1Char(','));
}

// The selection's record ids in its order. Their versions come along, unused, so that every
// record is visited: a damaged table is found at open, not half way through a walk.
QString Dataset::buildSelect(QVariantList &binds) const
{
    QString sql = QStringLiteral("SELECT %1,%2 FROM %3")
                      .arg(m_db->quoted(QLatin1String(RecIdColumn)),
                           m_db->quoted(QLatin1String(RecVerColumn)), m_db->quoted(m_def->name));
    if (m_query.where)
        sql += QStringLiteral(" WHERE ") + buildCondition(*m_query.where, binds);
    QStringList order;
    QList<int> used;
    for (const OrderItem &o : m_query.order) {
        order << m_db->orderTerm(fieldDef(o.field), o.descending);
        used << o.field;
    }
    // with no order asked for, or between equals, the rows come in key order
    for (const QString &k : m_def->key) {
        const int f = m_def->indexOf(k);
        if (!used.contains(f))
            order << m_db->orderTerm(fieldDef(f), false);
    }
    // The record id as the last term makes the order total, so rows with equal keys come in the
    // same order on every load.
    order << m_db->quoted(QLatin1String(RecIdColumn));
    sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    return sql;
}

void Dataset::load()
{
    QVariantList binds;
    const QString sql = buildSelect(binds);
    // Only ids are kept here; each row starts without values and is filled later by held.
    QSqlQuery qy = m_db->exec(sql, binds);
    std::vector<Row> rows;
    // size() is -1 when the driver cannot tell the count, so memory is reserved only for a known
    // count.
    if (qy.size() > 0)
        rows.reserve(size_t(qy.size()));
    while (qy.next()) {
        Row r;
        r.id = qy.value(0).toLongLong();
        rows.push_back(std::move(r));
    }
    // a read that fails part way is no end of the table: what was read is not all of it
    if (qy.lastError().isValid()) {
        // The rows are emptied before the throw, so a failed read leaves no rows rather than the
        // earlier ones.
        m_rows.clear();
        throw EngineError(QStringLiteral("The table %1 could not be read to its end from %2: %3")
                              .arg(m_def->name, m_db->source(),
                                   StatementRunner::reason(qy.lastError())));
    }
    m_rows = std::move(rows);
    // Now no row holds values, so the held count, the read-on mark and the block size start again.
    m_held = 0;
    m_fetchEnd = -1;
    m_block = BlockRows;
}

// Fills r from one row of fetch's query: fields 0 to n-1, then the version at n + 1. Null columns
// stay invalid QVariants.
void Dataset::readValues(const QSqlQuery &qy, Row &r) const
{
    const int n = int(m_def->fields.size());
    r.values.resize(n);
    for (int i = 0; i < n; ++i) {
        QVariant raw = qy.value(i);
        if (raw.isNull())
            continue;
        // most values arrive in the type they are held in: keep them without a copy
        const int t = raw.metaType().id();
        const FieldDef &f = m_def->fields.at(i);
        const FieldType ft = f.type;
        if ((t == QMetaType::QString && (ft == FieldType::Text || ft == FieldType::Memo))
            || (t == QMetaType::Double && (ft == FieldType::Money || ft == FieldType::Float)))
            r.values[i] = std::move(raw);
        else if (t == QMetaType::QString && ft == FieldType::Date)
            r.values[i] = isoDate(raw);
        else
            r.values[i] = m_db->fromStored(f, raw);
    }
    r.version = qy.value(n + 1).toLongLong();
}

// Returns the row with its values, first reading a block around it when it has none; how the row
// was reached decides the block.
Dataset::Row &Dataset::held(int row)
{
    Row &r = m_rows[size_t(row)];
    if (!r.values.isEmpty())
        return r;
    const int size = int(m_rows.size());
    int from, to;
    // m_fetchEnd is one past the last block read, so asking for exactly that row means reading on:
    // each such block is twice the size of the one before, up to MaxBlockRows.
    if (row == m_fetchEnd) {
        // reading on in order (a walk, Sum, the grid scrolled down): ever larger blocks
        m_block = qMin(m_block * 2, MaxBlockRows);
        from = row;
        to = qMin(size, row + m_block);
    } else if (row + 1 < size && !m_rows[size_t(row) + 1].values.isEmpty()
               && (row == 0 || m_rows[size_t(row) - 1].values.isEmpty())) {
        // reading backwards (prior, the grid scrolled up)
        m_block = BlockRows;
        // The block ends at this row and reaches BlockRows back from it, never below 0.
        from = qMax(0, row + 1 - m_block);
        to = row + 1;
    } else {
        // a jump (last, locate, a search): the block around it
        m_block = BlockRows;
        // Blocks for jumps are aligned to multiples of BlockRows, so two jumps into the same
        // stretch read it only once.
        from = row - row % BlockRows;
        to = qMin(size, from + BlockRows);
    }
    // Before a read would pass m_mostHeld, rows more than a quarter of m_mostHeld away from the
    // new block on either side are let go; letGo always keeps the current row.
    if (m_held + (to - from) > m_mostHeld)
        letGo(from - m_mostHeld / 4, to + m_mostHeld / 4);
    fetch(from, to);
    // Set only after fetch returns, so a failed read does not become the point that reads go on
    // from.
    m_fetchEnd = to;
    return m_rows[size_t(row)];
}

// Reads the values of the rows from .. to that have none yet, by their record ids.
void Dataset::fetch(int from, int to)
{
    // the rows to read, by record id
    std::vector<std::pair<qint64, int>> wanted;
    // Only rows without values are asked for, so blocks that overlap never read a row twice.
    for (int i = from; i < to; ++i) {
        const Row &r = m_rows[size_t(i)];
        if (r.values.isEmpty())
            wanted.emplace_back(r.id, i);
    }
    if (wanted.empty())
        return;
    // Sorted by id, so the first and last give the range, and lower_bound below can find each
    // returned row.
    std::sort(wanted.begin(), wanted.end());
    const qint64 count = qint64(wanted.size());
    const qint64 lo = wanted.front().first, hi = wanted.back().first;
    const QString idColumn = m_db->quoted(QLatin1String(RecIdColumn));
    // Record ids are this dataset's own whole numbers, no one's text: written into the
    // statement, which thousands of bound values would slow down. Records are mostly entered
    // in the order they are shown, so a block's ids are mostly one run: read as a range
    // (the few others in it are passed over), which the tables find far faster than a list.
    QString which;
    // A range is used when the ids span less than a quarter more than their count: 100 ids from 1
    // to 120 span 119, under 125, and are read with BETWEEN; 100 ids from 1 to 200 are read as a
    // list.
    if (hi - lo < count + count / 4) {
        which = QStringLiteral("%1 BETWEEN %2 AND %3").arg(idColumn).arg(lo).arg(hi);
    } else {
        QString ids;
        ids.reserve(int(count) * 8);
        for (const auto &w : wanted) {
            if (!ids.isEmpty())
                ids += QLatin1Char(',');
            ids += QString::number(w.first);
        }
        which = m_db->dialect().inList(idColumn, ids);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(selectList(), m_db->quoted(m_def->name), which);
    QSqlQuery qy = m_db->exec(sql);
    const int n = int(m_def->fields.size());
    while (qy.next()) {
        const qint64 id = qy.value(n).toLongLong();
        // Rows the range brings in that were not asked for, already held or outside the block,
        // find no entry and are skipped.
        const auto it = std::lower_bound(wanted.cbegin(), wanted.cend(), std::pair(id, 0));
        if (it != wanted.cend() && it->first == id)
            readValues(qy, m_rows[size_t(it->second)]);
    }
    if (qy.lastError().isValid()) {
        // nothing of a block read part way is kept
        for (const auto &w : wanted)
            m_rows[size_t(w.second)].values = QVector<QVariant>();
        throw EngineError(QStringLiteral("The table %1 could not be read from %2: %3")
                              .arg(m_def->name, m_db->source(),
                                   StatementRunner::reason(qy.lastError())));
    }
    // deleted by another user since the ids were read: empty, and an edit is refused
    for (const auto &w : wanted) {
        Row &row = m_rows[size_t(w.second)];
        if (row.values.isEmpty()) {
            // Such a row gets n empty values and version -1; the version also keeps sums from
            // trusting the tables' totals.
            row.values.resize(n);
            row.version = -1;
        }
    }
    // Every row asked for now holds values, the ones found deleted included, so all of them count
    // as held.
    m_held += int(count);
}

// Lets go of the values of the rows outside keepFrom .. keepTo, but never the current one.
void Dataset::letGo(int keepFrom, int keepTo)
{
    // m_held is counted again from the rows rather than reduced, so afterwards it matches the rows
    // that hold values.
    int held = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        Row &r = m_rows[size_t(i)];
        if (r.values.isEmpty())
            continue;
        if ((i < keepFrom || i >= keepTo) && i != m_cur)
            r.values = QVector<QVariant>();
        else
            ++held;
    }
    m_held = held;
}

// Adds up number fields over the rows shown, with one aggregate query when its result can be
// trusted and otherwise row by row.
QList<double> Dataset::sums(const QList<int> &fields)
{
    requireOpen();
    for (int f : fields) {
        if (f < 0 || f >= fieldCount() || !fieldDef(f).isNumber())
            throw EngineError(QStringLiteral("%1: only number fields can be summed").arg(name()));
    }
    // long double accumulators keep rounding low when many rows are added one by one.
    QList<long double> acc(fields.size(), 0);
    bool allHeld = true, undone = false;
    qint64 ids = 0, count = 0;
    for (const Row &r : m_rows) {
        allHeld = allHeld && !r.values.isEmpty();
        undone = undone || r.version < 0;
        // Only rows with an id above 0 go into the count and the id sum that check the tables'
        // answer.
        if (r.id > 0) {
            ids += r.id;
            ++count;
        }
    }
    // the tables add them up when they hold just the records shown, as this copy shows them
    if (!allHeld && !undone && !isEditing()) {
        QVariantList binds;
        QStringList cols{QStringLiteral("COUNT(*)"),
                         QStringLiteral("SUM(%1)").arg(m_db->quoted(QLatin1String(RecIdColumn)))};
        for (int f : fields)
            cols << QStringLiteral("SUM(%1)").arg(m_db->quoted(fieldDef(f).name));
        QString sql = QStringLiteral("SELECT %1 FROM %2")
                          .arg(cols.join(QLatin1Char(',')), m_db->quoted(m_def->name));
        if (m_query.where)
            sql += QStringLiteral(" WHERE ") + buildCondition(*m_query.where, binds);
        QSqlQuery qy = m_db->exec(sql, binds);
        // The tables' sums are used only when their row count and id sum equal those of the rows
        // shown: rows with ids 4, 5 and 9 give count 3 and sum 18, and a record added or deleted
        // since the load changes the count.
        if (qy.next() && qy.value(0).toLongLong() == count && qy.value(1).toLongLong() == ids) {
            QList<double> out;
            for (int i = 0; i < fields.size(); ++i)
                out << qy.value(2 + i).toDouble();
            return out;
        }
    }
    // the records shown are no longer the ones the tables select: add up what is shown
    for (int r = 0; r < int(m_rows.size()); ++r) {
        for (int i = 0; i < fields.size(); ++i)
            acc[i] += valueAt(r, fields.at(i)).toDouble();
    }
    QList<double> out;
    for (long double v : acc)
        out << double(v);
    return out;
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (!m_db)
        throw EngineError(QStringLiteral("%1: no database is open").arg(name()),
                          EngineError::Code::NotOpen);
    // With no SQL lines the dataset shows the whole named table; otherwise the parsed query gives
    // the table, the condition and the order.
    if (m_sql.isEmpty()) {
        m_query = ParsedQuery();
        m_query.table = m_db->schema().table(m_tableName);
        if (!m_query.table)
            throw EngineError(QStringLiteral("Table %1 does not exist").arg(m_tableName));
    } else {
        m_query = parseQuery(sqlText(), m_db->schema());
    }
    m_def = m_query.table;
    // load reads only ids; held(0) then reads the first block, so a table that cannot be read
    // fails here, inside open.
    load();
    try {
        if (!m_rows.empty())
            held(0);
    } catch (...) {
        // When the first block fails the ids are dropped as well, and the state has not been set
        // yet, so the dataset stays closed.
        m_rows.clear();
        throw;
    }
    // Every open dataset is marked live, and edit refuses to start when it is not.
    m_live = true;
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_modified = false;
    setState(State::Browse);
    emit opened();
    emit rowsReset();
    notifyCurrent();
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // An edit still open is rolled back with its lock; what was typed into m_buffer is lost.
    if (m_lock.active)
        m_db->rollbackWrite(m_lock);
    // The rows a walk locked ahead are forgotten along with the rows.
    m_ahead = {};
    m_rows.clear();
    // shrink_to_fit gives back the memory of the id list, which clear alone keeps.
    m_rows.shrink_to_fit();
    m_held = 0;
    m_cur = -1;
    m_eof = m_bof = true;
    m_modified = false;
    setState(State::Inactive);
    emit closed();
    emit rowsReset();
}

void Dataset::refresh()
{
    requireOpen();
    // A pending edit is posted or cancelled first, as before a move.
    checkBrowseMode();
    // The current record is found again by its id after the reload; when it is gone, the old row
    // number is kept, bounded to the new list, so row 7 of 5 rows becomes row 4.
    const qint64 id = m_cur >= 0 ? m_rows[m_cur].id : 0;
    const int oldRow = m_cur;
    try {
        load();
        m_cur = -1;
        for (int i = 0; i < int(m_rows.size()); ++i) {
            if (m_rows[i].id == id) {
                m_cur = i;
                break;
            }
        }
        if (m_cur < 0 && !m_rows.empty())
            m_cur = qBound(0, oldRow, int(m_rows.size()) - 1);
        if (m_cur >= 0)
            held(m_cur);
    } catch (const EngineError &) {
        close();
        throw;
    }
    m_eof = m_rows.empty();
    m_bof = m_rows.empty();
    emit rowsReset();
    notifyCurrent();
}

int Dataset::recordCount() const
{
    const int n = int(m_rows.size());
    // A new row in Insert is already in m_rows but is not yet a record, so it is not counted.
    return m_state == State::Insert ? n - 1 : n;
}

void Dataset::notifyCurrent()
{
    // While controls are disabled the change is only noted; enableControls later emits
    // currentChanged once.
    if (m_disabled > 0) {
        m_resetPending = true;
        return;
    }
    emit currentChanged(m_cur);
}

bool Dataset::beginMove()
{
    // Every move first posts a modified edit or cancels an untouched one, then runs beforeScroll;
    // the result is always true, and failures throw instead.
    requireOpen();
    checkBrowseMode();
    if (m_beforeScroll)
        m_beforeScroll(*this);
    return true;
}

void Dataset::endMove(int oldRow, bool oldEof)
{
    // afterScroll runs when the row or eof changed, so next on the last row still fires it once as
    // eof turns true; currentChanged is emitted only when the row changed.
    if (m_cur != oldRow || m_eof != oldEof) {
        if (m_afterScroll)
            m_afterScroll(*this);
    }
    if (m_cur != oldRow)
        notifyCurrent();
}

void Dataset::first()
{
    beginMove();
    const int old = m_cur;
    const bool oldEof = m_eof;
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    endMove(old, oldEof);
}

void Dataset::last()
{
    beginMove();
    const int old = m_cur;
    const bool oldEof = m_eof;
    m_cur = int(m_rows.size()) - 1;
    m_eof = true;
    // After last, bof is true only for an empty set, and on an empty set both flags are true.
    m_bof = m_rows.empty();
    endMove(old, oldEof);
}

// Moving off an untouched new record drops it; the drop itself is then (part of) the move:
// its neighbours are where the user was going.
Dataset::Dropped Dataset::dropUntouchedInsert()
{
    if (m_state != State::Insert || m_modified)
        return Dropped::None;
    // A new row at the end counts as appended; cancel removes it and leaves m_cur on the row
    // before it, while for a row inside the list m_cur then names the row that followed it.
    const bool atEnd = m_cur == int(m_rows.size()) - 1;
    cancel();
    return atEnd ? Dropped::Appended : Dropped::Inserted;
}

void Dataset::next()
{
    const Dropped dropped = dropUntouchedInsert();
    beginMove();
    const int old = m_cur;
    const bool oldEof = m_eof;
    if (dropped == Dropped::Inserted) {
        m_eof = false; // already on the record that followed the new one
    } else if (dropped == Dropped::None && m_cur + 1 < int(m_rows.size())) {
        ++m_cur;
        m_eof = false;
    } else {
        m_eof = true;
    }
    m_bof = false;
    endMove(old, oldEof);
}

void Dataset::prior()
{
    const Dropped dropped = dropUntouchedInsert();
    beginMove();
    const int old = m_cur;
    const bool oldEof = m_eof;
    if (dropped == Dropped::Appended) {
        m_bof = m_cur <= 0; // already on the record before the new one
    } else if (m_cur > 0) {
        --m_cur;
        m_bof = false;
    } else {
        m_bof = true;
    }
    // Any prior on a non-empty set clears eof.
    m_eof = m_rows.empty();
    endMove(old, oldEof);
}

void Dataset::moveTo(int row)
{
    if (row < 0 || row >= int(m_rows.size()) || (row == m_cur && !isEditing()))
        return;
    if (row == m_cur)
        return;
    beginMove();
    const int old = m_cur;
    const bool oldEof = m_eof;
    // an untouched inserted row may have been dropped above, shifting the rows after it
    row = qBound(0, row, int(m_rows.size()) - 1);
    m_cur = row;
    m_eof = false;
    m_bof = false;
    endMove(old, oldEof);
}

void Dataset::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // Editing an empty dataset starts an append instead, so the caller ends in Insert, not Edit.
    if (m_rows.empty()) {
        append();
        return;
    }
    if (!m_live)
        throw EngineError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()),
                          EngineError::Code::State);
    QVariantList current;
    // held reads the current row's values, if needed, before the lock is taken.
    const qint64 id = held(m_cur).id;
    // Inside a walk on a dialect with row locks, locks are taken ahead in batches; otherwise only
    // this row is locked and its current values are read back.
    if (m_db->inWalk() && m_db->dialect().hasRowLocks())
        m_lock = lockAhead(id, &current);
    else
        m_lock = m_db->lockRow(*m_def, id, &current);
    try {
        takeCurrent(current);
    } catch (...) {
        // When the record was deleted or its values cannot be taken, the lock is released before
        // the error goes on.
        m_db->rollbackWrite(m_lock);
        throw;
    }
    // The buffer is copied after takeCurrent, so the edit starts from the table's current values
    // and version.
    m_buffer = m_rows[m_cur];
    m_modified = false;
    setState(State::Edit);
}

// A walk edits row after row: each lock it takes also takes the rows shown after it, twice
// as many each time the walk goes on, so the edits of a long walk cost next to nothing.
Database::WriteToken Dataset::lockAhead(qint64 id, QVariantList *current)
{
    // While the batch's token is still current, an id already in the batch gives back its stored
    // values and runs no statement.
    if (m_db->isCurrent(m_ahead.token)) {
        const auto it = m_ahead.rows.find(id);
        if (it != m_ahead.rows.end()) {
            *current = it.value();
            m_ahead.rows.erase(it);
            m_ahead.lastRow = m_cur;
            return m_ahead.token;
        }
    } else {
        m_ahead = {};
    }
    // The span doubles while edits move to the next row and falls back to 1 on any jump, up to 256
    // rows: after a batch of 2 taken at row 11 (rows 11 and 12), row 12 needs no lock and row 13
    // takes 4, rows 13 to 16.
    m_ahead.span = m_cur == m_ahead.lastRow + 1 ? qMin(m_ahead.span * 2, 256) : 1;
    QList<qint64> ids{id};
    for (int r = m_cur + 1; r < int(m_rows.size()) && ids.size() < m_ahead.span; ++r) {
        if (m_rows[r].id > 0)
            ids << m_rows[r].id;
    }
    QHash<qint64, QVariantList> rows;
    const Database::WriteToken t = m_db->lockRows(*m_def, ids, &rows);
    *current = rows.take(id);
    m_ahead.token = t;
    m_ahead.rows = std::move(rows);
    m_ahead.lastRow = m_cur;
    return t;
}

bool Dataset::changesKey() const
{
    // Compares each key field of the row as read with the buffer; a null on one side only counts
    // as a change.
    for (const QString &k : m_def->key) {
        const int i = m_def->indexOf(k);
        const QVariant &a = m_rows[m_cur].values.at(i);
        const QVariant &b = m_buffer.values.at(i);
        if (a.isValid() != b.isValid() || (a.isValid() && a != b))
            return true;
    }
    return false;
}

void Dataset::takeCurrent(const QVariantList &current)
{
    // an edit starts from the record as the table holds it now, not as it was read: under the
    // server's row lock that is final, and on SQLite it narrows the post's change check to
    // what happens during the edit
    if (current.isEmpty())
        throw EngineError(QStringLiteral("The record was deleted by another user."),
                          EngineError::Code::Changed);
    Row &r = m_rows[m_cur];
    const int n = fieldCount();
    // The version follows the n fields in current; when it equals the one held, the row is up to
    // date and nothing is copied.
    const qint64 version = current.at(n).toLongLong();
    if (version == r.version)
        return;
    for (int i = 0; i < n; ++i) {
        const QVariant &raw = current.at(i);
        r.values[i] = raw.isNull() ? QVariant() : m_db->fromStored(fieldDef(i), raw);
    }
    r.version = version;
    if (m_disabled == 0)
        emit rowChanged(m_cur);
    else
        m_resetPending = true;
}

void Dataset::append()
{
    requireOpen();
    checkBrowseMode();
    // beforeScroll is called directly rather than through beginMove, and afterScroll is never run
    // for a new row.
    if (m_beforeScroll)
        m_beforeScroll(*this);
    Row r;
    r.values.resize(fieldCount());
    // The new row gets its id and version from writeInsert when it is posted.
    m_rows.push_back(r);
    m_cur = int(m_rows.size()) - 1;
    m_buffer = r;
    m_modified = false;
    m_eof = true;
    m_bof = false;
    if (m_disabled == 0)
        emit rowInserted(m_cur);
    else
        m_resetPending = true;
    setState(State::Insert);
    notifyCurrent();
}

void Dataset::insert()
{
    requireOpen();
    checkBrowseMode();
    if (m_beforeScroll)
        m_beforeScroll(*this);
    Row r;
    r.values.resize(fieldCount());
    // With no current row the new one goes first; otherwise it takes the current row's place and
    // pushes that row one down.
    const int at = m_cur < 0 ? 0 : m_cur;
    m_rows.insert(m_rows.begin() + at, r);
    m_cur = at;
    m_buffer = r;
    m_modified = false;
    m_eof = false;
    m_bof = false;
    if (m_disabled == 0)
        emit rowInserted(m_cur);
    else
        m_resetPending = true;
    setState(State::Insert);
    notifyCurrent();
}

QVariant Dataset::value(int field) const
{
    if (!isOpen() || m_cur < 0)
        return {};
    // During an edit the buffer is read rather than the row, so changes not yet posted show.
    if (isEditing())
        return m_buffer.values.value(field);
    return held(m_cur).values.value(field);
}

QVariant Dataset::valueAt(int row, int field) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    if (row == m_cur && isEditing())
        return m_buffer.values.value(field);
    // Any other row may be read from the tables here through held.
    return held(row).values.value(field);
}

QString Dataset::text(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return {};
    // Dates are written day/month/year, the form convert accepts back for a date field.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

double Dataset::number(const QString &field) const
{
    return value(field).toDouble();
}

QDate Dataset::date(const QString &field) const
{
    return value(field).toDate();
}

QVariant Dataset::convert(const FieldDef &f, const QVariant &v)
{
    // A null or invalid input is an empty field of any type.
    if (!v.isValid() || v.isNull())
        return {};
    const int type = v.metaType().id();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // A date put into a text field is written as dd/MM/yyyy, as text() shows it.
        QString s = v.metaType().id() == QMetaType::QDate
                        ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                        : v.toString();
        // Text is cut to the field's width; Memo is not cut, and a width of 0 means no limit.
        if (f.type == FieldType::Text && f.width > 0 && s.size() > f.width)
            s.truncate(f.width);
        // Empty text is kept as null.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Date: {
        if (type == QMetaType::QDate)
            return v.toDate().isValid() ? v : QVariant();
        if (type == QMetaType::QDateTime)
            return v.toDateTime().date();
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        // ISO first, then day/month/year, where day and month may have one or two digits.
        QDate d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
        if (!d.isValid())
            throw EngineError(QStringLiteral("'%1' is not a valid date").arg(s),
                              EngineError::Code::Value);
        return d;
    }
    case FieldType::Money:
    case FieldType::Float: {
        // Values that are already numbers are taken as they are, without parsing text.
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
            || type == QMetaType::Float)
            return v.toDouble();
        QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        bool ok = false;
        // The C-locale parse goes first, then the user's locale, then the money form below.
        double d = s.toDouble(&ok);
        if (!ok)
            d = QLocale().toDouble(s, &ok);
        if (!ok) {
            // money as shown, "$1,234.50" or "($5.00)"
            QString t = s;
            const bool negative = t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
            // Removes $, commas, parentheses and white space: "($1,234.50)" becomes "1234.50" and
            // is negated to -1234.5.
            t.remove(QRegularExpression(QStringLiteral("[$,()\\s]")));
            d = t.toDouble(&ok);
            if (negative)
                d = -d;
        }
        if (!ok)
            throw EngineError(QStringLiteral("'%1' is not a valid floating point value").arg(s),
                              EngineError::Code::Value);
        return d;
    }
    case FieldType::SmallInt:
    case FieldType::Integer: {
        bool ok = false;
        qlonglong n;
        // A double is taken only when it is whole: 3.0 gives 3, and 3.5 is refused.
        if (type == QMetaType::Double) {
            const double d = v.toDouble();
            n = qRound64(d);
            ok = double(n) == d;
        } else {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            n = s.toLongLong(&ok);
        }
        // SmallInt takes -32768 to 32767 and Integer the range of int; a value outside its range
        // throws.
        const qlonglong lo = f.type == FieldType::SmallInt ? -32768 : INT_MIN;
        const qlonglong hi = f.type == FieldType::SmallInt ? 32767 : INT_MAX;
        if (!ok || n < lo || n > hi)
            throw EngineError(QStringLiteral("'%1' is not a valid integer value")
                                  .arg(formatNumberForError(v)),
                              EngineError::Code::Value);
        return int(n);
    }
    case FieldType::Picture: {
        const QByteArray b = v.toByteArray();
        // Empty picture data is kept as null.
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return v;
}

void Dataset::setValue(int field, const QVariant &v)
{
    requireOpen();
    if (field < 0 || field >= fieldCount())
        throw EngineError(QStringLiteral("%1: no such field").arg(name()));
    if (!isEditing())
        throw EngineError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name()),
                          EngineError::Code::State);
    const QVariant c = convert(fieldDef(field), v);
    QVariant &slot = m_buffer.values[field];
    // An unchanged value leaves m_modified as it was, so a buffer given only its own values stays
    // untouched and is cancelled rather than posted on a move.
    if (slot == c && slot.isValid() == c.isValid())
        return;
    slot = c;
    m_modified = true;
    if (m_disabled == 0)
        emit rowChanged(m_cur);
}

void Dataset::writeUpdate(const Database::WriteToken &on)
{
    const Row &old = m_rows[m_cur];
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < fieldCount(); ++i) {
        const QVariant &a = old.values.at(i);
        const QVariant &b = m_buffer.values.at(i);
        // Only fields that differ from the row as read are written; a field changed back to its
        // old value is not.
        if (a.isValid() == b.isValid() && (!a.isValid() || a == b))
            continue;
        sets << m_db->quoted(fieldDef(i).name) + QStringLiteral(" = ?");
        binds << m_db->toStored(fieldDef(i), b);
    }
    // With no changed field no statement runs and the version stays as it was; post still copies
    // the buffer back.
    if (sets.isEmpty())
        return;
    const QString ver = m_db->quoted(QLatin1String(RecVerColumn));
    const QString id = m_db->quoted(QLatin1String(RecIdColumn));
    // The version goes up by one in the same statement, and the WHERE needs the version as read,
    // so a row changed by another user since then matches nothing.
    sets << QStringLiteral("%1 = %1 + 1").arg(ver);
    binds << old.id << old.version;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
                            .arg(m_db->quoted(m_def->name), sets.join(QLatin1String(", ")), id,
                                 ver);
    QSqlQuery &qy = m_db->execCached(on, sql, binds);
    // A probe by id alone then tells a changed row from a deleted one.
    if (qy.numRowsAffected() != 1) {
        // someone else changed or deleted the row since it was read: refuse, lose nothing
        QSqlQuery probe = m_db->exec(on, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(ver, m_db->quoted(m_def->name), id),
                                     {old.id});
        if (probe.next())
            throw EngineError(QStringLiteral("The record was changed by another user after you "
                                             "began editing it. Your change was not saved: "
                                             "refresh to see theirs, then edit again."),
                              EngineError::Code::Changed);
        throw EngineError(QStringLiteral("The record was deleted by another user. Your change "
                                         "was not saved."),
                          EngineError::Code::Changed);
    }
    // The buffer takes the new version so that the next edit's check matches the table.
    m_buffer.version = old.version + 1;
}

void Dataset::writeInsert(const Database::WriteToken &on)
{
    QStringList cols, marks;
    QVariantList binds;
    for (int i = 0; i < fieldCount(); ++i) {
        const QVariant &b = m_buffer.values.at(i);
        // Null fields are left out of the column list, so the table gives them its own defaults.
        if (!b.isValid())
            continue;
        cols << m_db->quoted(fieldDef(i).name);
        marks << QStringLiteral("?");
        binds << m_db->toStored(fieldDef(i), b);
    }
    const QString id = m_db->quoted(QLatin1String(RecIdColumn));
    QString sql;
    // When no field is set, DEFAULT VALUES inserts a row of defaults.
    if (cols.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_db->quoted(m_def->name));
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_db->quoted(m_def->name), cols.join(QLatin1Char(',')),
                       marks.join(QLatin1Char(',')));
    // A dialect with a returning clause reads the new id from the insert's own result; otherwise
    // the driver's lastInsertId is used.
    const QString returning = m_db->dialect().returningId();
    if (!returning.isEmpty()) {
        sql += returning;
        QSqlQuery &qy = m_db->execCached(on, sql, binds);
        if (qy.next())
            m_buffer.id = qy.value(0).toLongLong();
    } else {
        QSqlQuery &qy = m_db->execCached(on, sql, binds);
        m_buffer.id = qy.lastInsertId().toLongLong();
    }
    m_buffer.version = 0;
}

void Dataset::post()
{
    requireOpen();
    // post does nothing outside Edit and Insert.
    if (!isEditing())
        return;
    if (m_beforePost)
        m_beforePost(*this);
    const bool inserting = m_state == State::Insert;
    const bool locked = m_db->isCurrent(m_lock);
    // under a walk's row lock an update that keeps the key cannot be refused by the tables:
    // it is written straight into the walk's transaction, one statement for the post
    const bool bare = locked && m_lock.heldByWalk && !inserting && !changesKey();
    // under a record's own lock the write is a savepoint of the lock's transaction: a
    // refused post keeps both the edit and the lock
    const bool nested = locked && !m_lock.heldByWalk;
    Database::WriteToken token;
    if (!bare)
        token = nested ? m_db->beginWrite(m_lock) : m_db->beginWrite();
    // The buffer as typed is kept, so any change that beforeWrite or a failed write made to it can
    // be undone.
    const QVector<QVariant> asTyped = m_buffer.values;
    try {
        const Database::WriteToken &on = bare ? m_lock : token;
        if (m_beforeWrite)
            m_beforeWrite(*this, on);
        if (inserting)
            writeInsert(on);
        else
            writeUpdate(on);
        if (nested) {
            token = {}; // ending the lock's savepoint or transaction ends the one inside it
            m_db->commitWrite(m_lock);
        } else {
            m_db->commitWrite(token);
            m_lock = {};
        }
    } catch (...) {
        m_db->rollbackWrite(token);
        if (m_buffer.values != asTyped) {
            m_buffer.values = asTyped;
            if (m_disabled == 0)
                emit rowChanged(m_cur);
        }
        throw;
    }
    // The row takes the buffer, with its new id and version, only after the write succeeded.
    m_rows[m_cur] = m_buffer;
    // Rows posted inside a walk are noted, so a walk that is undone can mark them stale in
    // Walk::ended.
    if (m_db->inWalk())
        m_walkPosts.push_back(m_buffer.id);
    m_modified = false;
    setState(State::Browse);
    if (m_disabled == 0)
        emit rowChanged(m_cur);
    else
        m_resetPending = true;
    if (m_afterPost)
        m_afterPost(*this);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    // The edit's lock is released whether or not anything was typed.
    if (m_lock.active)
        m_db->rollbackWrite(m_lock);
    if (m_state == State::Insert) {
        const int at = m_cur;
        // m_cur keeps the removed row's index, which now names the row that followed it, or moves
        // back to the last row when there is none.
        m_rows.erase(m_rows.begin() + at);
        if (m_cur >= int(m_rows.size()))
            m_cur = int(m_rows.size()) - 1;
        m_eof = m_rows.empty();
        setState(State::Browse);
        if (m_disabled == 0)
            emit rowRemoved(at);
        else
            m_resetPending = true;
        notifyCurrent();
    } else {
        setState(State::Browse);
        if (m_disabled == 0)
            emit rowChanged(m_cur);
    }
    m_modified = false;
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    // A modified edit is posted, and a failed post throws and leaves the edit in place; an
    // untouched one is cancelled.
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::postIfEditing()
{
    // An Edit is posted even when unmodified; an Insert is left as it is.
    if (m_state == State::Edit)
        post();
}

void Dataset::postPending()
{
    // Posts an Edit, but an Insert only once something has been typed into it.
    if (m_state == State::Edit || (m_state == State::Insert && m_modified))
        post();
}

void Dataset::remove()
{
    requireOpen();
    // Deleting a new row only cancels it, and no statement runs.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_rows.empty())
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on an empty dataset")
                              .arg(name()),
                          EngineError::Code::State);
    checkBrowseMode();
    if (m_beforeDelete)
        m_beforeDelete(*this);
    // m_deleting is set only while beforeScroll runs, so the callback can tell a delete from a
    // move; the guard clears it even when the callback throws.
    if (m_beforeScroll) {
        m_deleting = true;
        const auto done = qScopeGuard([this] { m_deleting = false; });
        m_beforeScroll(*this);
    }
    // held makes sure the row's id and version are read before the delete uses them.
    const Row &r = held(m_cur);
    Database::WriteToken token = m_db->beginWrite();
    try {
        const QString table = m_db->quoted(m_def->name);
        const QString id = m_db->quoted(QLatin1String(RecIdColumn));
        const QString ver = m_db->quoted(QLatin1String(RecVerColumn));
        // only the record as it was read: a change made meanwhile by another user is not
        // thrown away unseen
        QSqlQuery qy = m_db->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                                      .arg(table, id, ver),
                                  {r.id, r.version});
        // When nothing was deleted but a row with that id is still there, its version has moved
        // on; when the row is gone as well, the delete counts as done and the row leaves the list.
        if (qy.numRowsAffected() != 1
            && m_db->exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, id), {r.id})
                   .next())
            throw EngineError(QStringLiteral("The record was changed by another user after it "
                                             "was read. It was not deleted: refresh to see "
                                             "their change."),
                              EngineError::Code::Changed);
        m_db->commitWrite(token);
    } catch (...) {
        m_db->rollbackWrite(token);
        throw;
    }
    const int at = m_cur;
    m_rows.erase(m_rows.begin() + at);
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
    m_bof = m_rows.empty();
    if (m_disabled == 0)
        emit rowRemoved(at);
    else
        m_resetPending = true;
    if (m_afterScroll)
        m_afterScroll(*this);
    notifyCurrent();
}

bool Dataset::locate(const QString &field, const QVariant &v, Qt::CaseSensitivity cs)
{
    requireOpen();
    const int f = checkedIndex(field);
    const FieldDef &def = fieldDef(f);
    // The wanted value is converted as a typed value would be, so "12" finds 12 in a number field
    // and a bad value throws before anything moves.
    const QVariant want = convert(def, v);
    checkBrowseMode();
    // A straight search from the first row that reads any block not held, so a late match reads
    // most of the selection.
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const QVariant have = held(i).values.at(f);
        bool match;
        // An empty value matches only an empty field.
        if (!want.isValid() || !have.isValid())
            match = want.isValid() == have.isValid();
        else if (def.isText())
            match = have.toString().compare(want.toString(), cs) == 0;
        else
            match = compareValues(def, have, want) == 0;
        if (match) {
            // Finding the current row moves nothing and runs no scroll callbacks.
            if (i != m_cur) {
                beginMove();
                const int old = m_cur;
                const bool oldEof = m_eof;
                m_cur = i;
                m_eof = m_bof = false;
                endMove(old, oldEof);
            }
            return true;
        }
    }
    return false;
}

bool Dataset::findNearest(const QVariantList &keyValues)
{
    requireOpen();
    checkBrowseMode();
    QList<int> keyFields;
    for (const QString &k : m_def->key)
        keyFields << m_def->indexOf(k);
    QVector<QVariant> want;
    // Only as many key values as are given are used, so a shorter list searches on the leading key
    // fields.
    for (int i = 0; i < keyValues.size() && i < keyFields.size(); ++i)
        want << convert(fieldDef(keyFields[i]), keyValues[i]);
    // less tells whether a row's key sorts before the wanted values, comparing field by field with
    // compareValues.
    auto less = [&](const Row &r) {
        for (int i = 0; i < want.size(); ++i) {
            const int c = compareValues(fieldDef(keyFields[i]), r.values.at(keyFields[i]), want[i]);
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    // the rows of a table dataset are in key order
    int lo = 0, hi = int(m_rows.size());
    // A binary search for the first row not less than the wanted key; held reads only the blocks
    // the search lands on.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (less(held(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    beginMove();
    const int old = m_cur;
    const bool oldEof = m_eof;
    // Past every row, the last row becomes current with eof set, and false is returned.
    if (lo >= int(m_rows.size())) {
        m_cur = int(m_rows.size()) - 1;
        m_eof = true;
    } else {
        m_cur = lo;
        m_eof = false;
    }
    m_bof = false;
    endMove(old, oldEof);
    // true also when the row found sorts after the key, not only when it is equal.
    return lo < int(m_rows.size());
}

void Dataset::disableControls()
{
    ++m_disabled;
}

void Dataset::enableControls()
{
    // An enable with the count already at zero is ignored, and only the one that brings the count
    // back to zero emits.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_resetPending) {
        m_resetPending = false;
        // Changes noted while disabled come out as one rowsReset, followed by the current row and
        // controlsEnabled.
        emit rowsReset();
    }
    emit currentChanged(m_cur);
    emit controlsEnabled();
}

// m_mark is the number of walk posts noted before this walk, so undoing it marks only its own
// posts.
Dataset::Walk::Walk(Dataset &dataset)
    : m_ds(dataset), m_db(dataset.database()), m_mark(dataset.m_walkPosts.size())
{
    if (!m_db)
        throw EngineError(QStringLiteral("%1: no database is open").arg(dataset.name()),
                          EngineError::Code::NotOpen);
    m_db->beginWalk();
}

Dataset::Walk::~Walk()
{
    // A walk neither committed nor rolled back is ended here; an error from that is swallowed and
    // the walk's posts are taken as undone.
    if (m_ended)
        return;
    try {
        m_db->endWalk();
        ended(true);
    } catch (...) {
        ended(false);
    }
}

void Dataset::Walk::commit()
{
    if (m_ended)
        return;
    // Marked as ended before endWalk, so a commit that fails is not tried again by the destructor.
    m_ended = true;
    try {
        m_db->endWalk();
    } catch (...) {
        ended(false);
        throw;
    }
    ended(true);
}

void Dataset::Walk::rollback()
{
    if (m_ended)
        return;
    m_ended = true;
    m_db->cancelWalk();
    ended(false);
}

void Dataset::Walk::ended(bool kept)
{
    std::vector<qint64> &posts = m_ds.m_walkPosts;
    if (kept) {
        // an outer walk may still undo them
        if (!m_db->inWalk())
            posts.clear();
        return;
    }
    // Nothing was posted in this walk, so nothing is marked.
    if (posts.size() <= m_mark)
        return;
    // the next edit reads them again (their numbers no longer match what the tables hold)
    const QSet<qint64> undone(posts.begin() + qsizetype(m_mark), posts.end());
    // Version -1 makes the next takeCurrent see a mismatch and read the row again, and keeps sums
    // from trusting the tables.
    for (Row &r : m_ds.m_rows) {
        if (undone.contains(r.id))
            r.version = -1;
    }
    // This walk's entries are dropped, and those of an outer walk stay.
    posts.resize(m_mark);
}

} // namespace Brelvan::Table
