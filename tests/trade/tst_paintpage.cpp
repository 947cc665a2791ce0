/*
 * Qt Test cases for the Paint price list page cover the selection and sorting of its All button
 * and field chooser. They also cover GST splitting, adding and recalculating at the rate in PFlag,
 * and copying paints into the four quote slots. Each case starts a Fixture, wraps the page in
 * PageUnderTest, changes paints through the page's dataset with setPaint, and presses buttons
 * found by object name. Results are read back from the dataset with paintValue, or from the
 * database with storedValues, which shows what another copy of the program would read.
 */
#include "../recordpagetest.h"
#include "platform/widgets/shapebutton.h"
#include "shell/tmainform.h"
#include "testing/fixture.h"
#include "trade/paintpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

using namespace Brelvan;
using Brelvan::Testing::Fixture;
using Brelvan::Testing::PageUnderTest;
using Brelvan::Testing::storedValues;
using Brelvan::Testing::writeTags;

namespace {

// Fails with the button's name when it is missing or disabled rather than clicking nothing;
// QVERIFY2 returns from this helper only, so the calling test goes on.
void click(const Fixture &f, const char *name)
{
    auto *b = f.mainForm()->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(b, name);
    QVERIFY2(b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// A missing line edit yields the text <no name>, so a comparison fails naming the absent box
// instead of dereferencing null.
QString box(const Fixture &f, const QString &name)
{
    auto *e = f.mainForm()->findChild<QLineEdit *>(name);
    return e ? e->text() : QStringLiteral("<no %1>").arg(name);
}

// The paint of code, changed in the page's dataset as a user's typing would leave it.
void setPaint(PageUnderTest &p, const QString &code, const QVariantMap &values)
{
    // locate moves the cursor to the paint; edit, setValue and post then store the values as if
    // typed and saved, leaving the cursor on that paint.
    QVERIFY(p.ds().locate(QStringLiteral("Code"), code));
    p.ds().edit();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        p.ds().setValue(it.key(), it.value());
    p.ds().post();
}

QVariant paintValue(PageUnderTest &p, const QString &code, const QString &field)
{
    const int f = p.ds().fieldIndex(field);
    for (int r = 0; r < p.ds().rowCount(); ++r) {
        if (p.ds().valueAt(r, p.ds().fieldIndex(QStringLiteral("Code"))).toString() == code)
            return p.ds().valueAt(r, f);
    }
    return QStringLiteral("<none>");
}

// Codes in quote slots Pcode1 to Pcode4, in slot order, with empty text for an unfilled slot.
QStringList slotCodes(const Fixture &f)
{
    QStringList codes;
    for (int n = 1; n <= 4; ++n)
        codes << box(f, QStringLiteral("Pcode%1").arg(n));
    return codes;
}

// Renames a table through a second SQLite connection named other on the same data file, acting as
// another program.
void renameTable(const Fixture &f, const char *from, const char *to)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("other"));
        db.setDatabaseName(QDir(f.dataFolder()).filePath(
            QLatin1String(Table::Database::FileName)));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"")
                           .arg(QLatin1String(from), QLatin1String(to))));
        db.close();
    }
    // The inner block ends the QSqlDatabase and QSqlQuery objects first, as Qt requires before a
    // connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// The page shown is the main form's tab index cast to Page, so Page values follow the tab order.
Page currentPage(const Fixture &f)
{
    return Page(f.form()->pages()->currentIndex());
}

} // namespace

// What the Paint price list does beyond the shared record page.
class TestPaintPage : public QObject
{
    Q_OBJECT

private slots:
    void selectionFlipsAll();
    void everyChooserItemSelects();
    void failedSelectionLeavesGridEmpty();
    void splitThenCalculator();
    void addAndMissingCost();
    void rateThatIsNoWholeNumber();
    void autoPicksFirstFourTagged_data();
    void autoPicksFirstFourTagged();
    void manualFillsOneSlot();
    void emptyRateToldOnEntering();
    void priceListPrintout();
};

