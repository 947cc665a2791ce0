/*
 * Drives the Quotes page through its visible widgets and checks what ends up in the Quote table,
 * the user store, the spec files, the dialogs and the reports. Each test builds a Fixture,
 * optionally seeds user values or files, and calls start(); only after that are pages, boxes and
 * datasets reached through helpers such as PageUnderTest, box, type and click. Dialogs are
 * answered and recorded by the fixture, so tests compare the texts that were shown instead of
 * waiting for a user. The anonymous namespace holds the shared clock, the expected spec lines and
 * a user store that can be made to fail.
 */
#include "tradetest.h"
#include "data/formats.h"
#include "platform/settings/userstore.h"
#include "platform/widgets/notesmemo.h"
#include "trade/quotespage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// Fixed clock handed to setNow, so that quote dates, report dates and diary stamps can be compared
// exactly against 15/03/2026 09:30:05.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30, 5));

// The first three lines of the AddSpec list as the program reads it; specFilesRead and
// demonstration compare picked specification text against these.
const QStringList quoteSpec = {"Wash down all surfaces with sugar soap and rinse.",
                               "Fill cracks and nail holes, sand smooth.",
                               "Treat mould with mould killer before painting."};

// Splits on '\n' only, so a memo ending in a newline yields an empty final element; the line
// counts checked on Notes rely on that.
QStringList lines(const QString &memo)
{
    return memo.split(QLatin1Char('\n'));
}

// A store whose reads or writes fail, as a locked registry key would.
class FailingStore : public UserStore
{
public:
    // reads and writes choose, separately, whether each operation reaches the real store or fails,
    // so one test can fail saving while loading still works, or the other way round.
    FailingStore(const QString &file, bool reads, bool writes)
        : UserStore(file), m_reads(reads), m_writes(writes)
    {}
    // A refused read leaves *value untouched and reports the failure only through the error string
    // and the false return.
    bool read(const QString &name, QString *value) override
    {
        if (m_reads)
            return UserStore::read(name, value);
        setErrorString(QStringLiteral("the store cannot be read"));
        return false;
    }
    // A refused write stores nothing, so the file on disk keeps whatever it held before.
    bool write(const QString &name, const QString &value) override
    {
        if (m_writes)
            return UserStore::write(name, value);
        setErrorString(QStringLiteral("the store cannot be written"));
        return false;
    }

private:
    // True lets read pass through to UserStore.
    bool m_reads;
    // True lets write pass through to UserStore.
    bool m_writes;
};

} // namespace

// The Quotes page: the price worked out from the inputs and the Paint page's slots, the
// Quote button, the saved quote, the printouts and the demonstration.
class TestQuotesPage : public QObject
{
    Q_OBJECT

private slots:
    void memos();
    void quoteExample_data();
    void quoteExample();
    void emptyClientList();
    void shortenedValuesTold();
    void enteringThePage();
    void specFilesRead();
    void saveAndLoad();
    void autoLastAsSaved();
    void savedQuoteFailures();
    void sendToDiary();
    void printouts();
    void demonstration();
    void demonstrationDeclined();
    void quoteTypedInGridNumbered();
};

// Checks the two memos bound to the Quotes dataset: the generated pricing notes must not change
// from typing or double-clicking, while the specification shows the stored Spec.
void TestQuotesPage::memos()
{
    Fixture f;
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Quotes");
    auto *notes = f.mainForm()->findChild<NotesMemo *>("QuoteNote");
    auto *specs = f.mainForm()->findChild<NotesMemo *>("QuoteSpecs");
    QVERIFY(notes && specs);
    QCOMPARE(notes->fieldName(), QStringLiteral("Notes"));
    QCOMPARE(specs->fieldName(), QStringLiteral("Spec"));
    // typing into the pricing notes changes nothing
    p.ds().last();
    const QString typedOver = p.ds().text("Notes");
    notes->setFocus();
    // Typing and then backspacing would leave a writable memo's text unchanged as well, so
    // isReadOnly is checked separately on the next lines.
    QTest::keyClicks(notes, "abc");
    QTest::keyClick(notes, Qt::Key_Backspace);
    QCOMPARE(p.ds().text("Notes"), typedOver);
    QVERIFY(notes->isReadOnly());
    QCOMPARE(specs->backgroundColor(), p.page->settingColor("Grad3Str"));
    QCOMPARE(specs->toPlainText(), p.ds().text("Spec"));
    // the generated pricing notes take no time stamp
    const QString before = p.ds().text("Notes");
    // A double-click adds a time stamp in other memos; here neither the text nor the dataset state
    // may change, so the dataset stays in Browse.
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    QCOMPARE(p.ds().text("Notes"), before);
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
}

