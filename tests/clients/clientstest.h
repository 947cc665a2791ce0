#pragma once

// What the Clients window tests share: clients written before start, the page made current,
// choosers chosen and buttons clicked as a user does.

#include "../recordpagetest.h"
#include "clients/clientspage.h"
#include "data/schema.h"
#include "platform/table/database.h"
#include "testing/fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVariantMap>

namespace Brelvan::Testing {

// Before start: these clients appended to Names, each given by its fields.
inline void addClients(const Fixture &f, const QList<QVariantMap> &clients)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(db.get());
    ds.setTableName(QStringLiteral("Names"));
    ds.open();
    for (const QVariantMap &c : clients) {
        ds.append();
        for (auto it = c.constBegin(); it != c.constEnd(); ++it)
            ds.setValue(it.key(), it.value());
        ds.post();
    }
    ds.close();
}

// A chooser's item chosen as a user chooses it.
inline void choose(QComboBox *box, const QString &item)
{
    const int i = box->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

inline void click(Fixture &f, const char *button)
{
    auto *b = f.mainForm()->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

struct ClientsUnderTest : PageUnderTest
{
    explicit ClientsUnderTest(Fixture &f) : PageUnderTest(f, QStringLiteral("Clients")) {}
    ClientsPage *clients() const { return static_cast<ClientsPage *>(page); }
    // The current client found by surname.
    void goTo(const QString &surname) const
    {
        QVERIFY2(ds().locate(QStringLiteral("Surname"), surname), qPrintable(surname));
    }
};

} // namespace Brelvan::Testing
