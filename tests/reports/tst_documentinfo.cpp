// Whose document a report is, and where it is sent: the names its files and e-mails take,
// and the address a client's documents print.

#include "platform/report/memorysource.h"
#include "reports/documentinfo.h"
#include "reports/postaladdress.h"

#include <QTest>

using namespace Brelvan;

namespace {

// Every row has the first name "Yuki". `number` is a `QVariant` so that rows can give the number
// as an int or as a double such as 12.0.
QVariantMap record(const char *surname, const char *company, QVariant number,
                   const char *email = "")
{
    return {{"Surname", surname}, {"FirstName", "Yuki"}, {"Company", company},
            {"Ref", number},      {"Email", email}};
}

} // namespace

class TestDocumentInfo : public QObject
{
    Q_OBJECT

private slots:
    void namesTheDocuments_data();
    void namesTheDocuments();
    void subjectAndFileName();
    void postalAddress_data();
    void postalAddress();
};

void TestDocumentInfo::namesTheDocuments_data()
{
    QTest::addColumn<QList<QVariantMap>>("rows");
    QTest::addColumn<bool>("perRecord");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("email");
    QTest::newRow("one record") << QList<QVariantMap>{record("Tanaka", "", 36, "y@t.com")}
                                << true << "Invoice 36 Tanaka" << "y@t.com";
    // A company name stands in for the surname. The double 12.0 is written "12".
    QTest::newRow("a company's, by its name")
        << QList<QVariantMap>{record("Manager", "Bayview Strata", 12.0)} << true
        << "Invoice 12 Bayview Strata" << "";
    // One document for one client joins the numbers as "36, 37". The e-mail comes from the second
    // record, the only one that has an address.
    QTest::newRow("one client's records, one document")
        << QList<QVariantMap>{record("Tanaka", "", 36), record("Tanaka", "", 37, "y@t.com")}
        << false << "Invoice 36, 37 Tanaka" << "y@t.com";
    // The plural word is used when each record is its own document. The repeated number 11 appears
    // once.
    QTest::newRow("one client's records, a document each")
        << QList<QVariantMap>{record("Tanaka", "", 11), record("Tanaka", "", 11)} << true
        << "Invoices 11 Tanaka" << "";
    // With two clients there is no client name and no e-mail, even though one record has an
    // address.
    QTest::newRow("several clients: nobody's")
        << QList<QVariantMap>{record("Tanaka", "", 36, "y@t.com"), record("Baker", "", 37)}
        << true << "Invoices" << "";
    // Equal surnames at different companies count as two clients. Because `perRecord` is false,
    // the word stays singular.
    QTest::newRow("namesakes at two companies are two clients")
        << QList<QVariantMap>{record("Tanaka", "A Pty", 1), record("Tanaka", "B Pty", 2)}
        << false << "Invoice" << "";
    // An empty source gives the singular word alone.
    QTest::newRow("no records") << QList<QVariantMap>{} << false << "Invoice" << "";
}

void TestDocumentInfo::namesTheDocuments()
{
    QFETCH(QList<QVariantMap>, rows);
    QFETCH(bool, perRecord);
    QFETCH(QString, fileName);
    QFETCH(QString, email);
    MemorySource source(rows);
    // From the rows above: the singular word, the plural word, the field that holds each record's
    // number, and whether each record is a document of its own.
    const DocumentInfo info =
        documentInfo(source, {"Invoice", "Invoices", "Ref", perRecord});
    QCOMPARE(info.fileName(), fileName);
    QCOMPARE(info.email, email);
}

void TestDocumentInfo::subjectAndFileName()
{
    DocumentInfo info{"Quote", "11", "Tanaka", "", "Coastline Painting", ""};
    QCOMPARE(info.fileName(), QStringLiteral("Quote 11 Tanaka"));
    // The subject is built from the word, the number and the business name. Here the title
    // argument "Quote Report" does not appear in it.
    QCOMPARE(info.mailSubject("Quote Report"), QStringLiteral("Quote 11 from Coastline Painting"));
    // a list report goes by its title
    const DocumentInfo list{"", "", "", "", "Coastline Painting", ""};
    QCOMPARE(list.fileName(), QString());
    // With no word, the file name is empty and the subject uses the title argument with its blanks
    // trimmed.
    QCOMPARE(list.mailSubject(" Expenses "), QStringLiteral("Expenses from Coastline Painting"));
    Document doc;
    doc.setTitle("Expenses");
    doc.setInfo(list);
    // The display name falls back to the title while the info gives no file name. Once the info
    // has a file name, that name is used instead.
    QCOMPARE(doc.displayName(), QStringLiteral("Expenses"));
    doc.setInfo(info);
    QCOMPARE(doc.displayName(), QStringLiteral("Quote 11 Tanaka"));
}

void TestDocumentInfo::postalAddress_data()
{
    QTest::addColumn<QVariantMap>("client");
    QTest::addColumn<QStringList>("address"); // street, suburb, city, state, zip
    // Home fields start with H and work fields with W.
    const QVariantMap home = {{"Haddress", "9 Home Rd"}, {"Hsuburb", "Ashgrove"},
                              {"Hcity", "Brisbane"},     {"Hstate", "QLD"},
                              {"Hzip", "4060"}};
    QTest::newRow("home only: the home address")
        << home << QStringList{"9 Home Rd", "Ashgrove", "Brisbane", "QLD", "4060"};
    QVariantMap both = home;
    both.insert({{"Waddress", "1 Work St"}, {"Wcity", "Sydney"}, {"Wzip", "2000"}});
    // If any work field is filled, the whole address comes from the work fields. Gaps stay empty
    // rather than being filled from the home address.
    QTest::newRow("a work address: the work address")
        << both << QStringList{"1 Work St", "", "Sydney", "", "2000"};
    QVariantMap postcode = home;
    postcode.insert("Wzip", "2000");
    QTest::newRow("any work line counts") << postcode << QStringList{"", "", "", "", "2000"};
    QVariantMap blank = home;
    // A work line of blanks alone does not count, so the home address is used.
    blank.insert("Waddress", "   ");
    QTest::newRow("blanks are no line")
        << blank << QStringList{"9 Home Rd", "Ashgrove", "Brisbane", "QLD", "4060"};
    QTest::newRow("neither") << QVariantMap() << QStringList{"", "", "", "", ""};
}

void TestDocumentInfo::postalAddress()
{
    QFETCH(QVariantMap, client);
    QFETCH(QStringList, address);
    // The lookup turns each field name into text. A missing key reads as an empty string.
    const PostalAddress a = Brelvan::postalAddress([&client](const QString &field) {
        return client.value(field).toString();
    });
    QCOMPARE(QStringList({a.street, a.suburb, a.city, a.state, a.zip}), address);
}

QTEST_GUILESS_MAIN(TestDocumentInfo)
#include "tst_documentinfo.moc"
