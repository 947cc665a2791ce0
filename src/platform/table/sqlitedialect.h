/*
 * The SQLite side of SqlDialect, for a data folder's tables kept in one local file with values
 * bound to prepared statements rather than written as literals. The inline overrides give that
 * engine's fixed answers: no RETURNING clause, no row locks, no connection that can be lost, and a
 * failed statement that leaves its transaction usable.
 */
#pragma once

#include "platform/table/sqldialect.h"

namespace Brelvan::Table {

// A data folder's tables: one SQLite file, values bound to prepared statements.
class SqliteDialect : public SqlDialect
{
public:
    Engine engine() const override { return Engine::SQLite; }
    QString columnType(const FieldDef &field) const override;
    QStringList recordColumns() const override;
    QStringList keyIndexStatements(const TableDef &table) const override;
    bool typeMatches(const FieldDef &field, const Column &column) const override;
    QString tableExistsSql() const override;
    QList<Column> columns(const StatementRunner &run, const QString &table) const override;
    // Nothing to redo after a rebuilt table is renamed back on this engine.
    void afterRename(const StatementRunner &, const TableDef &, const QString &) const override
    {
    }
    QString orderTerm(const FieldDef &field, bool descending) const override;
    QString likeOperand(const FieldDef &field) const override;
    QString compareOperand(const FieldDef &field) const override;
    QString beginTransaction() const override;
    // Empty, so the new record id is read from the query's last insert id.
    QString returningId() const override { return {}; }
    QString inList(const QString &column, const QString &ids) const override
    {
        // The ids go into a plain list, e.g. column "RecId" with ids "1,2,3" gives RecId IN
        // (1,2,3).
        return column + QStringLiteral(" IN (") + ids + QLatin1Char(')');
    }
    QString counterTable() const override;
    QString counterUpsert() const override;
    void applySettings(QSqlDatabase &db) const override;
    bool bindsAsLiterals() const override { return false; }
    QString flushStatement() const override;
    bool hasRowLocks() const override { return false; }
    bool remote() const override { return false; }
    bool failureSpoilsTransaction() const override { return false; }

protected:
    QVariant storedDate(const QDate &date) const override;
};

} // namespace Brelvan::Table
