/*
 * Tests two record-repair windows. The Tools window (TFixerForm), offered only on the Clients,
 * Expenses and Income pages, tags records whose field contains a text and, once confirmed, changes
 * fields equal to it. Modify Records (TSelectionForm) replaces a found value in a chosen field of
 * a chosen table, remembers its find and replace text, stops on a value the field cannot take, and
 * can write a field list. setCategories writes known expense categories straight into the data
 * folder before the fixture starts, so counts can be checked with countCat after the window
 * closes.
 */
#include "testing/fixture.h"

#include "data/datasession.h"
#include "data/schema.h"
#include "platform/table/database.h"
#include "platform/widgets/shapebutton.h"
#include "shell/tmainform.h"
#include "tools/tselectionform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

// Gives the expenses known categories: 3 "Paint", 2 "Paint Sundries", 1 "paint", 2 empty,
// the rest "Other".
void setCategories(const Fixture &f)
{
    // Opens the tables directly, apart from the running form, so it can be used before start.
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    QSqlQuery q = db->exec("SELECT \"RecId\" FROM \"Expense\" ORDER BY \"RecId\"");
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    const QStringList cats = {"Paint", "Paint", "Paint", "Paint Sundries", "Paint Sundries",
                              "paint", "", ""};
    for (int i = 0; i < ids.size(); ++i) {
        // Past the eight listed categories every record gets "Other". With eight or more expenses
        // this gives 3 "Paint", 2 "Paint Sundries", 1 "paint" and 2 empty.
        const QString cat = i < cats.size() ? cats[i] : QStringLiteral("Other");
        db->exec("UPDATE \"Expense\" SET \"Cat\" = ? WHERE \"RecId\" = ?",
                 {cat.isEmpty() ? QVariant() : QVariant(cat), ids[i]});
    }
}

int countCat(const Fixture &f, const QVariant &cat)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    // An invalid QVariant counts NULLs, since Cat = ? never matches a NULL in SQL.
    QSqlQuery q = cat.isValid()
                      ? db->exec("SELECT COUNT(*) FROM \"Expense\" WHERE \"Cat\" = ?", {cat})
                      : db->exec("SELECT COUNT(*) FROM \"Expense\" WHERE \"Cat\" IS NULL");
    // -1 if the query returns no row.
    return q.next() ? q.value(0).toInt() : -1;
}

// Runs act on the modal window named name that command opens.
void inWindow(Fixture &f, const char *command, const char *name,
              const std::function<void(QWidget *)> &act)
{
    bool ran = false;
    // Same queued pattern as the colour tests: the timer fires inside the modal loop that trigger
    // starts.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String(name)) {
            QTest::qFail(qPrintable(QStringLiteral("%1 did not open").arg(name)), __FILE__,
                         __LINE__);
            if (w)
                w->close();
            return;
        }
        ran = true;
        act(w);
        // The window is closed if act left it open, so that trigger returns.
        if (w->isVisible())
            w->close();
    });
    f.form()->menuAction(command)->trigger();
    QVERIFY(ran);
}

void choose(QWidget *w, const char *combo, const QString &item)
{
    auto *c = w->findChild<QComboBox *>(combo);
    QVERIFY2(c, combo);
    const int i = c->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    c->setCurrentIndex(i);
    // Emitted by hand because setCurrentIndex does not send activated.
    emit c->activated(i);
}

void click(QWidget *w, const char *name)
{
    auto *b = w->findChild<QAbstractButton *>(name);
    QVERIFY2(b, name);
    b->click();
}

void type(QWidget *w, const char *edit, const QString &text)
{
    auto *e = w->findChild<QLineEdit *>(edit);
    QVERIFY2(e, edit);
    e->setText(text);
}

} // namespace