// In every row the figures chain together. Ptot is 275 per paint (250 plus 25 GST). JobCost is
// Ptot plus the 440 labour, SubTot adds the 10% overhead, and the quote is the subtotal times 1.2,
// rounded. For example, 715 × 1.1 = 786.5 and 786.5 × 1.2 = 943.8, shown as $944.
void TestQuotesPage::quoteExample_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("paints");
    // The order in which quoteExample reads the boxes; it has to match the order of the shown
    // strings in each row.
    QTest::addColumn<QStringList>("shown"); // Ptot, Ltot, JobCost, SubTot, Quotation, Profit
    QTest::addColumn<double>("subTotal");
    QTest::addColumn<double>("quote");
    QTest::addColumn<double>("profit");
    QTest::addColumn<bool>("warned");
    // Empty change means the example inputs are used untouched; paints is how many of D01 to D04
    // are picked.
    QTest::newRow("example") << "" << 1
                             << QStringList{"$275.00", "$440", "$715", "$787", "$944", "157"}
                             << 786.5 << 944.0 << 157.0 << true;
    // Clearing OHMargin sets SubTot equal to JobCost: 715, and 715 × 1.2 = 858, giving a profit of
    // 143.
    QTest::newRow("no overhead") << "OHMargin" << 1
                                 << QStringList{"$275.00", "$440", "$715", "$715", "$858", "143"}
                                 << 715.0 << 858.0 << 143.0 << true;
    // the profit box keeps what it showed; nothing is stored for it
    QTest::newRow("no profit") << "PMargin" << 1
                               << QStringList{"$275.00", "$440", "$715", "$787", "$787", "157"}
                               << 786.5 << 787.0 << 0.0 << true;
    // A named sundry costed at 0 must leave every total as in the plain example.
    QTest::newRow("sundry 0") << "SundryExp1" << 1
                              << QStringList{"$275.00", "$440", "$715", "$787", "$944", "157"}
                              << 786.5 << 944.0 << 157.0 << true;
    // 2 × 275 = 550 for paint, plus 440 gives 990, × 1.1 = 1089, × 1.2 = 1306.8 → 1307, and the
    // profit is 1307 − 1089 = 218.
    QTest::newRow("two paints") << "" << 2
                                << QStringList{"$550.00", "$440", "$990", "$1,089", "$1,307",
                                               "218"}
                                << 1089.0 << 1307.0 << 218.0 << true;
    // Only this row, where all four slots are filled, expects no warning about unavailable paint
    // information.
    QTest::newRow("four paints") << "" << 4
                                 << QStringList{"$1,100.00", "$440", "$1,540", "$1,694",
                                                "$2,033", "339"}
                                 << 1694.0 << 2033.0 << 339.0 << false;
}

