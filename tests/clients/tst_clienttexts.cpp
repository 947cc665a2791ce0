// The texts and records made from a client: the contact card, the copied contact, the
// diary lines, the income record, birthdays, the codes listing and the pay.

#include "clients/clienttexts.h"
#include "data/formats.h"

#include <QTest>

using namespace Brelvan;

namespace {

// A company client with both addresses; the rows below empty parts of it.
ClientRecord fullClient()
{
    // Every phone, net and address field is filled, so each row's expected text reads as the
    // "everything" text minus the part that row drops.
    return {{"FirstName", "Emma"},          {"Surname", "Wilson"},
            {"Company", "Greenleaf Dental"}, {"Wphone", "07 3111 2222"},
            {"Fax", "07 3111 2223"},         {"Hphone", "07 3555 6666"},
            {"Mobile", "0411 222 333"},      {"Email", "office@greenleaf.com.au"},
            {"Web", "www.greenleaf.com.au"}, {"Waddress", "12 Main St"},
            {"Wsuburb", "Paddington"},       {"Wcity", "Brisbane"},
            {"Wstate", "QLD"},               {"Wzip", "4064"},
            {"Haddress", "3 Hill Rd"},       {"Hsuburb", "Ashgrove"},
            {"Hcity", "Brisbane"},           {"Hstate", "QLD"},
            {"Hzip", "4060"}};
}

// Takes the record by value, so fullClient() or a shared record such as paid can feed several
// rows; each name in fields is removed in turn and the edited copy returned.
ClientRecord without(ClientRecord c, const QStringList &fields)
{
    for (const QString &f : fields)
        c.remove(f);
    return c;
}

} // namespace

class TestClientTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test; the expected texts below print dates day first with this Qt
    // pattern, so 1 March 2026 appears as 01/03/2026.
    void initTestCase() { setShortDateFormat(QStringLiteral("dd/MM/yyyy")); }
    void contactCard_data();
    void contactCard();
    void contactAndNotes_data();
    void contactAndNotes();
    void diaryLines();
    void incomeRecord_data();
    void incomeRecord();
    void birthdays_data();
    void birthdays();
    void codesListing();
    void pay_data();
    void pay();
    void webAddress();
};

void TestClientTexts::contactCard_data()
{
    QTest::addColumn<ClientRecord>("client");
    QTest::addColumn<QString>("card");
    // Shared by several rows, each block ending in a blank line; the labels are copied exactly as
    // the card prints them, including "Work :" with no blank after the colon.
    const QString phones = "Work :07 3111 2222\r\nFax : 07 3111 2223\r\nHome : 07 3555 6666\r\n"
                           "Cell : 0411 222 333\r\n\r\n";
    const QString net = "Email : office@greenleaf.com.au\r\nWeb : www.greenleaf.com.au\r\n\r\n";
    // The full card: name, company, a blank line, phones, net, then the work and home address
    // lines joined by one CRLF, with none after the last.
    QTest::newRow("everything") << fullClient()
                                << "Emma Wilson\r\nGreenleaf Dental\r\n\r\n" + phones + net
                                       + "Work Address : 12 Main St Paddington Brisbane QLD "
                                         "4064\r\nHome Address : 3 Hill Rd Ashgrove Brisbane "
                                         "QLD 4060";
    QTest::newRow("empty company: no company line")
        << without(fullClient(), {"Company"})
        << "Emma Wilson\r\n\r\n" + phones + net
               + "Work Address : 12 Main St Paddington Brisbane QLD 4064\r\nHome Address : 3 "
                 "Hill Rd Ashgrove Brisbane QLD 4060";
    // The "Work Address : " label goes with the street, yet the blank that would have followed the
    // street stays, so the line opens with " Paddington".
    QTest::newRow("empty street: no label, the blank stays")
        << without(fullClient(), {"Waddress"})
        << "Emma Wilson\r\nGreenleaf Dental\r\n\r\n" + phones + net
               + " Paddington Brisbane QLD 4064\r\nHome Address : 3 Hill Rd Ashgrove Brisbane "
                 "QLD 4060";
    // Unlike the street, an empty suburb leaves no extra blank: "3 Hill Rd Brisbane".
    QTest::newRow("empty suburb: the city follows the street")
        << without(fullClient(), {"Hsuburb"})
        << "Emma Wilson\r\nGreenleaf Dental\r\n\r\n" + phones + net
               + "Work Address : 12 Main St Paddington Brisbane QLD 4064\r\nHome Address : 3 "
                 "Hill Rd Brisbane QLD 4060";
    // With nothing but names the labels and empty lines vanish while the section breaks survive,
    // leaving the name followed by five CRLF pairs.
    QTest::newRow("names only")
        << ClientRecord{{"FirstName", "Ann"}, {"Surname", "Lee"}}
        << "Ann Lee\r\n\r\n\r\n\r\n\r\n";
}