// The All button opens highlighted from Grad2Str to Grad1Str; a click leaves it plain, and each
// later selection flips it, whichever control ran it.
void TestPaintPage::selectionFlipsAll()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Paint");
    ShapeButton *all = p.page->allButton();
    // dressed in the highlight colours at the end of the show sequence
    QCOMPARE(all->startColor(), p.page->settingColor("Grad2Str"));
    QCOMPARE(all->endColor(), p.page->settingColor("Grad1Str"));
    QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(all->isPlain());
    // any selection flips it, the sort chooser's as well
    p.page->sortChooser()->setCurrentIndex(1);
    emit p.page->sortChooser()->activated(1);
    QCOMPARE(all->startColor(), p.page->settingColor("Grad2Str"));
    // sql() holds the select and the order clause as separate entries; entry 1 is the ORDER by
    // part.
    QCOMPARE(p.ds().sql().value(1), QStringLiteral("ORDER by ProdNo"));
    // an entry written with semicolons orders by the same fields
    p.page->sortChooser()->setCurrentIndex(2);
    emit p.page->sortChooser()->activated(2);
    // Sort item 2 reads Code,Maker,Type and orders by those three fields.
    QCOMPARE(p.page->sortChooser()->currentText(), QStringLiteral("Code,Maker,Type"));
    QCOMPARE(p.ds().sql().value(1), QStringLiteral("ORDER by Code,Maker,Type"));
    QVERIFY(all->isPlain());
}

// On each of Paint, Quotes and Jobs, every chooser item from index 2 on must be enabled and must
// filter with a LIKE on the first three characters of the last record's value.
void TestPaintPage::everyChooserItemSelects()
{
    Fixture f;
    f.start();
    for (const char *page : {"Paint", "Quotes", "Jobs"}) {
        PageUnderTest p(f, page);
        QComboBox *sel = p.page->fieldChooser();
        auto *model = qobject_cast<QStandardItemModel *>(sel->model());
        for (int i = 2; i < sel->count(); ++i) {
            const QString field = sel->itemText(i);
            QVERIFY2(model->item(i)->isEnabled(), qPrintable(p.spec.page + ": " + field));
            // a value of the field's last record, looked for
            const QString value = p.ds().text(field);
            // A field empty on the last record gives nothing to search for and is skipped.
            if (value.isEmpty())
                continue;
            p.page->setChooserItem(i);
            p.page->filterEdit()->setText(value.left(3));
            emit sel->activated(i);
            QCOMPARE(p.ds().sql().value(0), QStringLiteral("SELECT * FROM ") + p.spec.table
                                                + " WHERE " + field + " LIKE \"%"
                                                + value.left(3) + "%\"");
            // The filtered rows must exist and each contain the searched text, and the All caption
            // is red while a filter is on.
            QVERIFY2(p.ds().rowCount() > 0, qPrintable(p.spec.page + ": " + field));
            for (const QString &shown : p.shownValues(field))
                QVERIFY(shown.contains(value.left(3)));
            QCOMPARE(p.page->allButton()->captionColor(), QColor(0xFF, 0, 0));
            // showAll then last restore the full list on its last row, so the next field takes its
            // value from the same record.
            p.page->showAll();
            p.ds().last();
        }
    }
}

// A selection whose query fails shows an error, closes the dataset and leaves the grid empty; the
// All button reopens it once the table is back.
void TestPaintPage::failedSelectionLeavesGridEmpty()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Paint");
    // another program takes the table away under the query
    renameTable(f, "Paint", "Gone");
    // Renaming the table under the open page makes the next query fail while the page itself is
    // unchanged.
    p.page->setChooserItem(QStringLiteral("Maker"));
    // On the Paint page, setting filter text runs the selection at once.
    p.page->filterEdit()->setText(QStringLiteral("Dulux"));
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList({"Ensure that you are entering a Number when required."}));
    QVERIFY(!p.ds().isOpen());
    QCOMPARE(p.grid()->model()->rowCount(), 0);
    // the next selection shows the paints again once the table is back
    renameTable(f, "Gone", "Paint");
    // The table is renamed back before All is pressed, so the full reselect must find every stored
    // paint.
    QTest::mouseClick(p.page->allButton(), Qt::LeftButton);
    QVERIFY(p.ds().isOpen());
    QCOMPARE(p.ds().rowCount(), storedValues(f, "Paint", "Code").size());
}