// Builds a quote from the row's inputs, presses Quote, then checks the stored record field by
// field and the boxes left behind for the next quote.
void TestQuotesPage::quoteExample()
{
    QFETCH(QString, change);
    QFETCH(int, paints);
    QFETCH(QStringList, shown);
    QFETCH(double, subTotal);
    QFETCH(double, quote);
    QFETCH(double, profit);
    QFETCH(bool, warned);
    Fixture f;
    f.setNow(now);
    // PFlagStr is the GST rate used for pricing; 10 gives the 25 GST on 250 of paint and 40 GST on
    // 400 of labour.
    f.writeUserValue("PFlagStr", "10");
    f.start();
    // Takes the first paints codes in order, so slot 1 is always D01.
    const QStringList codes = QStringList{"D01", "D02", "D03", "D04"}.mid(0, paints);
    pickPaints(f, codes);
    typeExampleInputs(f, paints);
    // A sundry cost is typed under a sundry name first, so that the zero cost is stored next to a
    // named expense.
    if (change == QLatin1String("SundryExp1")) {
        type(f, "Sundry1", "Masking tape");
        type(f, "SundryExp1", "0");
    } else if (!change.isEmpty()) {
        // Clears the single input named by the row.
        type(f, change, QString());
    }
    type(f, "Spec", "Two coats.");
    // The boxes are compared as displayed strings, so their rounding and money formatting are
    // checked as well as their values.
    QCOMPARE(QStringList({box(f, "Ptot"), box(f, "Ltot"), box(f, "JobCost"), box(f, "SubTot"),
                          box(f, "Quotation"), box(f, "Profit")}),
             shown);

    PageUnderTest p(f, "Quotes");
    // The client is read before pressing Quote because the new quote copies Surname and JobAddress
    // from the current Names record.
    Table::Dataset *names = f.form()->session().dataset("Names");
    const QString surname = names->text("Surname");
    const QString address = names->text("JobAddress");
    // Records the count before the click; the new quote is expected to be numbered one above it.
    const int quotes = p.ds().recordCount();
    click(f, "QuoteBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Warning),
             warned ? QStringList{"Some Paint information was unavailable !"} : QStringList());
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error), QStringList());

    // the new quote alone shows, the only tagged one
    QCOMPARE(p.page->fieldChooser()->currentText(), QStringLiteral("Tag"));
    QCOMPARE(p.ds().rowCount(), 1);
    QCOMPARE(storedValues(f, "Quote", "Tag").count("y"), 1);
    QCOMPARE(storedValues(f, "Quote", "Tag").size(), quotes + 1);
    Table::Dataset &ds = p.ds();
    QCOMPARE(ds.number("QuoteNo"), double(quotes + 1));
    QCOMPARE(ds.date("Date"), now.date());
    QCOMPARE(ds.text("Surname"), surname);
    QCOMPARE(ds.text("JobAddress"), address);
    QCOMPARE(ds.text("Pcode1"), QStringLiteral("D01"));
    QCOMPARE(ds.number("QP1"), 20.0);
    QCOMPARE(ds.number("Pcost1"), 250.0);
    QCOMPARE(ds.number("Pgst1"), 25.0);
    // Slots left unpicked stay null, not zero.
    QCOMPARE(ds.isNull("Pcost4"), paints < 4);
    QCOMPARE(ds.number("PaintCost"), 275.0 * paints);
    QCOMPARE(ds.number("LabHrs"), 10.0);
    QCOMPARE(ds.number("LabRate"), 40.0);
    QCOMPARE(ds.text("LabMargin"), QStringLiteral("10"));
    QCOMPARE(ds.number("LabTot"), 440.0);
    // 25 GST for each paint plus 40 GST on labour, which is the 10% of the 400 labour cost.
    QCOMPARE(ds.number("GstPaid"), 25.0 * paints + 40);
    QCOMPARE(ds.number("InputCost"), 275.0 * paints + 440);
    QCOMPARE(ds.number("SubTotal"), subTotal);
    QCOMPARE(ds.number("Quote"), quote);
    QCOMPARE(ds.number("Profit"), profit);
    QCOMPARE(ds.text("Spec"), QStringLiteral("Two coats."));
    QCOMPARE(ds.text("OHMargin"), change == "OHMargin" ? QString() : QStringLiteral("10"));
    if (change == QLatin1String("SundryExp1")) {
        QCOMPARE(ds.text("SundryExp1"), QStringLiteral("Masking tape"));
        QCOMPARE(ds.number("SundryCost1"), 0.0);
    }
    const QStringList notes = lines(ds.text("Notes"));
    QCOMPARE(notes.size(), 11);
    if (paints == 1) {
        QCOMPARE(notes.at(1), QStringLiteral("Paint Actual Cost (Excluding GST) = $250.00"));
        QCOMPARE(notes.at(4), QStringLiteral("Labour Actual Cost (Excluding GST) = $400.00"));
    }
    // formatMoney is used here because with two or four paints the amount is 90 or 140.
    QCOMPARE(notes.at(10), QStringLiteral("GST Expended = ") + formatMoney(25.0 * paints + 40));

    // ready for the next quote: the specification and the sundries emptied, the rest kept
    QCOMPARE(box(f, "Spec"), QString());
    QCOMPARE(box(f, "Sundry1"), QString());
    QCOMPARE(box(f, "SundryExp1"), QString());
    QCOMPARE(box(f, "FirstC"), QStringLiteral("20"));
    QCOMPARE(box(f, "LabourRate"), QStringLiteral("40"));
}

// Starting from empty tables, the first quote is numbered 1, it carries no client, and the paint's
// Maker is copied into the quote from the Paint record.
void TestQuotesPage::emptyClientList()
{
    Fixture f(Fixture::EmptyTables);
    f.writeUserValue("PFlagStr", "10");
    f.start();
    PageUnderTest paint(f, "Paint");
    // The paint record is added and posted by hand because EmptyTables leaves nothing to pick.
    paint.ds().append();
    paint.ds().setValue("Code", "P1");
    paint.ds().setValue("Maker", "Dulux");
    paint.ds().post();
    pickPaints(f, {"P1"});
    typeExampleInputs(f, 1);
    click(f, "QuoteBtn");
    PageUnderTest p(f, "Quotes");
    QCOMPARE(storedValues(f, "Quote", "QuoteNo"), QStringList({"1"}));
    QCOMPARE(p.ds().text("Surname"), QString());
    QCOMPARE(p.ds().number("Quote"), 944.0);
    QCOMPARE(p.ds().text("Maker1"), QStringLiteral("Dulux"));
}