class TestRepairTools : public QObject
{
    Q_OBJECT

private slots:
    void toolsOnlyOnClientsExpensesIncome()
    {
        Fixture f;
        f.start();
        // On the starting page, Tools only shows a message and opens no window.
        f.form()->menuAction("Tools")->trigger();
        QCOMPARE(f.dialogs().shown(),
                 QStringList({"Only applies to Clients, Expenses and Income databases.  Go to "
                              "Clients, Expenses or Income Tab."}));
        f.form()->goToPage(Page::Income);
        inWindow(f, "Tools", "TFixerForm", [](QWidget *w) {
            QCOMPARE(w->findChild<QWidget *>("FlashHelp")->property("text").toString(),
                     QStringLiteral("Income  Management"));
            QCOMPARE(w->findChild<QLineEdit *>("EdTo")->text(), QStringLiteral("Income"));
            auto *fields = w->findChild<QComboBox *>("FieldSel");
            // No field is chosen when the window opens.
            QCOMPARE(fields->currentIndex(), -1);
            QStringList items;
            for (int i = 0; i < fields->count(); ++i)
                items << fields->itemText(i);
            QCOMPARE(items, QStringList({"Bus", "Cat", "Code", "Income", "Source", "PaidBy"}));
        });
    }

    void tagShowsContainingGoChangesEqual()
    {
        Fixture f;
        setCategories(f);
        f.start();
        f.form()->goToPage(Page::Expenses);
        Table::Dataset *ds = f.form()->session().dataset("Expend");
        // Answers yes to the "Are you sure" question that Go asks.
        f.dialogs().answer(true);
        inWindow(f, "Tools", "TFixerForm", [&](QWidget *w) {
            choose(w, "FieldSel", "Cat");
            type(w, "EdFrom", "Paint");
            type(w, "EdTo", "Paints");
            QCOMPARE(w->findChild<QTextEdit *>("Pending")->toPlainText(),
                     QStringLiteral("Ready to change the  Cat  field data\n( where it is   Paint "
                                    ")\n\nALL CURRENT RECORDS, will have the \n\nCat field data "
                                    "\n\nchanged from \tPaint\n\nTo \t\tPaints"));
            click(w, "TagBtn");
            // every record containing the text is tagged and shown; "paint" is not
            QCOMPARE(ds->rowCount(), 5);
            click(w, "GoBtn");
        });
        // Go changes only the 3 fields equal to "Paint", though 5 were tagged.
        QCOMPARE(countCat(f, "Paints"), 3);
        QCOMPARE(countCat(f, "Paint"), 0);
        QCOMPARE(countCat(f, "Paint Sundries"), 2);
        QCOMPARE(countCat(f, "paint"), 1);
        QVERIFY(f.dialogs().shown().last().endsWith("Are you sure you want to do this ?"));
    }

    void noToGoChangesNothing()
    {
        Fixture f;
        setCategories(f);
        f.start();
        f.form()->goToPage(Page::Expenses);
        Table::Dataset *ds = f.form()->session().dataset("Expend");
        // Answers no, so Go changes nothing and its caption turns red.
        f.dialogs().answer(false);
        inWindow(f, "Tools", "TFixerForm", [&](QWidget *w) {
            choose(w, "FieldSel", "Cat");
            type(w, "EdFrom", "Paint");
            type(w, "EdTo", "Paints");
            click(w, "GoBtn");
            QCOMPARE(w->findChild<ShapeButton *>("GoBtn")->captionColor(), QColor(Qt::red));
        });
        QCOMPARE(countCat(f, "Paint"), 3);
        QCOMPARE(countCat(f, "Paints"), 0);
        // left tagged and shown
        QCOMPARE(ds->rowCount(), 5);
        for (int r = 0; r < ds->rowCount(); ++r) {
            ds->moveTo(r);
            // Each shown record keeps the tag "y" after the refusal.
            QCOMPARE(ds->text("Tag"), QStringLiteral("y"));
        }
    }