void TestClientTexts::contactCard()
{
    QFETCH(ClientRecord, client);
    QTEST(Brelvan::contactCard(client), "card");
}

void TestClientTexts::contactAndNotes_data()
{
    QTest::addColumn<ClientRecord>("client");
    QTest::addColumn<QString>("text");
    ClientRecord c = fullClient();
    c.insert("Notes", "Key under the mat.");
    // The stamp the fixed QDateTime passed in contactAndNotes() produces: seconds are printed
    // though the time has none, and two blanks follow.
    const QString when = "15/03/2026 09:30:00  ";
    // Name, " of " and company, then the phones and email line, the home address before the work
    // one with parts split by two blanks and labels ending ":-", then the notes and a closing
    // blank line.
    QTest::newRow("everything")
        << c
        << when + "Emma Wilson  of  Greenleaf Dental\r\nHphone : 07 3555 6666  Wphone : 07 3111 "
                  "2222  Mobile : 0411 222 333  Email : office@greenleaf.com.au\r\nHome Address "
                  ":- 3 Hill Rd  Ashgrove  Brisbane  QLD  4060\r\nWork Address :- 12 Main St  "
                  "Paddington  Brisbane  QLD  4064\r\nKey under the mat.\r\n\r\n";
    // Dropping company and email also drops the CRLFs that followed them, so name, phones and home
    // address share one line; the work line, without its street, loses its label and starts at the
    // suburb.
    QTest::newRow("empty company, street and suburb")
        << without(c, {"Company", "Waddress", "Hsuburb", "Email"})
        << when + "Emma Wilson  Hphone : 07 3555 6666  Wphone : 07 3111 2222  Mobile : 0411 222 "
                  "333  Home Address :- 3 Hill Rd  Brisbane  QLD  4060\r\nPaddington  Brisbane  "
                  "QLD  4064\r\nKey under the mat.\r\n\r\n";
}

void TestClientTexts::contactAndNotes()
{
    QFETCH(ClientRecord, client);
    QTEST(Brelvan::contactAndNotes(client, QDateTime(QDate(2026, 3, 15), QTime(9, 30))),
          "text");
}

void TestClientTexts::diaryLines()
{
    const QDateTime now(QDate(2026, 3, 15), QTime(9, 30));
    ClientRecord c = fullClient();
    // The text opens with a CRLF; the company follows the email as "of Greenleaf Dental", and work
    // phone and web come after it on the same line.
    QCOMPARE(Brelvan::diaryLines(c, now),
             "\r\n15/03/2026 09:30:00  Emma Wilson  Hph: 07 3555 6666  Cell: 0411 222 333  "
             "Email: office@greenleaf.com.au of Greenleaf Dental  Wph: 07 3111 2222  Web: "
             "www.greenleaf.com.au\r\n");
    // A record with a service and a payment gets a second line; Pay 375.5 prints with two decimals
    // as $375.50 and PaidDate in the short date format.
    c = ClientRecord{{"FirstName", "Ann"},
                     {"Surname", "Lee"},
                     {"Service", "Deck stain"},
                     {"Pay", 375.5},
                     {"PaidDate", QDate(2026, 3, 1)},
                     {"PaidWay", "EFT"}};
    QCOMPARE(Brelvan::diaryLines(c, now),
             "\r\n15/03/2026 09:30:00  Ann Lee\r\nService Rendered: Deck stain  Paid $375.50 on "
             "01/03/2026 by EFT\r\n");
    c.remove("Pay");
    c.remove("PaidDate");
    // Because the text opens with CRLF, section 0 is empty, 1 is the stamp line and 2 the service
    // line; without Pay and PaidDate the "Paid ... on ..." part goes but " by EFT" stays.
    QCOMPARE(Brelvan::diaryLines(c, now).section("\r\n", 2, 2),
             "Service Rendered: Deck stain by EFT");
}