// Values too long for their Quote fields are cut and listed in one information dialog, one line
// each. Surname keeps 25 characters, Hstate 4 and Pcode1 4.
void TestQuotesPage::shortenedValuesTold()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "10");
    f.start();
    PageUnderTest paint(f, "Paint");
    // Renames the D01 paint so that its code no longer fits the 4-character Pcode1 field.
    setRecord(paint.ds(), "Code", "D01", {{"Code", "DULUXWW01"}});
    Table::Dataset *names = f.form()->session().dataset("Names");
    names->edit();
    names->setValue("Hstate", "Queensland");
    names->setValue("Surname", "Featherstonehaugh-Cholmondeley");
    names->post();
    pickPaints(f, {"DULUXWW01"});
    typeExampleInputs(f, 1);
    click(f, "QuoteBtn");
    // The lines are joined with \r\n, and two of them separate the heading from the list.
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Information),
             QStringList({"These values are longer than their fields hold and were "
                          "shortened:\r\n\r\n"
                          "Surname:  \"Featherstonehaugh-Cholmondeley\"  is kept as  "
                          "\"Featherstonehaugh-Cholmon\"\r\n"
                          "Hstate:  \"Queensland\"  is kept as  \"Quee\"\r\n"
                          "Pcode1:  \"DULUXWW01\"  is kept as  \"DULU\""}));
    PageUnderTest p(f, "Quotes");
    QCOMPARE(p.ds().text("Pcode1"), QStringLiteral("DULU"));
    QCOMPARE(p.ds().text("Hstate"), QStringLiteral("Quee"));
}

// Checks that the stored quote defaults are read at start, what happens on re-entering the page,
// repricing on every edit, and how a non-number pasted into the hours is handled.
void TestQuotesPage::enteringThePage()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "12");
    f.writeUserValue("Lrate", "55");
    f.writeUserValue("OHmarg", "15");
    f.writeUserValue("Pmarg", "25");
    // Stored but never placed in LabourHours at start, so that box stays empty.
    f.writeUserValue("Lhrs", "99"); // not read at start
    f.start();
    // the quote defaults read at start
    QCOMPARE(box(f, "LabourRate"), QStringLiteral("55"));
    QCOMPARE(box(f, "OHMargin"), QStringLiteral("15"));
    QCOMPARE(box(f, "PMargin"), QStringLiteral("25"));
    QCOMPARE(box(f, "LabourHours"), QString());
    PageUnderTest p(f, "Quotes");
    // Moves off the last record so that the later check shows re-entering the page goes back to
    // the last quote.
    p.ds().first();
    f.form()->goToPage(Page::Diary);
    f.form()->goToPage(Page::Quotes);
    // Lets the events queued by the page switch run before the boxes are read.
    QTest::qWait(10);
    // the labour GST follows the GST rate; the last quote is current
    QCOMPARE(box(f, "LabourMargin"), QStringLiteral("12"));
    QCOMPARE(p.ds().row(), p.ds().rowCount() - 1);
    QVERIFY(f.dialogs().shown().isEmpty());
    // every user change prices the quote again
    type(f, "LabourHours", "10");
    // 10 hours × 55 = 550, plus 12% GST = 616.
    QCOMPARE(box(f, "Ltot"), QStringLiteral("$616"));
    QCOMPARE(box(f, "Quotation"), QStringLiteral("$886"));
    // a text pasted over the hours that is no number: told, and the price stays
    QApplication::clipboard()->setText(QStringLiteral("ten"));
    QLineEdit *hours = edit(f, "LabourHours");
    QTest::keyClick(hours, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(hours, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList({"'ten' is not a valid floating point value"}));
    QCOMPARE(box(f, "Ltot"), QStringLiteral("$616"));
}

// The AddSpec and sundry lists are loaded from text files in Letters when the program starts; a
// removed file gives an empty list and no dialog.
void TestQuotesPage::specFilesRead()
{
    Fixture f;
    // the lists are read as the program starts; a missing list is an empty one
    QFile::remove(f.programFolder() + "Letters/SundrySpec.Txt");
    f.start();
    QComboBox *addSpec = combo(f, "AddSpec");
    // The AddSpec count of 12 comes from the spec file in the fixture's program folder.
    QCOMPARE(addSpec->count(), 12);
    QCOMPARE(addSpec->itemText(0), quoteSpec.at(0));
    QCOMPARE(addSpec->placeholderText(),
             QStringLiteral("Pick notes to place directly below ready for new quote."));
    QCOMPARE(combo(f, "Sundry1")->count(), 0);
    QVERIFY(f.dialogs().shown().isEmpty());
    // a line picked goes below the specification, which stays free to edit
    PageUnderTest p(f, "Quotes");
    auto *spec = f.mainForm()->findChild<QPlainTextEdit *>("Spec");
    QTest::keyClicks(spec, "Front fence.");
    // setCurrentIndex alone does not emit QComboBox::activated, so the signal is emitted by hand
    // to act as a user's pick.
    addSpec->setCurrentIndex(1);
    emit addSpec->activated(1);
    addSpec->setCurrentIndex(2);
    emit addSpec->activated(2);
    // Each picked line is added on its own line below the typed text, in the order picked.
    QCOMPARE(spec->toPlainText(), "Front fence.\n" + quoteSpec.at(1) + "\n" + quoteSpec.at(2));
    // After a pick the combo goes back to no selection, so its placeholder shows again.
    QCOMPARE(addSpec->currentIndex(), -1);

    // A second fixture keeps its SundrySpec.Txt, so the sundry combos are filled.
    Fixture g;
    g.start();
    QCOMPARE(combo(g, "Sundry2")->itemText(0), QStringLiteral("Drop sheets & plastic"));
    QCOMPARE(combo(g, "Sundry1")->count(), 10);
}

