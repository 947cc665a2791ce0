// How the client printouts compose names, addresses and greetings, and the business's own
// lines on the return envelope and the business cards.

#include "clients/printouttexts.h"

#include <QTest>

using namespace Brelvan;

namespace {

// Builds a record from Latin-1 literal pairs, so every field here holds a QString.
ClientRecord client(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    ClientRecord c;
    for (const auto &[k, v] : fields)
        c.insert(QString::fromLatin1(k), QString::fromLatin1(v));
    return c;
}

// Fills only the text map of a fresh OwnerDetails.
OwnerDetails owner(std::initializer_list<std::pair<const char *, const char *>> values)
{
    OwnerDetails o;
    for (const auto &[k, v] : values)
        o.text.insert(QString::fromLatin1(k), QString::fromLatin1(v));
    return o;
}

} // namespace

// Lets OwnerDetails serve as a QTest data column in cardLines_data().
Q_DECLARE_METATYPE(Brelvan::OwnerDetails)

class TestPrintoutTexts : public QObject
{
    Q_OBJECT

private slots:
    void addressBlock_data()
    {
        QTest::addColumn<ClientRecord>("client");
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("work");
        // With a suburb the block is street, suburb, city, then state and postcode split by three
        // blanks.
        QTest::newRow("suburb: four lines")
            << client({{"Haddress", "1 High St"}, {"Hsuburb", "Kew"}, {"Hcity", "Melbourne"},
                       {"Hstate", "VIC"}, {"Hzip", "3101"}, {"Waddress", "9 Mill Rd"},
                       {"Wsuburb", "Rocklea"}, {"Wcity", "Brisbane"}, {"Wstate", "QLD"},
                       {"Wzip", "4106"}})
            << QStringList{"1 High St", "Kew", "Melbourne", "VIC   3101"}
            << QStringList{"9 Mill Rd", "Rocklea", "Brisbane", "QLD   4106"};
        // Without a suburb the city moves up and the fourth line is empty; with no state the
        // postcode stands alone with no blanks.
        QTest::newRow("no suburb: three lines and an empty fourth")
            << client({{"Haddress", "2 Low Rd"}, {"Hcity", "Perth"}, {"Hstate", "WA"},
                       {"Hzip", "6000"}, {"Waddress", "3 Pier St"}, {"Wcity", "Hobart"},
                       {"Wzip", "7000"}})
            << QStringList{"2 Low Rd", "Perth", "WA   6000", ""}
            << QStringList{"3 Pier St", "Hobart", "7000", ""};
        // Even an empty record gives four entries, each empty.
        QTest::newRow("nothing") << ClientRecord() << QStringList{"", "", "", ""}
                                 << QStringList{"", "", "", ""};
    }
    void addressBlock()
    {
        QFETCH(ClientRecord, client);
        QFETCH(QStringList, home);
        QFETCH(QStringList, work);
        const auto h = Brelvan::addressBlock(client, AddressKind::Home);
        const auto w = Brelvan::addressBlock(client, AddressKind::Work);
        QCOMPARE(QStringList(h.begin(), h.end()), home);
        QCOMPARE(QStringList(w.begin(), w.end()), work);
    }

    void names_data()
    {
        QTest::addColumn<ClientRecord>("client");
        QTest::addColumn<QString>("addressee");
        QTest::addColumn<QString>("salutation");
        // The salutation takes the title and surname, not the first name.
        QTest::newRow("titled") << client({{"Title", "Mrs"}, {"FirstName", "Jane"},
                                           {"Surname", "Smith"}})
                                << "Mrs Jane Smith" << "Dear Mrs Smith,";
        // With no title, the blanks on both sides of it stay.
        QTest::newRow("no title: two blanks after Dear")
            << client({{"FirstName", "Bob"}, {"Surname", "Jones"}}) << "Bob Jones"
            << "Dear  Jones,";
        // First name "The" with surname "Manager" gives the generic greeting whatever the title.
        QTest::newRow("The Manager") << client({{"Title", "Attn"}, {"FirstName", "The"},
                                                {"Surname", "Manager"}})
                                     << "Attn The Manager" << "Dear Sir / Madam,";
        // The match is case-sensitive: lower-case "the" is treated as a person's name.
        QTest::newRow("the manager in other case is a person")
            << client({{"FirstName", "the"}, {"Surname", "Manager"}}) << "the Manager"
            << "Dear  Manager,";
    }
    void names()
    {
        QFETCH(ClientRecord, client);
        QFETCH(QString, addressee);
        QFETCH(QString, salutation);
        QCOMPARE(Brelvan::addressee(client), addressee);
        QCOMPARE(Brelvan::salutation(client), salutation);
    }

