#pragma once

// Reading and preparing a fixture's tables the way a second copy of the program would,
// for the window tests of the record pages.

#include "data/schema.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "testing/fixture.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace Brelvan::Testing {

// One field of every record of a table, in key order.
inline QStringList storedValues(const Fixture &f, const QString &table, const QString &field)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Check"));
    ds.setDatabase(db.get());
    ds.setTableName(table);
    ds.open();
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.text(field);
    ds.close();
    return values;
}

// Before start: the tags of the first records in key order, every other tag cleared.
inline void writeTags(const Fixture &f, const QString &table, const QStringList &firstTags)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(db.get());
    ds.setTableName(table);
    ds.open();
    Table::Dataset::Walk walk(ds);
    int i = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++i) {
        const QString t = firstTags.value(i);
        if (ds.text("Tag") == t)
            continue;
        ds.edit();
        ds.setValue("Tag", t.isEmpty() ? QVariant() : QVariant(t));
        ds.post();
    }
    walk.commit();
    ds.close();
}

// Before start: records added to a table, each a map of field values.
inline void addRecords(const Fixture &f, const QString &table, const QList<QVariantMap> &records)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(db.get());
    ds.setTableName(table);
    ds.open();
    for (const QVariantMap &r : records) {
        ds.append();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            ds.setValue(it.key(), it.value());
        ds.post();
    }
    ds.close();
}

// The stored records of a table whose field holds value, each as a map of its fields.
inline QList<QVariantMap> storedRecords(const Fixture &f, const QString &table,
                                        const QString &field, const QVariant &value)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Check"));
    ds.setDatabase(db.get());
    ds.setTableName(table);
    ds.open();
    QList<QVariantMap> found;
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.value(field) != value)
            continue;
        QVariantMap r;
        for (int i = 0; i < ds.fieldCount(); ++i)
            r.insert(ds.fieldDef(i).name, ds.value(i));
        found << r;
    }
    ds.close();
    return found;
}

} // namespace Brelvan::Testing