// Save Quote writes the input boxes to the user store and the specification to TempSpec.Txt. Load
// Quote and Auto Last restore them and reprice.
void TestQuotesPage::saveAndLoad()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "10");
    // Tags the first two Paint records; loading picks them into Pcode1 and Pcode2.
    writeTags(f, "Paint", {"y", "y"});
    f.start();
    f.form()->goToPage(Page::Quotes);
    QTest::qWait(10);
    const QStringList boxes = {"FirstC",  "SecondC",   "ThirdC",   "FourthC",    "LabourHours",
                               "LabourRate", "LabourMargin", "OHMargin", "PMargin", "Sundry1",
                               "Sundry2", "SundryExp1", "SundryExp2"};
    const QStringList values = {"40", "10", "", "", "24", "45", "10", "15", "20",
                                "Scaffold hire", "Ladder hire", "250", "60"};
    for (int i = 0; i < boxes.size(); ++i)
        type(f, boxes.at(i), values.at(i));
    auto *spec = f.mainForm()->findChild<QPlainTextEdit *>("Spec");
    spec->setPlainText("Line one\nLine two");
    click(f, "SaveQuoteBtn");
    QVERIFY(f.dialogs().shown().isEmpty());
    // The fixture's user store is an INI file in the program folder, so its keys can be read
    // directly. Box names map to shorter keys such as C1, Sun1 and SunE2.
    QSettings stored(f.programFolder() + "user.conf", QSettings::IniFormat);
    QCOMPARE(stored.value("C1").toString(), QStringLiteral("40"));
    QCOMPARE(stored.value("Sun1").toString(), QStringLiteral("Scaffold hire"));
    QCOMPARE(stored.value("SunE2").toString(), QStringLiteral("60"));
    QFile temp(f.programFolder() + "Letters/TempSpec.Txt");
    QVERIFY(temp.open(QIODevice::ReadOnly));
    // The specification is written with \r\n after every line, the last one included.
    QCOMPARE(temp.readAll(), QByteArray("Line one\r\nLine two\r\n"));
    temp.close();

    for (const QString &b : boxes)
        type(f, b, QString());
    spec->clear();
    // Load is started from another page to show that it goes through the Paint page and ends back
    // on Quotes.
    f.form()->goToPage(Page::Diary);
    click(f, "LoadQuoteBtn");
    // the tagged paints picked on the Paint page, which opens this page again
    QCOMPARE(currentPage(f), Page::Quotes);
    QCOMPARE(box(f, "Pcode1"), QStringLiteral("B01"));
    QCOMPARE(box(f, "Pcode2"), QStringLiteral("B02"));
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(box(f, boxes.at(i)), values.at(i));
    QCOMPARE(spec->toPlainText(), QStringLiteral("Line one\nLine two"));
    // priced from the paints and the loaded inputs
    QCOMPARE(box(f, "Ptot"), QStringLiteral("$800.80"));
    // 24 hours × 45 = 1080, plus the 10% LabourMargin = 1188.
    QCOMPARE(box(f, "Ltot"), QStringLiteral("$1,188"));

    // Auto Last on the Paint page does the same and says so
    for (const QString &b : boxes)
        type(f, b, QString());
    f.form()->goToPage(Page::Paint);
    click(f, "AutoQuoteBtn");
    QCOMPARE(currentPage(f), Page::Quotes);
    QCOMPARE(box(f, "LabourHours"), QStringLiteral("24"));
    // The numbering in this text repeats "2." and is compared exactly as the program shows it.
    QCOMPARE(f.dialogs().shown(),
             QStringList({"Last SAVED Quote Automatically Prepared.\r\n\r\n1.  Select Client "
                          "from Client Grid.\r\n\r\n2.  Check Paint Quantities, Labour "
                          "etc.\r\n\r\n2.  Click Quote Button to save this Quote."}));
}