void TestClientTexts::incomeRecord_data()
{
    QTest::addColumn<ClientRecord>("client");
    QTest::addColumn<QVariantMap>("want");
    const ClientRecord paid{{"FirstName", "Ann"},      {"Surname", "Lee"},
                            {"Company", "Lee Homes"},  {"ABN", "12 345"},
                            {"PaidWay", "EFT"},        {"PaidDate", QDate(2026, 3, 1)},
                            {"Pay", 375.0},            {"Tax", 37.5},
                            {"Ref", 12},               {"Notes", "Deck. "}};
    // Fields each row shares: Tag is "X", Code to Period come from the IncomeDefaults built in
    // incomeRecord() in that order, and ABN and PaidBy copy the client's ABN and PaidWay.
    QVariantMap common{{"Tag", "X"},      {"Code", "Supplied"}, {"Cat", "Sales"},
                       {"Incom", "Sale"}, {"Year", "2026"},     {"Period", "2601"},
                       {"ABN", "12 345"}, {"PaidBy", "EFT"}};
    QVariantMap want = common;
    // Paid: Sourc is the company, Bank is Sales plus Tax, 375 + 37.5 = 412.5, and the invoice Ref
    // 12 is appended to the client's notes.
    want.insert({{"Sourc", "Lee Homes"}, {"Date", QDate(2026, 3, 1)}, {"Sales", 375.0},
                 {"Tax", 37.5}, {"Bank", 412.5},
                 {"Notes", "Deck. Transfered from Client Invoice # :- 12"}});
    QTest::newRow("paid: pay and tax") << paid << want;

    ClientRecord exempt = paid;
    exempt.insert("ExemptSup", 200.0);
    want = common;
    // With ExemptSup the exempt amount goes to F5 instead of Sales, Tax stays as a key holding a
    // null QVariant, and Bank is 200 alone rather than 412.5.
    want.insert({{"Sourc", "Lee Homes"}, {"Date", QDate(2026, 3, 1)}, {"F5", 200.0},
                 {"Tax", QVariant()}, {"Bank", 200.0},
                 {"Notes", "Deck. Transfered from Client Invoice # :- 12"}});
    QTest::newRow("paid, tax exempt: the exempt part alone") << exempt << want;

    // Unpaid: with no PaidDate the date is the passed-in day, 15/03/2026; with no company Sourc is
    // the name; Pay and Tax remain in the record, yet no Sales or Tax key appears and Bank is 0.
    ClientRecord unpaid = without(paid, {"PaidDate", "Company", "Ref", "Notes"});
    want = common;
    want.insert({{"Sourc", "Ann Lee"}, {"Date", QDate(2026, 3, 15)}, {"Bank", 0.0},
                 {"Notes", "Transfered from Client Invoice # :- "}});
    QTest::newRow("unpaid, no company: the name, today, no amounts") << unpaid << want;
}

void TestClientTexts::incomeRecord()
{
    QFETCH(ClientRecord, client);
    QFETCH(QVariantMap, want);
    const IncomeDefaults d{"Supplied", "Sales", "Sale", "2026", "2601"};
    const QHash<QString, QVariant> got =
        incomeFromClient(client, QDateTime(QDate(2026, 3, 15), QTime(9, 30)), d);
    // QHash keys come in no set order, so they are sorted to match the QVariantMap, whose keys are
    // kept sorted; checking keys first matters because value() of an absent key is also a null
    // QVariant, so the exempt row's Tax could not otherwise be told apart.
    QStringList gotFields = got.keys();
    gotFields.sort();
    QCOMPARE(gotFields, want.keys());
    for (auto it = want.constBegin(); it != want.constEnd(); ++it)
        QVERIFY2(got.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + got.value(it.key()).toString()));
    // In these rows the Ref reaches the record only through Notes.
    QVERIFY(!got.contains("InvoiceNo"));
}