// Split takes GST out of each unflagged cost at the PFlag rate and flags the paint y; CalcPaint
// then totals cost and GST.
void TestPaintPage::splitThenCalculator()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "10");
    f.start();
    PageUnderTest p(f, "Paint");
    QCOMPARE(box(f, "PFlag"), QStringLiteral("10"));
    // D01 and D02 become unflagged with no GST, so Split treats them; D03 keeps what the fixture
    // stored.
    setPaint(p, "D01", {{"Cost", 55.0}, {"GST", QVariant()}, {"Flag", QVariant()}});
    setPaint(p, "D02", {{"Cost", 33.33}, {"GST", QVariant()}, {"Flag", QVariant()}});
    const double tot01 = paintValue(p, "D01", "TotCost").toDouble();

    click(f, "SplitPgstBtn");
    QVERIFY(f.dialogs().shown().isEmpty());
    // 55 at 10% splits into 50 and GST 5, that is 55 / 1.1; 33.33 gives 30.30 and 3.03.
    QCOMPARE(paintValue(p, "D01", "Cost").toDouble(), 50.0);
    QCOMPARE(paintValue(p, "D01", "GST").toDouble(), 5.0);
    QCOMPARE(paintValue(p, "D01", "Flag").toString(), QStringLiteral("y"));
    QCOMPARE(paintValue(p, "D01", "TotCost").toDouble(), tot01); // Split leaves it
    QCOMPARE(paintValue(p, "D02", "Cost").toDouble(), 30.30);
    QCOMPARE(paintValue(p, "D02", "GST").toDouble(), 3.03);
    // the flagged price list stays as it was: the demo's paints and the split ones
    click(f, "SplitPgstBtn");
    // A second Split passes over flagged paints, so D01 is not split again and D03 keeps its cost
    // 172; the cursor ends on row 0.
    QCOMPARE(paintValue(p, "D01", "Cost").toDouble(), 50.0);
    QCOMPARE(paintValue(p, "D01", "GST").toDouble(), 5.0);
    QCOMPARE(paintValue(p, "D03", "Cost").toDouble(), 172.0);
    QCOMPARE(p.ds().row(), 0);

    // CalcPaint sets TotCost to cost plus GST: 50 + 5 = 55, 30.30 + 3.03 = 33.33, and 172 plus 10%
    // gives 189.2 for D03.
    click(f, "CalcPaint");
    QCOMPARE(paintValue(p, "D01", "GST").toDouble(), 5.0);
    QCOMPARE(paintValue(p, "D01", "TotCost").toDouble(), 55.0);
    QCOMPARE(paintValue(p, "D02", "TotCost").toDouble(), 33.33);
    QCOMPARE(paintValue(p, "D03", "TotCost").toDouble(), 189.2);
    // stored so, as another copy reads them
    const QStringList codes = storedValues(f, "Paint", "Code");
    // storedValues reads the database, so D01's TotCost 55 was posted, not just held in the grid.
    QCOMPARE(storedValues(f, "Paint", "TotCost").at(codes.indexOf("D01")), QStringLiteral("55"));
    QVERIFY(f.dialogs().shown().isEmpty());
}

// Add puts GST on top of each unflagged cost and flags it, leaving Cost and TotCost; a paint with
// no cost is warned about and passed over.
void TestPaintPage::addAndMissingCost()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "10");
    f.start();
    PageUnderTest p(f, "Paint");
    setPaint(p, "D01", {{"Cost", 50.0}, {"GST", QVariant()}, {"Flag", QVariant()}});
    setPaint(p, "D02", {{"Cost", QVariant()}, {"Flag", QVariant()}});
    // D02 has a null cost and D03 a zero cost while flagged, the two warnings the walk gives.
    setPaint(p, "D03", {{"Cost", 0.0}, {"Flag", QStringLiteral("y")}});
    const double tot01 = paintValue(p, "D01", "TotCost").toDouble();
    click(f, "AddPgstBtn");
    // once for each paint without a cost, flagged or not; the walk goes on
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Warning),
             QStringList({"A Cost is Required", "A Cost is Required"}));
    // A cost of 50 at 10% gets GST 5, with Cost 50 unchanged.
    QCOMPARE(paintValue(p, "D01", "GST").toDouble(), 5.0);
    QCOMPARE(paintValue(p, "D01", "Cost").toDouble(), 50.0);
    QCOMPARE(paintValue(p, "D01", "TotCost").toDouble(), tot01);
    QCOMPARE(paintValue(p, "D01", "Flag").toString(), QStringLiteral("y"));
    // D02, warned about, keeps a null Flag.
    QVERIFY(!paintValue(p, "D02", "Flag").isValid());
    auto *add = f.mainForm()->findChild<ShapeButton *>("AddPgstBtn");
    // After the walk the Add caption is back to black.
    QCOMPARE(add->captionColor(), QColor(Qt::black));
}

