/*
 * Builds the sample business's records in a database's empty tables and writes them as one
 * transaction. fillDemoData checks that the nine tables are empty and opens a Dataset on each. It
 * then passes them, with one shared Demo::Context, to the builder functions in a fixed order. The
 * context holds the generator c.rng, the dates c.first, c.last and c.today, and the clients,
 * paints and paid jobs that earlier builders leave for later ones. Each builder appends a row,
 * fills it through put, which checks each field's name and text width, and posts it. Any exception
 * rolls the whole transaction back and is passed on to the caller.
 */
#include "data/demodata.h"

#include "data/demobuilder.h"
#include "data/periodstamp.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/table/engineerror.h"

#include <QLocale>
#include <QSqlQuery>

#include <memory>

namespace Brelvan {

using Table::Dataset;
using Table::EngineError;

namespace Demo {

// the demo business keeps quarters in calendar years, as the settings start out
QString stampYear(const QDate &date)
{
    // Returns the year part of periodStamp's result for the date. When periodStamp yields no
    // value, the year of a default-constructed PeriodYear is returned instead of failing. Jobs use
    // this, with stampPeriod, to fill FinYr and Period from the paid-up date.
    return periodStamp(date, QStringLiteral("3"), QStringLiteral("Cal"))
        .value_or(PeriodYear{})
        .year;
}

// Makes the same periodStamp call as stampYear but takes the period part. The two functions
// compute the stamp separately, so they must keep passing identical arguments for a job's year and
// period to agree.
QString stampPeriod(const QDate &date)
{
    return periodStamp(date, QStringLiteral("3"), QStringLiteral("Cal"))
        .value_or(PeriodYear{})
        .period;
}

// Writes one field of the current row, looked up by name. An unknown name throws EngineError
// naming the table and field, so any mismatch between these builders and the table layout stops
// the whole fill instead of silently dropping a value. Text fields also reject values longer than
// their width: a 12-character string sent to a width-10 field throws. Other field types get no
// width check. The builders call this between append and post.
void put(Dataset &ds, const char *field, const QVariant &value)
{
    const int i = ds.fieldIndex(QString::fromLatin1(field));
    if (i < 0)
        throw EngineError(QStringLiteral("Demo data: %1 has no field %2").arg(ds.tableName(),
                                                                              field));
    const Table::FieldDef &f = ds.fieldDef(i);
    if (f.type == Table::FieldType::Text && value.toString().size() > f.width)
        throw EngineError(QStringLiteral("Demo data: \"%1\" is wider than %2.%3 (%4)")
                              .arg(value.toString(), ds.tableName(), f.name)
                              .arg(f.width));
    ds.setValue(i, value);
}

// Formats an amount in Australian English currency style with a dollar sign and two decimals, so
// 1234.5 gives "$1,234.50". The locale is built on the first call and reused after that.
QString moneyText(double v)
{
    static const QLocale au(QLocale::English, QLocale::Australia);
    return au.toCurrencyString(v, QStringLiteral("$"), 2);
}

namespace {

// A suburb paired with its own postcode, so a client's suburb and Hzip (or Wsuburb and Wzip)
// always agree.
struct Place
{
    const char *suburb;
    const char *postcode;
};

// The pool for home suburbs, and for work suburbs of company clients. Draws are independent, so
// several clients can share a suburb.
const Place places[] = {
    {"Paddington", "4064"}, {"Ashgrove", "4060"},     {"Red Hill", "4059"},
    {"Bardon", "4065"},     {"Toowong", "4066"},      {"Indooroopilly", "4068"},
    {"Kenmore", "4069"},    {"The Gap", "4061"},      {"Kelvin Grove", "4059"},
    {"Wilston", "4051"},    {"Grange", "4051"},       {"Windsor", "4030"},
    {"Clayfield", "4011"},  {"Ascot", "4007"},        {"Hamilton", "4007"},
    {"New Farm", "4005"},   {"Bulimba", "4171"},      {"Hawthorne", "4171"},
    {"Coorparoo", "4151"},  {"Camp Hill", "4152"},    {"Carina", "4152"},
    {"Holland Park", "4121"}, {"Annerley", "4103"},   {"Fairfield", "4103"},
    {"Yeronga", "4104"},    {"Sherwood", "4075"},     {"Graceville", "4075"},
    {"Chermside", "4032"},  {"Kedron", "4031"},       {"Stafford", "4053"},
    {"Mitchelton", "4053"}, {"Wynnum", "4178"},       {"Manly", "4179"},
    {"Sandgate", "4017"},
};

// Street names, each combined with a drawn house number. They are drawn independently of the
// suburb.
const char *const streets[] = {
    "Banksia St",    "Jacaranda Ave", "Waratah Cres",   "Macgregor Tce", "Latrobe Tce",
    "Waterworks Rd", "Boundary St",   "Oxley Rd",       "Sherwood Rd",   "Logan Rd",
    "Wattle St",     "Grey Gum Pl",   "Riverview Pde",  "Stanley Tce",   "Frangipani Way",
    "Bottlebrush Ct", "Kedron Brook Rd", "Cavendish Rd", "Milton Rd",    "Enoggera Tce",
};

// One fixed client identity. A title of "The" marks a row with no personal title, and addClients
// blanks it out.
struct Person
{
    const char *title;
    const char *first;
    const char *surname;
    const char *company;   // empty for a private client
};

// Distinct surnames keep the key of Names unique; Smith is first, the diary talks about her.
const Person people[] = {
    {"Mrs", "Margaret", "Smith", ""},
    {"Mr", "David", "Nguyen", ""},
    {"Ms", "Sarah", "Williams", ""},
    {"Mr", "Peter", "Brown", ""},
    {"Dr", "Emma", "Wilson", "Greenleaf Dental Surgery"},
    {"Mr", "James", "Taylor", ""},
    {"Mrs", "Karen", "Johnson", ""},
    {"Mr", "Andrew", "White", ""},
    {"Ms", "Olivia", "Martin", ""},
    {"The", "The", "Manager", "Bayview Strata Services"},
    {"Mr", "Mark", "Anderson", ""},
    {"Mrs", "Rebecca", "Thompson", ""},
    {"Mr", "Daniel", "Walker", "Redback Real Estate"},
    {"Ms", "Megan", "Harris", ""},
    {"Mr", "Steven", "Lee", ""},
    {"Mrs", "Lisa", "Ryan", ""},
    {"Mr", "Matthew", "Robinson", ""},
    {"Ms", "Kylie", "Kelly", "Kookaburra Childcare Centre"},
    {"Mr", "Ben", "King", ""},
    {"Mrs", "Tanya", "Campbell", ""},
    {"Mr", "Craig", "Mitchell", ""},
    {"Ms", "Nicole", "Young", ""},
    {"Mr", "Sean", "O'Brien", ""},
    {"Mrs", "Amanda", "McDonald", ""},
    {"Mr", "Scott", "Murphy", "Riverside Property Management"},
    {"Ms", "Belinda", "Kennedy", ""},
    {"Mr", "Shane", "Clarke", ""},
    {"Dr", "Anita", "Patel", ""},
    {"Mr", "Kevin", "Chen", "Paddo Corner Cafe Pty Ltd"},
    {"Mrs", "Maria", "Russo", ""},
    {"Mr", "Nick", "Papadopoulos", ""},
    {"Ms", "Leanne", "Fraser", ""},
    {"Mr", "Gary", "Hughes", ""},
    {"Mrs", "Joanne", "Stewart", ""},
    {"Rev", "Michael", "Morrison", "St Aidan's Parish Council"},
    {"Mr", "Luke", "Edwards", ""},
    {"Ms", "Chloe", "Baker", ""},
    {"Mr", "Paul", "Cooper", ""},
    {"Mrs", "Heather", "Bennett", "Summit Body Corporate"},
    {"Mr", "Robert", "Hall", ""},
};
// addClients indexes people by client number up to DemoCounts::Clients, so this table and the
// count must stay the same size. The build fails if a row is added or removed without changing the
// count.
static_assert(std::size(people) == DemoCounts::Clients);

// Descriptions of a client's invoiced work. addClients picks them with between(0, 9), so the list
// must keep at least ten entries.
const char *const services[] = {
    "Interior repaint - lounge, dining, hallway and three bedrooms",
    "Exterior repaint of weatherboard house, two coats Weathershield",
    "Kitchen and bathroom repaint, mould treatment to ceilings",
    "Deck and handrail stain, two coats",
    "Roof restoration - pressure clean, seal and two coats",
    "Feature wall and ceiling repaint, patch cracked cornice",
    "Rental vacate repaint - walls, ceilings and doors",
    "Fence and gates - prepare and paint both sides",
    "Water damage repair to ceiling, seal and repaint",
    "Common areas - stairwells, doors and handrails",
};

// Picked with between(0, 5), so all six entries must stay.
const char *const clientNotes[] = {
    "Prefers Dulux. Dog in the backyard - close the side gate.",
    "Key under the pot plant by the back door. Works from home Mondays.",
    "Wants colour samples before committing. Call after 4 pm.",
    "Referred by a neighbour. Parking is tight - use the laneway.",
    "Heritage listed - check council rules before exterior work.",
    "Pays promptly. Asked about a repaint of the garage next year.",
};

// Builds a Brisbane landline number: draws of 412 and 5678 give "07 3412 5678".
QString phone(Rng &r)
{
    return QStringLiteral("07 3%1 %2").arg(r.between(100, 999)).arg(r.between(1000, 9999));
}

// The first draw is zero-padded to two digits, so draws of 7, 123 and 456 give "0407 123 456".
QString mobile(Rng &r)
{
    return QStringLiteral("04%1 %2 %3")
        .arg(r.between(0, 99), 2, 10, QLatin1Char('0'))
        .arg(r.between(100, 999))
        .arg(r.between(100, 999));
}

// Four digit groups of 2, 3, 3 and 3, for example "12 345 678 901".
QString abn(Rng &r)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.between(10, 99))
        .arg(r.between(100, 999))
        .arg(r.between(100, 999))
        .arg(r.between(100, 999));
}

// Keeps only letters and lowercases them, so "SO'Brien" becomes "sobrien" and "Aidan's" becomes
// "aidans".
QString emailName(const QString &s)
{
    QString out;
    for (const QChar ch : s)
        if (ch.isLetter())
            out += ch.toLower();
    return out;
}

} // namespace