void TestClientTexts::birthdays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("dob");
    QTest::addColumn<bool>("tagged");
    // The rows show the rule: a birthday this month is tagged whether or not its day has passed;
    // from the 23rd, next month's birthdays up to the 14th are tagged too; last month's and
    // invalid dates are not, and the birth year plays no part.
    const QDate the25th(2026, 3, 25), the22nd(2026, 3, 22);
    QTest::newRow("25th: this month") << the25th << QDate(1970, 3, 30) << true;
    QTest::newRow("25th: next month's 1st") << the25th << QDate(1970, 4, 1) << true;
    QTest::newRow("25th: next month's 14th") << the25th << QDate(1970, 4, 14) << true;
    QTest::newRow("25th: next month's 15th") << the25th << QDate(1970, 4, 15) << false;
    QTest::newRow("25th: last month") << the25th << QDate(1970, 2, 10) << false;
    QTest::newRow("23rd counts") << QDate(2026, 3, 23) << QDate(1970, 4, 3) << true;
    QTest::newRow("22nd: next month not yet") << the22nd << QDate(1970, 4, 1) << false;
    QTest::newRow("22nd: this month") << the22nd << QDate(1970, 3, 1) << true;
    // Month 12 wraps, so January counts as next month.
    QTest::newRow("December: January is next") << QDate(2026, 12, 28) << QDate(1980, 1, 5)
                                               << true;
    QTest::newRow("no birthday") << the25th << QDate() << false;
}

void TestClientTexts::birthdays()
{
    QFETCH(QDate, today);
    QFETCH(QDate, dob);
    QTEST(birthdayTagged(dob, today), "tagged");
}

void TestClientTexts::codesListing()
{
    using Row = std::array<QString, 3>;
    const QString head = "Clients  Grouping :\r\nRecords\tCODE\t\tCAT\t\tGROUP\r\n\r\n";
    QCOMPARE(Brelvan::codesListing({}), head);
    // Each row is a code, category and group; equal rows, given here already sorted, collapse into
    // one line with a count; code is padded to 8, category to 5 and group to 8 characters, and the
    // last line has no closing CRLF.
    QCOMPARE(Brelvan::codesListing({Row{"Com", "New", ""}, Row{"Com", "New", ""},
                                    Row{"Com", "Reg", "A"}, Row{"Res", "New", ""},
                                    Row{"Res", "New", ""}, Row{"Res", "New", ""}}),
             head + "2     \t\tCom     \t\tNew  \t\t        \r\n"
                    "1     \t\tCom     \t\tReg  \t\tA       \r\n"
                    "3   \t\tRes     \t\tNew  \t\t        ");
}

void TestClientTexts::pay_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("applyRate");
    QTest::addColumn<double>("pay");
    QTest::addColumn<double>("tax");
    QTest::newRow("7.5 h at 50, 10 %") << 7.5 << "50" << "10" << 375.0 << 37.5;
    // 1 × 10.125 = 10.125 rounds to 10.13, and 10 % of it, 1.0125 or 1.013, to 1.01; QTEST
    // compares these doubles fuzzily.
    QTest::newRow("cents round half away") << 1.0 << "10.125" << "10" << 10.13 << 1.01;
    // The rate's surrounding blanks are ignored: 2 × 480 = 960, and 12.5 % of 960 is 120.
    QTest::newRow("days at a day rate") << 2.0 << " 480 " << "12.5" << 960.0 << 120.0;
}

void TestClientTexts::pay()
{
    QFETCH(double, hours);
    QFETCH(QString, rate);
    QFETCH(QString, applyRate);
    QString error;
    const auto p = clientPay(hours, rate, applyRate, &error);
    // On failure clientPay gives an empty result and leaves the reason in error, which is printed
    // if this check fails.
    QVERIFY2(p, qPrintable(error));
    QTEST(p->pay, "pay");
    QTEST(p->tax, "tax");
    // A rate that is not a number fails, and the message quotes the text as given.
    QVERIFY(!clientPay(1, "fifty", "10", &error));
    QCOMPARE(error, "'fifty' is not a valid floating point value");
}

void TestClientTexts::webAddress()
{
    QCOMPARE(Brelvan::webAddress("www.example.com.au"), "http://www.example.com.au");
    QCOMPARE(Brelvan::webAddress(" https://example.com "), "https://example.com");
}

QTEST_APPLESS_MAIN(TestClientTexts)
#include "tst_clienttexts.moc"