// CalcPaint reads PFlag as an integer and fails on 12.5 before changing any total; Split reads it
// as a decimal, so 112.5 / 1.125 gives 100 and GST 12.5.
void TestPaintPage::rateThatIsNoWholeNumber()
{
    Fixture f;
    f.writeUserValue("PFlagStr", "12.5");
    f.start();
    PageUnderTest p(f, "Paint");
    setPaint(p, "D01", {{"Cost", 112.5}, {"Flag", QVariant()}});
    const QString before = paintValue(p, "D05", "TotCost").toString();
    // the calculator takes whole numbers only; Split takes the decimal rate
    click(f, "CalcPaint");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList({"'12.5' is not a valid integer value"}));
    QCOMPARE(paintValue(p, "D05", "TotCost").toString(), before);
    click(f, "SplitPgstBtn");
    QCOMPARE(paintValue(p, "D01", "Cost").toDouble(), 100.0);
    QCOMPARE(paintValue(p, "D01", "GST").toDouble(), 12.5);
    // a rate that is no number at all stops Split before it changes anything
    f.mainForm()->findChild<QLineEdit *>("PFlag")->setText("ten");
    // With the rate 'ten', Split fails to read it, so D02, unflagged, keeps its cost.
    setPaint(p, "D02", {{"Flag", QVariant()}});
    const double cost = paintValue(p, "D02", "Cost").toDouble();
    click(f, "SplitPgstBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error).last(),
             QStringLiteral("'ten' is not a valid floating point value"));
    QCOMPARE(paintValue(p, "D02", "Cost").toDouble(), cost);
}

// Auto mode fills the four quote slots from the tagged paints in order, repeating the last one
// when fewer than four are tagged.
void TestPaintPage::autoPicksFirstFourTagged_data()
{
    QTest::addColumn<int>("tagged");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("five tagged") << 5 << QStringList({"B01", "B02", "B03", "C01"});
    // past the last tagged paint the slots repeat it
    QTest::newRow("two tagged") << 2 << QStringList({"B01", "B02", "B02", "B02"});
}

void TestPaintPage::autoPicksFirstFourTagged()
{
    QFETCH(int, tagged);
    QFETCH(QStringList, codes);
    Fixture f;
    // writeTags tags the first n paints y before start, so the page opens with them stored.
    writeTags(f, "Paint", QStringList(tagged, QStringLiteral("y")));
    f.start();
    PageUnderTest p(f, "Paint");
    auto *toggle = f.mainForm()->findChild<QCheckBox *>("Ptoggle");
    QVERIFY(toggle->isChecked());
    QCOMPARE(toggle->text(), QStringLiteral("Auto"));
    p.page->setChooserItem(QStringLiteral("Code"));
    // With the chooser on Code, FirstBtn switches it to Tag, selects the tagged paints, fills the
    // slots and shows Quotes.
    click(f, "FirstBtn");
    QCOMPARE(p.page->fieldChooser()->currentText(), QStringLiteral("Tag"));
    QCOMPARE(p.ds().rowCount(), tagged);
    QCOMPARE(slotCodes(f), codes);
    QCOMPARE(currentPage(f), Page::Quotes);
    // every box of the slot, cost and GST with two decimals
    QCOMPARE(box(f, "Maker1"), QStringLiteral("British Paints"));
    QCOMPARE(box(f, "Paint1"), QStringLiteral("4 Seasons"));
    QCOMPARE(box(f, "Type1"), QStringLiteral("Exterior Low Sheen"));
    QCOMPARE(box(f, "Colour1"), QStringLiteral("Domino"));
    QCOMPARE(box(f, "Psize1"), QStringLiteral("10"));
    // Cost and GST show two decimals: 142 at 10% gives GST 14.20.
    QCOMPARE(box(f, "Pcost1"), QStringLiteral("142.00"));
    QCOMPARE(box(f, "Pgst1"), QStringLiteral("14.20"));
    QCOMPARE(box(f, "PN1"), paintValue(p, "B01", "ProdNo").toString());
    QCOMPARE(box(f, "GPC1"), paintValue(p, "B01", "GPCNo").toString());
    QCOMPARE(box(f, "PCost2"), QStringLiteral("64.00"));
    // GPC1 holds B01's GPC number while staying hidden.
    QVERIFY(f.mainForm()->findChild<QLineEdit *>("GPC1")->isHidden());
}