    void oneLineAndLabelLines()
    {
        const ClientRecord c = client({{"Title", "Dr"}, {"FirstName", "Al"}, {"Surname", "Wu"},
                                       {"Haddress", "1 High St"}, {"Hcity", "Perth"},
                                       {"Hzip", "6000"}, {"Hsuburb", "Subiaco"}});
        // The contact name leaves the title out.
        QCOMPARE(contactName(c), QStringLiteral("Al Wu"));
        // empty parts keep their blanks
        QCOMPARE(oneLineAddress(c, AddressKind::Home), QStringLiteral("1 High St Subiaco Perth  6000"));
        // Five empty parts still give their four separating blanks.
        QCOMPARE(oneLineAddress(c, AddressKind::Work), QStringLiteral("    "));
        QCOMPARE(suburbAndCity(c), QStringLiteral("Subiaco  Perth"));
        // Without a suburb the city stands alone, with no leading blanks.
        QCOMPARE(suburbAndCity(client({{"Hcity", "Perth"}})), QStringLiteral("Perth"));
    }

    void businessLines()
    {
        const OwnerDetails full = owner({{"OwnerName", "Pat Brush"}, {"Co", "Brush & Co"},
                                         {"Addr1", "PO Box 1"}, {"Addr6", "Kew"},
                                         {"Addr3", "Melbourne"}, {"Addr4", "VIC"},
                                         {"Addr5", "3101"}});
        // Five lines: owner name, company, Addr1, then Addr6 with Addr3, then Addr4 with Addr5,
        // each pair joined by one blank.
        const auto ret = returnEnvelopeLines(full);
        QCOMPARE(QStringList(ret.begin(), ret.end()),
                 (QStringList{"Pat Brush", "Brush & Co", "PO Box 1", "Kew Melbourne", "VIC 3101"}));
        // no suburb, no state: the city and the postcode alone
        const auto bare = returnEnvelopeLines(owner({{"Addr3", "Perth"}, {"Addr5", "6000"}}));
        // Empty parts collapse rather than leave blanks, yet the list keeps its line positions.
        QCOMPARE(bare.at(3), QStringLiteral("Perth"));
        QCOMPARE(bare.at(4), QStringLiteral("6000"));
        // The block leaves out the owner name and joins the last two envelope lines with a blank.
        const auto block = returnBlock(full);
        QCOMPARE(QStringList(block.begin(), block.end()),
                 (QStringList{"Brush & Co", "PO Box 1", "Kew Melbourne VIC 3101"}));
    }

    void cardLines_data()
    {
        QTest::addColumn<OwnerDetails>("details");
        QTest::addColumn<QStringList>("lines");
        // Nine lines in fixed order; ABN and mobile carry their labels, home and work phones share
        // a line split by two blanks, and the five address parts join with single blanks.
        QTest::newRow("everything")
            << owner({{"Co", "Brush & Co"}, {"Services", "Painting"}, {"OwnerName", "Pat"},
                      {"ABN", "12 345"}, {"HPhone", "9111"}, {"WPhone", "9222"},
                      {"MPhone", "0400"}, {"Email", "a@b.c"}, {"Web", "b.c"},
                      {"Addr1", "PO Box 1"}, {"Addr6", "Kew"}, {"Addr3", "Melbourne"},
                      {"Addr4", "VIC"}, {"Addr5", "3101"}})
            << QStringList{"Brush & Co", "Painting", "Pat", "ABN : 12 345", "H:9111  W:9222",
                           "Mobile 0400", "a@b.c", "b.c", "PO Box 1 Kew Melbourne VIC 3101"};
        // Empty lines keep their places; the two blanks before "W:" remain without a home phone,
        // and an empty address is four blanks.
        QTest::newRow("work phone only, nothing else")
            << owner({{"WPhone", "9222"}})
            << QStringList{"", "", "", "", "  W:9222", "", "", "", "    "};
        // No blanks follow "H:9111" when there is no work phone.
        QTest::newRow("home phone only") << owner({{"HPhone", "9111"}})
                                         << QStringList{"", "", "", "", "H:9111", "", "", "", "    "};
    }
    void cardLines()
    {
        QFETCH(OwnerDetails, details);
        QFETCH(QStringList, lines);
        const auto l = businessCardLines(details);
        QCOMPARE(QStringList(l.begin(), l.end()), lines);
    }
};

QTEST_GUILESS_MAIN(TestPrintoutTexts)
#include "tst_printouttexts.moc"