// Makes one Client per people row, keeps it in c.clients for the builders that run later, and
// writes it as a Names row. Every client gets a home address from the pools. A company client also
// gets a work address, ABN, work phone and possibly a fax, and its job address and email are based
// on the work address.
void addClients(Context &c, Dataset &ds)
{
    Rng &r = c.rng;
    const int span = int(c.first.daysTo(c.last));
    // Invoice numbers follow the entry order, so number the clients as they were entered.
    QList<QDate> entered;
    // Client i is entered span*i/Clients days after c.first, plus 0 to 10 days. With a span of 730
    // and i of 20 that is day 365 to 375; the integer division truncates.
    for (int i = 0; i < DemoCounts::Clients; ++i)
        entered << c.first.addDays(span * i / DemoCounts::Clients + r.between(0, 10));
    // Counts only clients who get an invoice, so Ref runs 1, 2, 3 and so on with no gaps where a
    // client is skipped.
    int ref = 0;
    for (int i = 0; i < DemoCounts::Clients; ++i) {
        const Person &p = people[i];
        const Place &home = places[r.between(0, int(std::size(places)) - 1)];
        Client cl;
        // A title of "The" becomes no title, while the first name "The" is kept.
        cl.title = p.title == QLatin1String("The") ? QString() : QString::fromLatin1(p.title);
        cl.firstName = QString::fromLatin1(p.first);
        cl.surname = QString::fromLatin1(p.surname);
        cl.company = QString::fromLatin1(p.company);
        cl.entryDate = entered.at(i);
        cl.haddress = QStringLiteral("%1 %2").arg(r.between(2, 180)).arg(
            QString::fromLatin1(streets[r.between(0, int(std::size(streets)) - 1)]));
        cl.hsuburb = QString::fromLatin1(home.suburb);
        cl.hcity = QStringLiteral("Brisbane");
        cl.hstate = QStringLiteral("QLD");
        cl.hzip = QString::fromLatin1(home.postcode);
        cl.hphone = phone(r);
        cl.mobile = mobile(r);
        // Res for private clients and Com for companies; the same code is later copied onto quotes
        // and jobs.
        cl.code = cl.company.isEmpty() ? QStringLiteral("Res") : QStringLiteral("Com");
        // A private client's work is at home. The company branch below replaces this with the work
        // address.
        cl.jobAddress = cl.haddress + QStringLiteral(", ") + cl.hsuburb;
        if (cl.company.isEmpty()) {
            // First initial plus surname: Sean O'Brien gives "sobrien", followed by one of two
            // mail domains chosen by r.chance(50).
            cl.email = emailName(cl.firstName.left(1) + cl.surname)
                       + (r.chance(50) ? QStringLiteral("@bigpond.com")
                                       : QStringLiteral("@gmail.com"));
        } else {
            // The work suburb is drawn separately from the home suburb, so the two usually differ.
            const Place &work = places[r.between(0, int(std::size(places)) - 1)];
            // The domain comes from the first word of the company name, so "Redback Real Estate"
            // gives redback.com.au.
            QString domain = emailName(cl.company.section(QLatin1Char(' '), 0, 0));
            if (domain.size() < 4)   // "St Aidan's" makes staidans, not st
                domain += emailName(cl.company.section(QLatin1Char(' '), 1, 1));
            domain += QStringLiteral(".com.au");
            cl.abn = abn(r);
            cl.waddress = QStringLiteral("%1 %2").arg(r.between(1, 400)).arg(
                QString::fromLatin1(streets[r.between(0, int(std::size(streets)) - 1)]));
            cl.wsuburb = QString::fromLatin1(work.suburb);
            cl.wcity = QStringLiteral("Brisbane");
            cl.wstate = QStringLiteral("QLD");
            cl.wzip = QString::fromLatin1(work.postcode);
            cl.wphone = phone(r);
            cl.fax = r.chance(40) ? phone(r) : QString();
            cl.web = QStringLiteral("www.") + domain;
            cl.email = QStringLiteral("office@") + domain;
            cl.jobAddress = cl.waddress + QStringLiteral(", ") + cl.wsuburb;
        }
        c.clients << cl;

        // Each row is appended, filled field by field and posted before the next client starts.
        ds.append();
        put(ds, "Surname", cl.surname);
        put(ds, "FirstName", cl.firstName);
        put(ds, "Company", cl.company);
        put(ds, "EntryDate", cl.entryDate);
        put(ds, "ABN", cl.abn);
        // Padded to four digits: i of 0 gives "C0001" and i of 39 gives "C0040".
        put(ds, "AccountNo", QStringLiteral("C%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        put(ds, "Cat", r.chance(30) ? QStringLiteral("Reg") : QStringLiteral("New"));
        put(ds, "Code", cl.code);
        put(ds, "Email", cl.email);
        put(ds, "Fax", cl.fax);
        put(ds, "Haddress", cl.haddress);
        put(ds, "Hsuburb", cl.hsuburb);
        put(ds, "Hcity", cl.hcity);
        put(ds, "Hstate", cl.hstate);
        put(ds, "Hzip", cl.hzip);
        put(ds, "Hphone", cl.hphone);
        put(ds, "Mobile", cl.mobile);
        // Padded to three digits, so the IDs run from "CL001" to "CL040".
        put(ds, "ID", QStringLiteral("CL%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        put(ds, "JobAddress", cl.jobAddress);
        put(ds, "Title", cl.title);
        put(ds, "Waddress", cl.waddress);
        put(ds, "Wsuburb", cl.wsuburb);
        put(ds, "Wcity", cl.wcity);
        put(ds, "Wstate", cl.wstate);
        put(ds, "Wzip", cl.wzip);
        put(ds, "Wphone", cl.wphone);
        put(ds, "Web", cl.web);
        // The day is capped at 28 so that every drawn month gives a valid date.
        if (cl.company.isEmpty() && r.chance(35))
            put(ds, "DOB", QDate(r.between(1950, 1990), r.between(1, 12), r.between(1, 28)));
        if (cl.company.isEmpty() && r.chance(30))
            put(ds, "Spouse", r.pick(QStringList{QStringLiteral("John"), QStringLiteral("Sue"),
                                                 QStringLiteral("Chris"), QStringLiteral("Jan"),
                                                 QStringLiteral("Tony"), QStringLiteral("Kim")}));
        if (r.chance(25))
            put(ds, "N1", r.pick(QStringList{QStringLiteral("Referral: neighbour"),
                                             QStringLiteral("Found us on Google"),
                                             QStringLiteral("Letterbox flyer"),
                                             QStringLiteral("Repeat client")}));
        if (r.chance(30))
            put(ds, "Notes", QString::fromLatin1(clientNotes[r.between(0, 5)]));
        // Most clients have had work invoiced: hours at $50 an hour plus GST.
        if (i % 8 != 5) {
            // Hours are drawn from 8 to 90. For 20 hours, pay is 1000 and Tax is 100.
            const double hours = r.between(8, 90);
            const double pay = hours * 50;
            put(ds, "Ref", ++ref);
            put(ds, "Hours", hours);
            put(ds, "Pay", pay);
            put(ds, "Tax", roundCents(pay * 10 / 100));
            put(ds, "Service", QString::fromLatin1(services[r.between(0, 9)]));
            // Among invoiced clients, i % 5 == 1 picks 1, 6, 11, 16, 26, 31 and 36 (21 is already
            // skipped). The client must also have been entered more than 30 days ago; since the
            // paid date falls 10 to 30 days after entry, it is always before today.
            if (i % 5 == 1 && cl.entryDate.addDays(30) < c.today) {
                put(ds, "PaidDate", cl.entryDate.addDays(r.between(10, 30)));
                put(ds, "PaidWay", r.pick(QStringList{QStringLiteral("EFT"),
                                                      QStringLiteral("Cheque")}));
            }
        }
        ds.post();
    }
}

// Writes one Diary row per chosen working day, each a multi-line entry naming clients from
// c.clients, so this must run after addClients.
void addDiary(Context &c, Dataset &ds)
{
    Rng &r = c.rng;
    const QStringList starts = {QStringLiteral("7:00"), QStringLiteral("7:30"),
                                QStringLiteral("8:00")};
    const QStringList suppliers = {QStringLiteral("Dulux Trade Centre"),
                                   QStringLiteral("Haymes Paint Shop"),
                                   QStringLiteral("Taubmans Trade"),
                                   QStringLiteral("Bunnings")};
    // 100 working days spread over the last five months or so, oldest first
    QList<QDate> days;
    // Walks back from c.last and keeps Monday to Friday (dayOfWeek 1 to 5). Prepending each day
    // leaves the list oldest first. The walk stops once 150 weekdays are collected.
    for (QDate d = c.last; days.size() < 150; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    // Removes random days until DiaryDays remain. The survivors keep their oldest-first order.
    while (days.size() > DemoCounts::DiaryDays)
        days.removeAt(r.between(0, int(days.size()) - 1));

    for (int i = 0; i < days.size(); ++i) {
        // The two clients are drawn with replacement, so a day can name the same client twice.
        const Client &a = r.pick(c.clients);
        const Client &b = r.pick(c.clients);
        QStringList lines;
        lines << QStringLiteral("%1 Start at %2 - %3.")
                     .arg(r.pick(starts), a.jobAddress, a.displayName());
        // A nine-day cycle: 0 is the call to Mrs Smith, 3 a site meeting, 6 a quote inspection,
        // and every other value a paint pickup. For example, i of 4 is a pickup day, and because 4
        // % 13 == 4 it also gets the committee line below.
        switch (i % 9) {
        case 0:
            lines << QStringLiteral("Called Mrs Smith about the start date - she wants it "
                                    "finished before Christmas.");
            break;
        case 3:
            lines << QStringLiteral("2:00 Site meeting with %1 re colour scheme.")
                         .arg(b.displayName());
            break;
        case 6:
            lines << QStringLiteral("4:30 Quote inspection %1, %2.").arg(b.displayName(),
                                                                         b.hsuburb);
            break;
        default:
            lines << QStringLiteral("Picked up %1 x 10L from %2.")
                         .arg(r.between(2, 8))
                         .arg(r.pick(suppliers));
        }
        if (i % 13 == 4)
            lines << QStringLiteral("Committee meeting at Bayview Strata Services - repaint of "
                                    "the stairwells approved.");
        if (i % 11 == 7)
            lines << QStringLiteral("Rain from lunch - no exterior work. Prepped the Smith "
                                    "kitchen instead.");
        // Mentions the invoice for client a, the client of that day's start line.
        if (r.chance(15))
            lines << QStringLiteral("Invoice sent to %1.").arg(a.displayName());
        ds.append();
        put(ds, "DATE", days.at(i));
        put(ds, "Day", lines.join(QLatin1Char('\n')));
        // Tags indexes 2, 12, 22 and so on up to 92, which is ten of the hundred days.
        if (i % 10 == 2)
            put(ds, "Tag", QStringLiteral("y"));
        ds.post();
    }
}

} // namespace Demo

void fillDemoData(Table::Database &db, const QDate &today)
{
    // An invalid date throws before any table is read.
    if (!today.isValid())
        throw EngineError(QStringLiteral("Demo data needs a valid date."));
    const QStringList tables = {QStringLiteral("Names"),  QStringLiteral("Diary"),
                                QStringLiteral("Paint"),  QStringLiteral("Quote"),
                                QStringLiteral("Jobs"),   QStringLiteral("Expense"),
                                QStringLiteral("Income"), QStringLiteral("Wages"),
                                QStringLiteral("Inventory")};
    // Every table is checked before any row is written, and the first non-empty table aborts the
    // fill, naming that table. A count query that returns no row does not stop the fill.
    for (const QString &t : tables) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT count(*) FROM %1").arg(db.quoted(t)));
        if (q.next() && q.value(0).toInt() > 0)
            throw EngineError(QStringLiteral("The table %1 already holds records; demo "
                                             "records go only into empty tables.").arg(t));
    }

    // The Datasets are owned through unique_ptr, so the references returned by open stay valid as
    // the vector grows.
    std::vector<std::unique_ptr<Dataset>> sets;
    auto open = [&](const QString &table) -> Dataset & {
        auto ds = std::make_unique<Dataset>(table);
        ds->setDatabase(&db);
        ds->setTableName(table);
        ds->open();
        ds->disableControls();
        sets.push_back(std::move(ds));
        return *sets.back();
    };
    Dataset &names = open(QStringLiteral("Names"));
    Dataset &diary = open(QStringLiteral("Diary"));
    Dataset &paint = open(QStringLiteral("Paint"));
    Dataset &quote = open(QStringLiteral("Quote"));
    Dataset &jobs = open(QStringLiteral("Jobs"));
    Dataset &expense = open(QStringLiteral("Expense"));
    Dataset &income = open(QStringLiteral("Income"));
    Dataset &wages = open(QStringLiteral("Wages"));
    Dataset &invent = open(QStringLiteral("Inventory"));

    // One context is shared by every builder below, carrying the generator and the records each
    // builder leaves for the next.
    Demo::Context c(today);
    // one transaction for the lot: a business half written is no demo
    Dataset::Walk walk(names);
    try {
        // Order matters: addClients fills c.clients for the diary and the quotes, and addPaints
        // fills c.paints before addQuotesAndJobs reads it. addQuotesAndJobs also records
        // c.paidJobs.
        Demo::addClients(c, names);
        Demo::addDiary(c, diary);
        Demo::addPaints(c, paint);
        Demo::addQuotesAndJobs(c, quote, jobs);
        Demo::addExpenses(c, expense);
        Demo::addIncome(c, income);
        Demo::addWages(c, wages);
        Demo::addInventory(c, invent);
        // Committed only after every builder has returned without throwing.
        walk.commit();
    } catch (...) {
        // Rolls back, then rethrows the original exception so the caller sees the real cause.
        walk.rollback();
        throw;
    }
}

} // namespace Brelvan