// Manual mode copies the paint under the cursor into the pressed button's slot only, stays on the
// Paint page and keeps the All selection.
void TestPaintPage::manualFillsOneSlot()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Paint");
    auto *toggle = f.mainForm()->findChild<QCheckBox *>("Ptoggle");
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral("Manual"));
    // Row 4 holds C02, which ThirdBtn puts in slot 3; the other slots stay empty.
    p.grid()->setCurrentCell(4, 1);
    click(f, "ThirdBtn");
    QCOMPARE(slotCodes(f), QStringList({"", "", "C02", ""}));
    QCOMPARE(p.ds().row(), 4);
    QCOMPARE(currentPage(f), Page::Paint);
    QCOMPARE(p.page->fieldChooser()->currentText(), QStringLiteral("All"));
    // the 1st fills its own slot only and shows no selection of its own
    p.grid()->setCurrentCell(6, 1);
    // Row 6 holds D01, which fills slot 1 and leaves slot 3's C02.
    click(f, "FirstBtn");
    QCOMPARE(slotCodes(f), QStringList({"D01", "", "C02", ""}));
    QCOMPARE(p.ds().row(), 6);
}

// The rate box must hold a value: entering the Paint page with it empty tells the user once, and a
// typed rate is kept for the next start.
void TestPaintPage::emptyRateToldOnEntering()
{
    const QString told = QStringLiteral(
        "The \"Percentage Rate to use for GST\"  Edit Box must contain a value.\r\n\r\neg.  For "
        "a (GST) Tax Rate of 10%,  10 should be entered into this Edit Box. ");
    Fixture f;
    f.start();
    PageUnderTest p(f, "Paint");
    // The wait lets work queued when the page is shown finish before dialogs are read.
    QTest::qWait(20);
    // a store that never held a rate starts at 10
    QCOMPARE(box(f, "PFlag"), QStringLiteral("10"));
    QVERIFY(f.dialogs().shown().isEmpty());
    QLineEdit *rate = f.mainForm()->findChild<QLineEdit *>("PFlag");
    QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rate, Qt::Key_Delete);
    // Leaving for Diary and coming back re-enters the page, which is when the empty rate is
    // checked.
    f.form()->goToPage(Page::Diary);
    f.form()->goToPage(Page::Paint);
    QTest::qWait(20);
    QCOMPARE(f.dialogs().shown(), QStringList({told}));
    // typed in, kept for the next start
    QTest::keyClicks(rate, "12");
    f.form()->goToPage(Page::Diary);
    f.form()->goToPage(Page::Paint);
    QTest::qWait(20);
    // After 12 is typed, re-entering adds no second message.
    QCOMPARE(f.dialogs().shown().size(), 1);
    f.close();
    // A second Fixture on the same program folder starts from what the first stored on close.
    Fixture again(Fixture::Demo, f.programFolder());
    again.start();
    QCOMPARE(box(again, "PFlag"), QStringLiteral("12"));
}

// With the Maker filter on Dulux, PaintBtn records one Paint Report of the filtered list: its
// headings, Dulux rows such as Weathershield with the total 189.00, and no Taubmans rows.
void TestPaintPage::priceListPrintout()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Paint");
    p.page->setChooserItem(QStringLiteral("Maker"));
    p.page->filterEdit()->setText(QStringLiteral("Dulux"));
    click(f, "PaintBtn");
    QCOMPARE(f.reports().size(), 1);
    const auto r = f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TPaintForm"));
    QCOMPARE(r.title, QStringLiteral("Paint Report"));
    const QString page = r.pages.join(QLatin1Char('\n'));
    for (const char *heading : {"Code", "Maker", "Paint", "Product No.", "GPC No", "Type",
                                "Colour", "Size", "Cost", "GST", "Total", "Total Records"})
        QVERIFY2(page.contains(QLatin1String(heading)), heading);
    QVERIFY(page.contains("Weathershield"));
    QVERIFY(!page.contains("Taubmans"));
    QVERIFY(page.contains("189.00"));
    QVERIFY(page.contains("Paint Report"));
}

BRELVAN_TEST_MAIN(TestPaintPage)
#include "tst_paintpage.moc"