// Auto Last with stored values and a spec file written before start, then an edit in the litres
// box and a quote, with every figure traced. A single litre of the paint is 16.80 + 1.68 GST.
void TestQuotesPage::autoLastAsSaved()
{
    Fixture f;
    f.setNow(now);
    f.writeUserValue("PFlagStr", "10");
    // a saved quote whose labour carries no GST
    const QList<QPair<const char *, const char *>> saved = {
        {"Lhrs", "24"}, {"Lrate", "45"}, {"Lmarg", "0"}, {"OHmarg", "10"}, {"Pmarg", "20"}};
    // Each pair becomes a user value before start, as a saved quote would leave them.
    for (const auto &[name, value] : saved)
        f.writeUserValue(name, value);
    QFile spec(f.programFolder() + "Letters/TempSpec.Txt");
    QVERIFY(spec.open(QIODevice::WriteOnly));
    spec.write("Two coats.\r\n");
    spec.close();
    f.start();
    f.form()->goToPage(Page::Paint);
    click(f, "AutoQuoteBtn");
    QTest::qWait(10);
    QCOMPARE(currentPage(f), Page::Quotes);
    // The stored Lmarg of 0 wins over the GST rate here, so 24 × 45 = 1080 carries no GST.
    QCOMPARE(box(f, "LabourMargin"), QStringLiteral("0"));
    QCOMPARE(box(f, "Ltot"), QStringLiteral("$1,080"));

    // litres typed stay as typed: 6 litres of the first tagged paint's 10 litre can at
    // $168.00 and $16.80 GST, not the list's 60
    type(f, "FirstC", "6");
    QCOMPARE(box(f, "FirstC"), QStringLiteral("6"));
    QCOMPARE(box(f, "Pcode1"), QStringLiteral("D02"));
    // 6 × (16.80 + 1.68) = 6 × 18.48 = 110.88.
    QCOMPARE(box(f, "Ptot"), QStringLiteral("$110.88"));
    type(f, "PMargin", "5");
    QCOMPARE(box(f, "PMargin"), QStringLiteral("5"));
    click(f, "QuoteBtn");
    PageUnderTest p(f, "Quotes");
    QCOMPARE(p.ds().number("QP1"), 6.0);
    QCOMPARE(p.ds().number("PaintCost"), 110.88);
    QCOMPARE(p.ds().text("LabMargin"), QStringLiteral("0"));
    QCOMPARE(p.ds().number("LabTot"), 1080.0);
    // 110.88 + 1080 = 1190.88. This is × 1.1 overhead = 1309.968, kept as 1309.97, and × 1.05
    // profit = 1375.47, rounded to 1375.
    QCOMPARE(p.ds().number("InputCost"), 1190.88);
    QCOMPARE(p.ds().number("SubTotal"), 1309.97);
    QCOMPARE(p.ds().number("Quote"), 1375.0);
    // Only the paint GST counts, 6 × 1.68, because the labour margin is 0.
    QCOMPARE(p.ds().number("GstPaid"), 10.08);
}