    void pageFilteringBySameField()
    {
        Fixture f;
        setCategories(f);
        f.start();
        f.form()->goToPage(Page::Expenses);
        QWidget *tab = f.form()->tab(Page::Expenses);
        // The Expenses page is already filtered on Cat, the same field the tool is given.
        choose(tab, "ExpendSel", "Cat");
        type(tab, "ExpendFilter", "Paint");
        inWindow(f, "Tools", "TFixerForm", [&](QWidget *w) {
            choose(w, "FieldSel", "Cat");
            type(w, "EdFrom", "Paint");
            click(w, "TagBtn");
        });
        // The message comes twice in this run, and no field is changed.
        QCOMPARE(f.dialogs().shown(),
                 QStringList({"Filtering by same field", "Filtering by same field"}));
        QCOMPARE(countCat(f, "Paint"), 3);
    }

    void replaceEmptyFindChangesShownEmptyFields()
    {
        Fixture f;
        setCategories(f);
        f.start();
        inWindow(f, "Modify Records", "TSelectionForm", [](QWidget *w) {
            choose(w, "DBcombo", "Expenses");
            choose(w, "FieldCombo", "Cat");
            // An empty find matches the empty (NULL) fields: the 2 written by setCategories.
            type(w, "EdFind", "");
            type(w, "EdReplace", "Sundry");
            click(w, "GoBtn");
        });
        QCOMPARE(f.dialogs().shown(), QStringList({"2  Records Changed."}));
        QCOMPARE(countCat(f, QVariant()), 0);
        QCOMPARE(countCat(f, "Sundry"), 2);
        // The find and replace text are kept in the settings after Go.
        QCOMPARE(f.form()->settings().value("FindStr"), QString());
        QCOMPARE(f.form()->settings().value("ReplaceStr"), QStringLiteral("Sundry"));
    }

    void goWithoutFieldAndCancelChangeNothing()
    {
        Fixture f;
        setCategories(f);
        f.start();
        inWindow(f, "Modify Records", "TSelectionForm", [](QWidget *w) {
            choose(w, "DBcombo", "Expenses");
            QCOMPARE(w->findChild<QComboBox *>("FieldCombo")->currentIndex(), -1);
            type(w, "EdFind", "Paint");
            type(w, "EdReplace", "X");
            // Go without a field shows a message and leaves the window open.
            click(w, "GoBtn");
            QVERIFY(w->isVisible());
            choose(w, "FieldCombo", "Cat");
            click(w, "CancelBtn"); // a close other than Go is a cancel
        });
        QCOMPARE(f.dialogs().shown(), QStringList({"You Must Select A Field"}));
        QCOMPARE(countCat(f, "Paint"), 3);
        // Cancel stores no find text, even after a field was chosen.
        QCOMPARE(f.form()->settings().value("FindStr"), QString());
    }

    void aValueTheFieldCannotTakeStopsTheWalk()
    {
        Fixture f;
        f.start();
        // The find text is the current record's date, so at least one record matches.
        const QString first = f.form()->session().dataset("Expend")->text("Date");
        inWindow(f, "Modify Records", "TSelectionForm", [&](QWidget *w) {
            choose(w, "DBcombo", "Expenses");
            choose(w, "FieldCombo", "Date");
            type(w, "EdFind", first);
            type(w, "EdReplace", "not a date");
            click(w, "GoBtn");
        });
        // The replacement cannot be a date, so the walk stops on the error message.
        QCOMPARE(f.dialogs().shown(), QStringList({"Error - Check Help On Selection Form."}));
    }

    void fixItWritesTheFieldList()
    {
        Fixture f;
        f.start();
        inWindow(f, "Modify Records", "TSelectionForm", [](QWidget *w) {
            choose(w, "DBcombo", "Jobs");
            click(w, "FixItBtn");
        });
        // Fix It writes the Jobs field list into the program folder as _Jobs.Txt, one name per
        // line with CRLF endings.
        QFile list(f.programFolder() + "_Jobs.Txt");
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(list.readAll()).split("\r\n");
        QCOMPARE(lines.first(), QStringLiteral("QuoteNo"));
        QVERIFY(lines.contains("Wzip"));
    }
};

// Uses the project's test main, since these tests need the main form.
BRELVAN_TEST_MAIN(TestRepairTools)
#include "tst_repairtools.moc"