// Each failure of the user store is told in its own error dialog, while the specification file is
// still handled. A missing spec file stops the load with the file's error.
void TestQuotesPage::savedQuoteFailures()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "10");
    f.start();
    f.form()->goToPage(Page::Quotes);
    type(f, "LabourHours", "12");
    f.mainForm()->findChild<QPlainTextEdit *>("Spec")->setPlainText("Kept");
    // a store that cannot be written: told, and the specification saved all the same
    FailingStore noWrites(f.programFolder() + "user.conf", true, false);
    // The store lives on this stack frame, so it must outlive the clicks that use it.
    installUserStore(&noWrites);
    click(f, "SaveQuoteBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList({"Registry Exception 05: Information Saving Failed."}));
    QVERIFY(QFile::exists(f.programFolder() + "Letters/TempSpec.Txt"));
    // Clears the recorded dialogs so the next comparison sees only the load's messages.
    f.dialogs().clearShown();
    // one that cannot be read: told, and the specification loaded all the same
    FailingStore noReads(f.programFolder() + "user.conf", false, true);
    installUserStore(&noReads);
    f.mainForm()->findChild<QPlainTextEdit *>("Spec")->clear();
    click(f, "LoadQuoteBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList({"Registry Exception 06: Information Loading Failed."}));
    // The spec file written by the failed save is still read, which brings back "Kept" after the
    // box was cleared.
    QCOMPARE(box(f, "Spec"), QStringLiteral("Kept"));
    f.dialogs().clearShown();
    // without a saved specification the loading stops with the file's error
    f.use();
    QFile::remove(f.programFolder() + "Letters/TempSpec.Txt");
    click(f, "LoadQuoteBtn");
    const QStringList errors = f.dialogs().shown(Dialogs::Kind::Error);
    QCOMPARE(errors.size(), 1);
    // Only the start of the message is fixed, because the rest names the file path.
    QVERIFY2(errors.first().startsWith("Cannot open file"), qPrintable(errors.first()));
    QCOMPARE(box(f, "Spec"), QStringLiteral("Kept"));
    f.close();
}

// Sending the last quote writes a stamped entry to the diary text and switches to the Diary page.
void TestQuotesPage::sendToDiary()
{
    Fixture f;
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Quotes");
    p.ds().last();
    const QString first = p.ds().text("FirstName") + ' ' + p.ds().text("Surname");
    const QString number = p.ds().text("QuoteNo");
    const QString quote = QString::number(p.ds().number("Quote"));
    const QString job = p.ds().text("JobAddress");
    click(f, "SendQuoteToDiaryBtn");
    QCOMPARE(currentPage(f), Page::Diary);
    const QString day = f.form()->session().diary().text("Day");
    // The stamp is the fixture's time followed by two spaces and the client's full name.
    QVERIFY2(day.contains("15/03/2026 09:30:05  " + first), qPrintable(day));
    QVERIFY(day.contains("  Quote Number: " + number + "  Amount Quoted: $" + quote + "\r\n"
                         "Job Address: " + job + "\r\n"));
}

// Prints both reports for a fresh one-paint quote and checks their form classes, titles and key
// texts, which the fixture records instead of printing.
void TestQuotesPage::printouts()
{
    Fixture f;
    f.setNow(now);
    f.writeUserValue("PFlagStr", "10");
    // QdayStr sets the number of days the quotation is said to be valid for.
    f.writeUserValue("QdayStr", "30");
    f.start();
    pickPaints(f, {"D01"});
    typeExampleInputs(f, 1);
    type(f, "Sundry1", "Scaffold hire");
    type(f, "SundryExp1", "0");
    click(f, "QuoteBtn");
    click(f, "QuoteRptBtn");
    click(f, "QDetBtn");
    const auto reports = f.reports();
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.at(0).formClass, QStringLiteral("TQuoteForm"));
    QCOMPARE(reports.at(0).title, QStringLiteral("Quote Report"));
    QCOMPARE(reports.at(0).pages.size(), 1);
    const QString quotation = reports.at(0).pages.first();
    // The whole page text is printed on a failure, to show what was there instead.
    for (const QString &t :
         {QStringLiteral("Quotation"), QStringLiteral("Dated  :  15/03/2026"),
          QStringLiteral("First Paint :- Dulux Product No. "),
          QStringLiteral("Materials  :- Scaffold hire"), QStringLiteral("Extent of Work :"),
          QStringLiteral("Total Quote :-"), QStringLiteral("$944"),
          QStringLiteral("This quotation is valid for a period of 30 days from the date of "
                         "printing."),
          QStringLiteral("This Quotation is Agreed, Accepted & Work Authorised by :-")})
        QVERIFY2(quotation.contains(t), qPrintable(t + "\n---\n" + quotation));
    // Only one paint was picked, so no second paint line is printed.
    QVERIFY(!quotation.contains("Second Paint"));

    QCOMPARE(reports.at(1).formClass, QStringLiteral("TQDetForm"));
    QCOMPARE(reports.at(1).title, QStringLiteral("Quote Detailed Report"));
    // The detailed report may run to several pages, so they are joined before searching.
    const QString detail = reports.at(1).pages.join('\n');
    for (const QString &t :
         {QStringLiteral("Quote No."), QStringLiteral("20L Dulux Wash&Wear Advanced Low Sheen"),
          QStringLiteral("250.00"), QStringLiteral("25.00"), QStringLiteral("$275"),
          QStringLiteral("Total Paint Cost"), QStringLiteral("$250"), QStringLiteral("$25"),
          QStringLiteral("Labour Total"), QStringLiteral("440.00"),
          QStringLiteral("Sub Total  ( Including Overheads )"), QStringLiteral("786.50"),
          QStringLiteral("Total Quote"), QStringLiteral("$944"), QStringLiteral("Notes"),
          QStringLiteral("Labour Actual Cost (Excluding GST) = $400.00"),
          QStringLiteral("Page 1")})
        QVERIFY2(detail.contains(t), qPrintable(t + "\n---\n" + detail));
}

// Accepts the Quoting demonstration from the menu and checks that its messages appear in order and
// that it ends by saving a real quote and printing both reports.
void TestQuotesPage::demonstration()
{
    Fixture f;
    f.setNow(now);
    f.writeUserValue("PFlagStr", "10");
    f.start();
    PageUnderTest p(f, "Quotes");
    const int quotes = storedValues(f, "Quote", "QuoteNo").size();
    QAction *demo = f.form()->menuAction("Quoting");
    QVERIFY(demo && demo->isEnabled());
    // Every following question is answered yes, so the demonstration runs through to the end.
    f.dialogs().answer(true);
    demo->trigger();
    const QStringList shown = f.dialogs().shown();
    QVERIFY(shown.first().startsWith("Do you wish to progress through a demo of how to make a "
                                     "quote?\r\n\r\nIf so, just hit the keyboard Enter Key"));
    const QStringList stages = {"BACKGROUND INFORMATION ON PREPARING A QUOTE :",
                                "NB  If changes in the databases have been made, then faults "
                                "may occur in this Demo.",
                                "Select your Client or insert a new client.",
                                "Stage 2  -  GO TO THE PAINT TAB.",
                                "The Tagged Paints are all automatically selected",
                                "Stage 3  -  THE QUOTE TAB.",
                                "Note that the costings are automatically determined as you "
                                "input data.",
                                "Now to add some Sundry Expenses and their costs.",
                                "Select any number of notes you wish to include",
                                "These specification notes will be included in your quote.",
                                "Modify Overheads, and Profit Margins until you are happy with "
                                "the quote.",
                                "Modify the Specification on the page bottom if required.",
                                "Preview / Print the Detailed Quote Report",
                                "In summary :-"};
    // Starts after the opening question, and since at only moves forward, each stage has to be
    // found after the one before it.
    int at = 1;
    for (const QString &stage : stages) {
        while (at < shown.size() && !shown.at(at).startsWith(stage))
            ++at;
        QVERIFY2(at < shown.size(), qPrintable(stage));
    }
    QCOMPARE(shown.last(), QStringLiteral("This Ends the Quote Demo."));
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).isEmpty());
    // a real quote through the real boxes
    QCOMPARE(storedValues(f, "Quote", "QuoteNo").size(), quotes + 1);
    // Unlike the Quote button path, the demonstration leaves the field chooser on All, with the
    // new quote current as the last row.
    QCOMPARE(p.page->fieldChooser()->currentText(), QStringLiteral("All"));
    QCOMPARE(p.ds().row(), p.ds().rowCount() - 1);
    Table::Dataset &ds = p.ds();
    QCOMPARE(ds.number("QuoteNo"), double(quotes + 1));
    QCOMPARE(QStringList({ds.text("QP1"), ds.text("QP2"), ds.text("QP3"), ds.text("QP4")}),
             QStringList({"100", "80", "20", "10"}));
    QCOMPARE(ds.number("LabHrs"), 50.0);
    QCOMPARE(ds.number("LabRate"), 40.0);
    QCOMPARE(ds.text("SundryExp1"), QStringLiteral("Masking tape"));
    QCOMPARE(ds.number("SundryCost1"), 15.0);
    QCOMPARE(ds.text("SundryExp2"), QStringLiteral("Fillers & sealants"));
    QCOMPARE(ds.number("SundryCost2"), 120.0);
    // The demo picks the second and third spec lines, joined by a single newline.
    QCOMPARE(ds.text("Spec"), quoteSpec.at(1) + "\n" + quoteSpec.at(2));
    QCOMPARE(ds.text("Surname"), f.form()->session().dataset("Names")->text("Surname"));
    QVERIFY(!ds.text("Pcode4").isEmpty());
    QStringList forms;
    for (const auto &r : f.reports())
        forms << r.formClass;
    QCOMPARE(forms, QStringList({"TQuoteForm", "TQDetForm"}));
}

// Declining the opening question shows nothing further, adds no quote and leaves the start page
// showing.
void TestQuotesPage::demonstrationDeclined()
{
    Fixture f;
    f.start();
    const QStringList before = storedValues(f, "Quote", "QuoteNo");
    f.dialogs().answer(false);
    f.form()->menuAction("Quoting")->trigger();
    QCOMPARE(f.dialogs().shown().size(), 1);
    QCOMPARE(storedValues(f, "Quote", "QuoteNo"), before);
    QCOMPARE(currentPage(f), Page::Diary);
}

// A quote added by typing in the grid still gets the next quote number once it is posted.
void TestQuotesPage::quoteTypedInGridNumbered()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Quotes");
    // The count stands in for the highest number, so the new quote is expected to get rowCount +
    // 1.
    const int highest = p.ds().rowCount();
    // Column 5 is the Surname column.
    p.grid()->setCurrentCell(p.ds().rowCount() - 1, 5); // Surname
    QWidget *cell = p.grid()->cellEditor();
    cell->setFocus();
    // Insert adds a new row, and moving up with Key_Up then posts it, which is what reaches the
    // stored table.
    QTest::keyClick(cell, Qt::Key_Insert);
    QTest::keyClicks(cell, "Newman");
    QTest::keyClick(cell, Qt::Key_Up);
    QVERIFY(storedValues(f, "Quote", "Surname").contains("Newman"));
    QVERIFY(storedValues(f, "Quote", "QuoteNo").contains(QString::number(highest + 1)));
}

BRELVAN_TEST_MAIN(TestQuotesPage)
#include "tst_quotespage.moc"
