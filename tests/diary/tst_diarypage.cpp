/*
 * Drives the diary page of the main form through its widgets and checks both what it shows and
 * what the Diary table really holds afterwards. Each test builds a Fixture with a fixed clock and
 * may seed rows with addDays before start(). It then wraps the started form in DiaryUnderTest,
 * which finds the calendar, memo, to-do editor, selection combo, heading and grid by object name.
 * storedDays reads through its own database handle, so it sees what has been posted rather than
 * what the form is still holding. Answers to prompts are queued on the fixture before the action
 * that asks, and the messages shown are read back from it.
 */
#include "data/schema.h"
#include "diary/clipboardmenu.h"
#include "diary/diarypage.h"
#include "diary/diarysearch.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/shell.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/shapebutton.h"
#include "shell/application.h"
#include "shell/tmainform.h"
#include "testing/fixture.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

// One Diary row as the helpers write or read it. An empty note or tag means addDays leaves that
// field unset.
struct Day
{
    QDate date;
    QString note;
    QString tag;
};

// The Diary table as a second copy of the program would read it: what was really written.
QList<Day> storedDays(const Fixture &f)
{
    // This handle is separate from the running form's session, so a record still in edit there is
    // not seen. Tests use this to prove that a post really happened.
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Check"));
    ds.setDatabase(db.get());
    ds.setTableName(QStringLiteral("Diary"));
    ds.open();
    QList<Day> days;
    // Rows come back in the table's order. Tests that index by position (at(1), first(), last())
    // rely on that order following the dates, which visitingADayCreatesOneEmptyRecord checks.
    for (ds.first(); !ds.eof(); ds.next())
        days.append({ds.date("DATE"), ds.text("Day"), ds.text("Tag")});
    ds.close();
    return days;
}

// Seeds rows straight into the table through a handle of its own, usually before start() so the
// form loads them at startup.
void addDays(const Fixture &f, const QList<Day> &days)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(db.get());
    ds.setTableName(QStringLiteral("Diary"));
    ds.open();
    Table::Dataset::Walk walk(ds);
    for (const Day &d : days) {
        ds.append();
        ds.setValue("DATE", d.date);
        // An empty note or tag is skipped rather than written, so a Day with {} in those places
        // stores a day with no text.
        if (!d.note.isEmpty())
            ds.setValue("Day", d.note);
        if (!d.tag.isEmpty())
            ds.setValue("Tag", d.tag);
        ds.post();
    }
    ds.close();
}

// Finds the seven diary widgets on the main form by object name, once, after start(). A name that
// is not found leaves a null pointer, which controlsCarryTheirNamesCaptionsAndHints checks for all
// seven.
struct DiaryUnderTest
{
    explicit DiaryUnderTest(Fixture &f) : w(f.mainForm())
    {
        page = w->findChild<DiaryPage *>("DiaryPage");
        calendar = w->findChild<QCalendarWidget *>("Calendar");
        memo = w->findChild<QPlainTextEdit *>("Daytime");
        toDo = w->findChild<QPlainTextEdit *>("TDo");
        sel = w->findChild<QComboBox *>("DiarySel");
        head = w->findChild<FlashingLabel *>("DiaryHead");
        grid = w->findChild<DataGrid *>("DiaryGrid");
    }
    // Looks the button up on every call rather than keeping it, so any ShapeButton on the form can
    // be named.
    void click(const char *button) { w->findChild<ShapeButton *>(button)->click(); }
    ShapeButton *button(const char *name) { return w->findChild<ShapeButton *>(name); }
    // setCurrentIndex does not emit activated, the signal a user's pick raises, so the test emits
    // it by hand. Index 0 is All, 1 is Tag and 2 is Find Text, as the item texts checked below
    // show.
    void choose(int index)
    {
        sel->setCurrentIndex(index);
        emit sel->activated(index);
    }

    QWidget *w;
    DiaryPage *page;
    QCalendarWidget *calendar;
    QPlainTextEdit *memo;
    QPlainTextEdit *toDo;
    QComboBox *sel;
    FlashingLabel *head;
    DataGrid *grid;
};

// Most tests run at this fixed time. Today's record, the headings and the date stamps all come
// from it, so "today" in the checks means this day.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30)); // a Sunday

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data supplies the rows that
// its partner slot runs once each.
class TestDiaryPage : public QObject
{
    Q_OBJECT

private slots:
    void controlsCarryTheirNamesCaptionsAndHints();
    void visitingADayCreatesOneEmptyRecord();
    void weekButtonsSetTheirHeadingAndHighlight();
    void steppingFromTheWindow_data();
    void steppingFromTheWindow();
    void findTextListsTheDaysHoldingTheText();
    void findTextWithoutResultLeavesTheCalendar();
    void tagWithNothingTaggedReturnsToToday();
    void tagListsTheTaggedDays();
    void notesEditedInASelectionStayEditable();
    void failedSelectionShowsTheQueryError();
    void clearingTagsEmptiesEveryTag();
    void gridRowSetsTheCalendar();
    void gridShowsDatesInTheChosenFormat();
    void doubleClickStampsTheNote();
    void typedNoteIsPostedWhenLeavingTheMemo();
    void appendToDiaryGoesToTheCalendarsDay();
    void toDoIsLoadedAtStartAndSavedOnLeaving();
    void searchButtonsWalkTheDays_data();
    void searchButtonsWalkTheDays();
    void searchIsCaseSensitive();
    void searchFindsAPhraseTheMemoWraps();
    void highlightingSelectsEachOccurrenceASecondApart();
    void searchOverTenYearsIsFast();
    void diaryReportPrintsTheSelection();
    void toDoReportPrintsTheList();
    void unwritableToDoIsLoggedAndKept();
    void toDoIsSavedAtClose();
    void activationBringsTheDiaryToTheCalendarsDay();
    void dayPosTogglesTopAndEnd();
    void headingsHideAndShowTheInventoryAndWagesPages();
    void mateOpensTheChosenFileAndRemembersIt();
    void popupMenuCopiesAndPastesGridCells();
    void calendarWindowSteps_data();
    void calendarWindowSteps();
};

void TestDiaryPage::controlsCarryTheirNamesCaptionsAndHints()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    QVERIFY(p.page && p.calendar && p.memo && p.toDo && p.sel && p.head && p.grid);
    QCOMPARE(p.button("NowBtn")->text(), QStringLiteral("Today"));
    QCOMPARE(p.button("NowBtn")->toolTip(), QStringLiteral("Return to Today"));
    // Captions are compared exactly, leading and trailing spaces included.
    QCOMPARE(p.button("NextWeekBtn")->text(), QStringLiteral("Week "));
    QCOMPARE(p.button("Prev2WeekBtn")->text(), QStringLiteral("-2Wk"));
    QCOMPARE(p.button("PrevYrBtn")->text(), QStringLiteral(" Year"));
    QCOMPARE(p.button("PrevYrBtn")->statusTip(),
             QStringLiteral("Prior Year (from current Calendar date)"));
    QCOMPARE(p.calendar->toolTip(), QStringLiteral("Click to Select"));
    // Column 1 of the grid is the date column, and its header carries a trailing space.
    QCOMPARE(p.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date "));
    const QStringList items = {"All", "Tag", "Find Text"};
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(p.sel->itemText(i), items.at(i));
    auto *flash = f.mainForm()->findChild<FlashingLabel *>("FlashDiary");
    // The edits-disabled warning exists but stays hidden while the plain diary is in use.
    QVERIFY(flash && !flash->isVisible());
    QCOMPARE(flash->text(), QStringLiteral("Edits Disabled"));
    for (const char *name : {"ClearDiaryTagsBtn", "DayPos", "DiaryCopyNotesBtn", "DiaryBtn",
                             "MateBtn", "PriorBtn", "RevScanBtn", "SearchBtn", "ScanBtn",
                             "NextBtn", "ScrollBtn", "PrintToDoBtn", "BusCardBtn"})
        QVERIFY2(p.button(name), name);
    // the start: today shown, not flashing, the memo has the focus
    QCOMPARE(p.head->text(), QStringLiteral("Diary for Sunday 15 March 2026"));
    QVERIFY(!p.head->isFlashing());
    // isPlain() false marks the highlighted button. At start the Today button is the highlighted
    // one.
    QVERIFY(!p.button("NowBtn")->isPlain());
    QVERIFY(p.memo->hasFocus());
    auto *calHead = f.mainForm()->findChild<GradientPanel *>("CalHead");
    QCOMPARE(calHead->caption(), QStringLiteral("Todays Date Sunday 15 March 2026"));
    QVERIFY(f.dialogs().shown().isEmpty());
}

void TestDiaryPage::visitingADayCreatesOneEmptyRecord()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The seeded days lie on either side of today, so the record that start() makes for today
    // lands between them.
    addDays(f, {{QDate(2026, 3, 1), "First", {}}, {QDate(2026, 3, 31), "Last", {}}});
    f.start();
    DiaryUnderTest p(f);
    // the start made today's record, between the two, in date order
    QList<Day> days = storedDays(f);
    // Three rows: the two seeded days plus today's.
    QCOMPARE(days.size(), 3);
    QCOMPARE(days.at(1).date, QDate(2026, 3, 15));
    QVERIFY(days.at(1).note.isEmpty() && days.at(1).tag.isEmpty());

    p.click("NextWeekBtn"); // 22 March: new
    p.click("PrevWeekBtn"); // back to today: exists
    p.click("NextWeekBtn"); // 22 March again: exists
    days = storedDays(f);
    // 22 March was visited twice but gained only one record, so the count is 3 + 1 = 4.
    QCOMPARE(days.size(), 4);
    QCOMPARE(days.at(2).date, QDate(2026, 3, 22));
    // The session's diary dataset moves to the visited day as well as the calendar.
    QCOMPARE(f.form()->session().diary().date("DATE"), QDate(2026, 3, 22));
    QVERIFY(p.memo->toPlainText().isEmpty());

    // a day with a record is shown, not made again; a later day than all is appended
    p.calendar->setSelectedDate(QDate(2026, 3, 31));
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("Last"));
    // 30 April is later than every stored day, so its new record comes last. Visiting 1 March
    // afterwards shows the seeded note and makes no record.
    p.calendar->setSelectedDate(QDate(2026, 4, 30));
    p.calendar->setSelectedDate(QDate(2026, 3, 1));
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("First"));
    days = storedDays(f);
    // The count is 3 + 22 March + 30 April = 5. Visiting 31 March and 1 March added nothing.
    QCOMPARE(days.size(), 5);
    QCOMPARE(days.last().date, QDate(2026, 4, 30));
    QVERIFY(f.dialogs().shown().isEmpty());
}

void TestDiaryPage::weekButtonsSetTheirHeadingAndHighlight()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    // from today the heading stays as going to the date set it
    p.click("NextWeekBtn");
    // The heading uses the same form as at start and flashes because the day shown is not today.
    QCOMPARE(p.head->text(), QStringLiteral("Diary for Sunday 22 March 2026"));
    QVERIFY(p.head->isFlashing());
    QVERIFY(!p.button("NextWeekBtn")->isPlain());
    // The Today button loses its highlight once another day is shown.
    QVERIFY(p.button("NowBtn")->isPlain());
    // from another day the week buttons write their own form
    p.click("Next2WeekBtn");
    // Stepping from a day other than today, the two-week button writes the heading with commas and
    // padding spaces, unlike the one-week step from today.
    QCOMPARE(p.head->text(), QStringLiteral(" Diary for Sunday, 5 April , 2026 "));
    QVERIFY(p.button("NextWeekBtn")->isPlain());
    p.click("NextMonthBtn");
    // The month button writes the plain form again and leaves focus in the memo.
    QCOMPARE(p.head->text(), QStringLiteral("Diary for Tuesday 5 May 2026"));
    QVERIFY(p.memo->hasFocus());
    p.click("NowBtn");
    QCOMPARE(p.calendar->selectedDate(), now.date());
    QVERIFY(!p.head->isFlashing());
    QVERIFY(!p.button("NowBtn")->isPlain());
    // Returning to today stops the flashing and moves the highlight back from the month button to
    // Today.
    QVERIFY(p.button("NextMonthBtn")->isPlain());
}

// Each row starts the calendar on from and clicks button once for each expected date. Month and
// year steps clamp to the last valid day of the target month.
void TestDiaryPage::steppingFromTheWindow_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<QDate>>("expected");
    // Two month steps from 31 January give 28 February and then 28 March, because the second step
    // starts from the clamped day, not from the 31st.
    QTest::newRow("month on from 31 January")
        << QDate(2005, 1, 31) << "NextMonthBtn"
        << QList<QDate>{QDate(2005, 2, 28), QDate(2005, 3, 28)};
    // 2004 is a leap year, so one month back from 31 March clamps to 29 February.
    QTest::newRow("month back from 31 March 2004")
        << QDate(2004, 3, 31) << "PrevMonthBtn" << QList<QDate>{QDate(2004, 2, 29)};
    // 29 February has no match in 2005, so a year on clamps to 28 February. A year back clamps to
    // 28 February 2003 in the same way.
    QTest::newRow("year on 29 February") << QDate(2004, 2, 29) << "NextYrBtn"
                                         << QList<QDate>{QDate(2005, 2, 28)};
    QTest::newRow("year back 29 February") << QDate(2004, 2, 29) << "PrevYrBtn"
                                           << QList<QDate>{QDate(2003, 2, 28)};
    // Two weeks back from 3 January crosses the year: 3 January minus 14 days is 20 December.
    QTest::newRow("two weeks back") << QDate(2005, 1, 3) << "Prev2WeekBtn"
                                    << QList<QDate>{QDate(2004, 12, 20)};
}

void TestDiaryPage::steppingFromTheWindow()
{
    QFETCH(QDate, from);
    QFETCH(QString, button);
    QFETCH(QList<QDate>, expected);
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    p.calendar->setSelectedDate(from);
    for (const QDate &d : expected) {
        // click() takes a char pointer, so the QString row value is converted to Latin-1.
        p.click(button.toLatin1().constData());
        QCOMPARE(p.calendar->selectedDate(), d);
        // Each step moves the diary dataset as well as the calendar.
        QCOMPARE(f.form()->session().diary().date("DATE"), d);
    }
}

void TestDiaryPage::findTextListsTheDaysHoldingTheText()
{
    // A Fixture built with no argument starts with tables that already hold notes. At least two of
    // them contain the search word, which the assert below requires.
    Fixture f;
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    QList<QDate> want;
    // The expected dates come from the stored rows in stored order, which the query's ORDER by
    // Date must match.
    for (const Day &d : storedDays(f)) {
        if (d.note.contains(QLatin1String("Smith")))
            want << d.date;
    }
    QVERIFY(want.size() > 1);
    // The answer is queued before choose(2) raises the prompt that will consume it.
    f.dialogs().answer("Smith");
    p.choose(2);
    QCOMPARE(f.dialogs().shown(), QStringList({"CASE SENSITIVE  search for"}));
    Table::Dataset *q = f.form()->session().dataset("DiaryQ");
    // In Find Text mode the page's data source is the session's DiaryQ dataset, not the plain
    // diary.
    QCOMPARE(p.page->source(), q);
    QCOMPARE(q->sql().last(), QStringLiteral("ORDER by Date"));
    QList<QDate> got;
    for (q->first(); !q->eof(); q->next())
        got << q->date("DATE");
    QCOMPARE(got, want);
    QCOMPARE(p.grid->model()->rowCount(), want.size());
    // The calendar jumps to the first match, and the heading flashes because that day is not
    // today. The edits-disabled warning stays hidden.
    QCOMPARE(p.calendar->selectedDate(), want.first());
    QVERIFY(p.head->isFlashing());
    QVERIFY(!f.mainForm()->findChild<FlashingLabel *>("FlashDiary")->isVisible());
    QCOMPARE(p.page->lastFindText(), QStringLiteral("Smith"));

    // "All" returns to the plain diary and today; the text is offered again next time
    p.choose(0);
    QCOMPARE(p.page->source(), &f.form()->session().diary());
    QCOMPARE(p.calendar->selectedDate(), now.date());
    // Cancelling the second prompt leaves the held text unchanged. The prompt's detail line is
    // read from the last recorded dialog entry.
    f.dialogs().answerCancel();
    p.choose(2);
    QCOMPARE(f.dialogs().entries().last().detail, QStringLiteral("Enter Search Criteria"));
    QCOMPARE(p.page->lastFindText(), QStringLiteral("Smith"));
}

void TestDiaryPage::findTextWithoutResultLeavesTheCalendar()
{
    Fixture f;
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    // Stepping a week back first lets the test tell an unchanged calendar apart from a return to
    // today.
    p.click("PrevWeekBtn");
    const QDate before = p.calendar->selectedDate();
    const int days = storedDays(f).size();
    // The answer contains quotes and a percent sign, which have meaning in SQL text. The search
    // still finds nothing, makes no record and leaves the calendar where it was.
    f.dialogs().answer("no such words \"here\" 100%");
    p.choose(2);
    QCOMPARE(f.dialogs().shown(), QStringList({"CASE SENSITIVE  search for"}));
    QCOMPARE(p.calendar->selectedDate(), before);
    QCOMPARE(storedDays(f).size(), days);
    QCOMPARE(p.grid->model()->rowCount(), 0);

    // an empty text lists every day and says so
    f.dialogs().clearShown();
    f.dialogs().answer("");
    p.choose(2);
    // An empty answer adds a second message, and the grid then lists every stored day.
    QCOMPARE(f.dialogs().shown(),
             QStringList({"CASE SENSITIVE  search for", "Data was NOT specified"}));
    QCOMPARE(p.grid->model()->rowCount(), days);
}

void TestDiaryPage::tagWithNothingTaggedReturnsToToday()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 2), "Smith", {}}});
    f.start();
    DiaryUnderTest p(f);
    // Stepping a month back first makes the return to today visible.
    p.click("PrevMonthBtn");
    p.choose(1);
    // With no row tagged y, the Tag choice reports it, resets the combo to All and puts the source
    // back on the plain diary.
    QCOMPARE(f.dialogs().shown(), QStringList({"At least one record must be have a Tag of y"}));
    QCOMPARE(p.calendar->selectedDate(), now.date());
    QCOMPARE(p.sel->currentText(), QStringLiteral("All"));
    QCOMPARE(p.page->source(), &f.form()->session().diary());

    // the other choices need no tagged day
    f.dialogs().clearShown();
    f.dialogs().answer("Smith");
    p.choose(2);
    QCOMPARE(f.dialogs().shown(), QStringList({"CASE SENSITIVE  search for"}));
    QCOMPARE(p.page->source(), f.form()->session().dataset("DiaryQ"));
    // The single seeded note matches, so the calendar moves to its day and the memo shows it.
    QCOMPARE(p.calendar->selectedDate(), QDate(2026, 3, 2));
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("Smith"));
    p.choose(0);
    // Choosing All adds no message: the shown list still holds only the prompt.
    QCOMPARE(f.dialogs().shown(), QStringList({"CASE SENSITIVE  search for"}));
    QCOMPARE(p.page->source(), &f.form()->session().diary());
    QCOMPARE(p.calendar->selectedDate(), now.date());
}

void TestDiaryPage::tagListsTheTaggedDays()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The rows are seeded out of date order and one is tagged X. Only rows whose Tag equals y are
    // selected.
    addDays(f, {{QDate(2026, 3, 9), "b", "y"},
                {QDate(2026, 3, 2), "a", "X"},
                {QDate(2026, 3, 5), "c", "y"}});
    f.start();
    DiaryUnderTest p(f);
    p.choose(1);
    QVERIFY(f.dialogs().shown().isEmpty());
    Table::Dataset *q = f.form()->session().dataset("DiaryQ");
    // The SQL compares Tag with a double-quoted y and orders by Date, so the two y rows come back
    // in ascending order.
    QCOMPARE(q->sqlText(),
             QStringLiteral("SELECT * FROM Diary WHERE Tag = \"y\"\nORDER by Date"));
    QCOMPARE(q->recordCount(), 2);
    // The calendar lands on 5 March, the earlier of the two y days, and shows its note.
    QCOMPARE(p.calendar->selectedDate(), QDate(2026, 3, 5));
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("c"));
    // While a selection is shown, the grid's text is red.
    QCOMPARE(p.grid->palette().color(QPalette::Text), QColor(Qt::red));
}

void TestDiaryPage::notesEditedInASelectionStayEditable()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 5), "Smith", "y"}});
    f.start();
    DiaryUnderTest p(f);
    f.dialogs().answer("Smith");
    // The edit is typed while the Find Text selection is the source.
    p.choose(2);
    p.memo->setFocus();
    p.memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(p.memo, " rang");
    // Switching back to All must keep that edit, so the plain diary's record for the day carries
    // it.
    p.choose(0);
    p.calendar->setSelectedDate(QDate(2026, 3, 5));
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("Smith rang"));
    p.memo->setFocus();
    p.memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(p.memo, " back");
    // Moving focus off the memo posts the second edit. The stored note then holds both additions,
    // and no error is shown.
    p.grid->setFocus();
    QCOMPARE(storedDays(f).first().note, QStringLiteral("Smith rang back"));
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).isEmpty());
}

void TestDiaryPage::failedSelectionShowsTheQueryError()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 5), "Smith", "y"}});
    f.start();
    DiaryUnderTest p(f);
    {
        // the table goes away under the running program
        auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
        // Dropping the table through a separate handle makes the next query fail inside the
        // running form.
        db->exec("DROP TABLE \"Diary\"");
    }
    p.choose(1);
    // The Tag choice reports the failed query as this single fixed message.
    QCOMPARE(f.dialogs().shown(),
             QStringList({"Exception 03: Query Error, ensure editing is done in \"All\" records "
                          "mode."}));
}

void TestDiaryPage::clearingTagsEmptiesEveryTag()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The tags are X, y and none. After the clear, every stored tag is empty whatever it was
    // before.
    addDays(f, {{QDate(2026, 3, 2), "a", "X"}, {QDate(2026, 3, 5), "c", "y"},
                {QDate(2026, 3, 6), "d", {}}});
    f.start();
    DiaryUnderTest p(f);
    p.choose(1);
    p.click("ClearDiaryTagsBtn");
    for (const Day &d : storedDays(f))
        QVERIFY2(d.tag.isEmpty(), qPrintable(d.date.toString()));
    // Clearing also leaves the selection: the calendar goes back to today and the source back to
    // the plain diary.
    QCOMPARE(p.calendar->selectedDate(), now.date());
    QCOMPARE(p.page->source(), &f.form()->session().diary());
}

void TestDiaryPage::gridRowSetsTheCalendar()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 2), "a", {}}, {QDate(2026, 3, 5), "c", "y"}});
    f.start();
    DiaryUnderTest p(f);
    // Clicks the centre of row 0's date cell. Rows are in date order, so row 0 is 2 March.
    const QRect cell = p.grid->visualRect(p.grid->model()->index(0, 1));
    QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(p.calendar->selectedDate(), QDate(2026, 3, 2));
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("a"));
    QCOMPARE(p.head->text(), QStringLiteral("Diary for Monday 2 March 2026"));
    // in a selection the grid keeps showing it while the calendar follows its rows
    p.choose(1);
    QCOMPARE(p.grid->model()->rowCount(), 1);
    // This click is in column 0, which shows that any cell of the row moves the calendar.
    const QRect tagged = p.grid->visualRect(p.grid->model()->index(0, 0));
    QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, tagged.center());
    QCOMPARE(p.calendar->selectedDate(), QDate(2026, 3, 5));
    // The grid still shows the one-row selection after the click.
    QCOMPARE(p.grid->model()->rowCount(), 1);
}

void TestDiaryPage::gridShowsDatesInTheChosenFormat()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The setting is written before start() so the grid uses it from the first draw. With
    // mm/dd/yyyy, 15 March reads 03/15/2026.
    f.writeIni("Detail", "DateFormat", "mm/dd/yyyy");
    f.start();
    // Lets queued events run before the cell is read.
    QCoreApplication::processEvents();
    DiaryUnderTest p(f);
    QCOMPARE(p.grid->model()->index(0, 1).data().toString(), QStringLiteral("03/15/2026"));
}

void TestDiaryPage::doubleClickStampsTheNote()
{
    Fixture f(Fixture::EmptyTables);
    // The time includes seconds, so the exact format of the stamp can be checked.
    f.setNow(QDateTime(QDate(2004, 3, 3), QTime(14, 5, 9)));
    addDays(f, {{QDate(2004, 3, 3), "Called Smith", {}}});
    f.start();
    DiaryUnderTest p(f);
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("Called Smith"));
    QTest::mouseDClick(p.memo->viewport(), Qt::LeftButton);
    // A double click appends a new line holding the date, the time and a trailing space.
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("Called Smith\n03/03/2004 14:05:09 "));
    // The stored text uses CR LF where the memo shows a single new line. The stamp is posted at
    // once, leaving the diary out of edit.
    QCOMPARE(storedDays(f).first().note, QStringLiteral("Called Smith\r\n03/03/2004 14:05:09 "));
    QVERIFY(!f.form()->session().diary().isEditing());
}

void TestDiaryPage::typedNoteIsPostedWhenLeavingTheMemo()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    p.memo->setFocus();
    QTest::keyClicks(p.memo, "Quote Jones");
    // Return in the memo becomes CR LF in storage.
    QTest::keyClick(p.memo, Qt::Key_Return);
    QTest::keyClicks(p.memo, "Gutters");
    // Typing puts the diary into edit, and focus leaving the memo posts it.
    QVERIFY(f.form()->session().diary().isEditing());
    p.grid->setFocus();
    QVERIFY(!f.form()->session().diary().isEditing());
    QCOMPARE(storedDays(f).first().note, QStringLiteral("Quote Jones\r\nGutters"));
    // and a step away posts too
    QTest::keyClicks(p.memo, "!");
    p.click("NextWeekBtn");
    QCOMPARE(storedDays(f).first().note, QStringLiteral("Quote Jones\r\nGutters!"));
}

void TestDiaryPage::appendToDiaryGoesToTheCalendarsDay()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 20), "Existing", {}}});
    f.start();
    DiaryUnderTest p(f);
    p.calendar->setSelectedDate(QDate(2026, 3, 20));
    // another page moved the cursor elsewhere
    f.form()->session().diary().first();
    // appendToDiary is called while another page is shown and the dataset's cursor is on the first
    // row. The text still goes to the calendar's day, joined to the existing note with CR LF.
    f.form()->goToPage(Page::Expenses);
    f.form()->appendToDiary(QStringLiteral("Invoice 12 paid"));
    QCOMPARE(storedDays(f).last().note, QStringLiteral("Existing\r\nInvoice 12 paid"));
    // The memo shows the appended line at once, with a plain new line.
    QCOMPARE(p.memo->toPlainText(), QStringLiteral("Existing\nInvoice 12 paid"));
}

void TestDiaryPage::toDoIsLoadedAtStartAndSavedOnLeaving()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The to-do file lives in the data folder and is written here with CR LF line ends before
    // start().
    const QString path = f.dataFolder() + "/ToDo.Txt";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Buy paint\r\nRing Smith");
    }
    f.start();
    DiaryUnderTest p(f);
    // At load, CR LF is turned into plain new lines.
    QCOMPARE(p.toDo->toPlainText(), QStringLiteral("Buy paint\nRing Smith"));
    p.toDo->setFocus();
    p.toDo->moveCursor(QTextCursor::End);
    QTest::keyClick(p.toDo, Qt::Key_Return);
    QTest::keyClicks(p.toDo, "Sand doors");
    // Moving focus out of the to-do editor saves the file, with new lines written back as CR LF.
    p.memo->setFocus();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Buy paint\r\nRing Smith\r\nSand doors"));
    file.close();
    // a double click adds the date and time on a line of its own
    QTest::mouseDClick(p.toDo->viewport(), Qt::LeftButton);
    QCOMPARE(p.toDo->toPlainText(),
             QStringLiteral("Buy paint\nRing Smith\nSand doors\n15/03/2026 09:30:00 "));
    // No dialog appears at any step.
    QVERIFY(f.dialogs().shown().isEmpty());
}

namespace {

// Three days around the 6 March starting point. 1 March holds no match, 5 March holds one and 9
// March holds two "paint job" occurrences on different lines.
const QList<Day> marchNotes = {
    {QDate(2026, 3, 1), "Site Meeting\r\nnothing to find", {}},
    {QDate(2026, 3, 5), "Quote\r\nStart paint job at Smiths", {}},
    {QDate(2026, 3, 9), "paint job second coat\r\nthen more\r\nand the paint job again", {}},
};

} // namespace

void TestDiaryPage::searchButtonsWalkTheDays_data()
{
    // each row: the buttons clicked in turn from the calendar on 6 March, and the calendar's
    // date after each ("today" for the end of the walk)
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<QDate>>("dates");
    // message is the first Information dialog expected. An empty string means none is expected.
    QTest::addColumn<QString>("message");
    QTest::newRow("scan") << QStringList{"ScanBtn"} << QList<QDate>{QDate(2026, 3, 9)}
                          << QString();
    QTest::newRow("reverse scan") << QStringList{"RevScanBtn"}
                                  << QList<QDate>{QDate(2026, 3, 5)} << QString();
    // Search lands on 5 March, before the 6 March start, while Scan goes forward to 9 March and
    // reverse scan goes back to 5 March. Going past the last match returns to today with the
    // no-more message.
    QTest::newRow("search, next, next")
        << QStringList{"SearchBtn", "NextBtn", "NextBtn"}
        << QList<QDate>{QDate(2026, 3, 5), QDate(2026, 3, 9), now.date()}
        << QStringLiteral("No more entries were found in Diary.\r\n\r\nReturning to Today");
    QTest::newRow("scan, prior, prior")
        << QStringList{"ScanBtn", "PriorBtn", "PriorBtn"}
        << QList<QDate>{QDate(2026, 3, 9), QDate(2026, 3, 5), now.date()}
        << QStringLiteral("No more entries were found in Diary.\r\n\r\nReturning to Today");
}

void TestDiaryPage::searchButtonsWalkTheDays()
{
    // For a walk that ends on 9 March, the selection end is checked at the text length minus 6.
    // The note ends with " again", six characters after the last "paint job", and CR LF is one
    // character in the memo on both lines.
    QFETCH(QStringList, buttons);
    QFETCH(QList<QDate>, dates);
    QFETCH(QString, message);
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, marchNotes);
    f.start();
    DiaryUnderTest p(f);
    p.calendar->setSelectedDate(QDate(2026, 3, 6));
    for (int i = 0; i < buttons.size(); ++i) {
        const QString b = buttons.at(i);
        // An answer is queued only for buttons that ask for text. Next and Prior reuse the held
        // text.
        if (b != QLatin1String("NextBtn") && b != QLatin1String("PriorBtn"))
            f.dialogs().answer("paint job");
        p.click(buttons.at(i).toLatin1().constData());
        QCOMPARE(p.calendar->selectedDate(), dates.at(i));
        // On a day with a match, the match is selected in the memo and the heading flashes with
        // the day's long form.
        if (dates.at(i) != now.date()) {
            QCOMPARE(p.memo->textCursor().selectedText(), QStringLiteral("paint job"));
            QCOMPARE(p.head->text(), QStringLiteral("Diary for ")
                                         + dates.at(i).toString("dddd d MMMM yyyy"));
            QVERIFY(p.head->isFlashing());
        }
    }
    // a day holding the text in two lines ends with the last of them selected
    if (dates.contains(QDate(2026, 3, 9)) && dates.last() == QDate(2026, 3, 9))
        QCOMPARE(p.memo->textCursor().selectionEnd(), int(p.memo->toPlainText().size()) - 6);
    QStringList shown = f.dialogs().shown(Dialogs::Kind::Information);
    QCOMPARE(shown.value(0), message);
    // After searching, the diary is left on its Dates index.
    QCOMPARE(f.form()->session().diary().indexName(), QStringLiteral("Dates"));
    // The searched text is kept for the next button.
    QCOMPARE(p.page->lastSearchText(), QStringLiteral("paint job"));
}

void TestDiaryPage::searchIsCaseSensitive()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, marchNotes);
    f.start();
    DiaryUnderTest p(f);
    p.click("PrevMonthBtn");
    // A lowercase answer misses "Site Meeting", so the search returns to today with its message.
    f.dialogs().answer("meeting");
    p.click("SearchBtn");
    QCOMPARE(f.dialogs().shown(),
             QStringList({"CASE SENSITIVE Search",
                          "No entries were found in Diary.\r\n\r\nReturning to Today"}));
    QCOMPARE(p.calendar->selectedDate(), now.date());
    f.dialogs().clearShown();
    // The capitalised answer finds 1 March.
    f.dialogs().answer("Meeting");
    p.click("SearchBtn");
    QCOMPARE(p.calendar->selectedDate(), QDate(2026, 3, 1));
    // an empty text finds nothing
    f.dialogs().answer("");
    p.click("ScanBtn");
    QCOMPARE(p.calendar->selectedDate(), now.date());
}

void TestDiaryPage::searchFindsAPhraseTheMemoWraps()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    // words before the phrase until the memo, as it is now, breaks the phrase in two
    const QString phrase = QStringLiteral("lost ladder");
    // The usable width is the viewport less the document margin on both sides. This is the width
    // the search's line breaking is given.
    const int width = p.memo->viewport()->width()
                      - 2 * int(p.memo->document()->documentMargin());
    QString note;
    int at = -1;
    // Grows a prefix of "x " pairs one at a time, up to 399, until the shown lines place the
    // phrase's start on one line and its end beyond that line. The phrase then starts at 2n.
    for (int n = 1; n < 400 && at < 0; ++n) {
        const QString candidate = QStringLiteral("x ").repeated(n) + phrase;
        for (const auto &line : DiarySearch::shownLines(candidate, p.memo->font(), width)) {
            const int start = 2 * n;
            if (start >= line.start && start < line.start + line.length
                && start + phrase.size() > line.start + line.length) {
                note = candidate;
                at = start;
            }
        }
    }
    // A split point must have been found at the memo's present width.
    QVERIFY(at > 0);
    p.calendar->setSelectedDate(QDate(2026, 3, 4));
    p.memo->setFocus();
    // The note is typed into 4 March and posted by moving focus to the grid.
    QTest::keyClicks(p.memo, note);
    p.grid->setFocus();
    QCOMPARE(storedDays(f).first().note, note);
    // The search starts from today and must still find the wrapped phrase.
    p.click("NowBtn");
    f.dialogs().answer(phrase);
    p.click("SearchBtn");
    QCOMPARE(f.dialogs().shown(), QStringList({"CASE SENSITIVE Search"}));
    QCOMPARE(p.calendar->selectedDate(), QDate(2026, 3, 4));
    QCOMPARE(p.memo->textCursor().selectionStart(), at);
    QCOMPARE(p.memo->textCursor().selectedText(), phrase);
    // the memo wraps as the search counted: the match starts on one shown line, ends on the next
    QTextCursor c = p.memo->textCursor();
    c.setPosition(at);
    // lineForTextPosition takes a position within the block, so the block's start is subtracted.
    const QTextLine first = c.block().layout()->lineForTextPosition(at - c.block().position());
    QVERIFY(first.isValid());
    // The line holding the start of the match ends before the match does, so the memo itself split
    // the phrase.
    QVERIFY(first.textStart() + first.textLength() < at - c.block().position() + phrase.size());
}

void TestDiaryPage::highlightingSelectsEachOccurrenceASecondApart()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // Three occurrences, at offsets 0, 13 and 24 of the memo text. CR LF shows there as one new
    // line, so "and gutter" starts at 20 and the word at 24.
    addDays(f, {{now.date(), "gutter, then gutter\r\nand gutter", {}}});
    f.start();
    DiaryUnderTest p(f);
    QList<int> starts;
    // Records the start of each selection of the word in the order the highlighting makes them.
    connect(p.memo, &QPlainTextEdit::selectionChanged, p.memo, [&] {
        const QTextCursor c = p.memo->textCursor();
        if (c.hasSelection() && c.selectedText() == QLatin1String("gutter"))
            starts << c.selectionStart();
    });
    f.dialogs().answer("gutter");
    const QDateTime before = Brelvan::clock().now();
    p.click("ScrollBtn");
    QCOMPARE(starts, QList<int>({0, 13, 24}));
    // Time is measured on the program's clock, which the fixture sets, so the span is compared
    // exactly.
    QCOMPARE(before.msecsTo(Brelvan::clock().now()), 4000);
    QCOMPARE(p.page->lastSearchText(), QStringLiteral("gutter"));
    // the text is held now: no question the second time
    f.dialogs().clearShown();
    // The held text is reused without asking again.
    p.click("ScrollBtn");
    QVERIFY(f.dialogs().shown().isEmpty());
}

void TestDiaryPage::searchOverTenYearsIsFast()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    QList<Day> days;
    // 4000 consecutive days, the last of them the day before today, each with the same three-line
    // note.
    const QDate first = now.date().addDays(-4000);
    for (int i = 0; i < 4000; ++i)
        days.append({first.addDays(i),
                     "7:30 Start at 12 High St - Brown.\r\nPicked up 4 x 10L from Bunnings.\r\n"
                     "Invoice sent to Brown.", {}});
    // Only the last day holds the phrase, so the search has to get past every other day.
    days.last().note += "\r\nFound the lost ladder";
    addDays(f, days);
    f.start();
    DiaryUnderTest p(f);
    f.dialogs().answer("lost ladder");
    QElapsedTimer t;
    t.start();
    p.click("SearchBtn");
    const qint64 ms = t.elapsed();
    QCOMPARE(p.calendar->selectedDate(), days.last().date);
    // Measured in real time with QElapsedTimer. On failure the message shows the time taken.
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
}

void TestDiaryPage::diaryReportPrintsTheSelection()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // Two of the three days contain the search word; the middle day does not.
    addDays(f, {{QDate(2026, 3, 2), "Ring Mrs Smith", "y"},
                {QDate(2026, 3, 3), "Sand the doors", {}},
                {QDate(2026, 3, 4), "Smith kitchen\r\nsecond coat", {}}});
    f.start();
    DiaryUnderTest p(f);
    f.dialogs().answer("Smith");
    p.choose(2);
    // The report prints the Find Text selection: both matching days appear, the other does not,
    // and the total is 2.
    p.click("DiaryBtn");
    QCOMPARE(f.reports().size(), 1);
    const Testing::RenderedReport r = f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TDiaryForm"));
    QCOMPARE(r.title, QStringLiteral("Diary Report"));
    const QString text = r.pages.join('\n');
    QVERIFY(text.contains("02/03/2026") && text.contains("04/03/2026"));
    QVERIFY(text.contains("Ring Mrs Smith") && text.contains("second coat"));
    QVERIFY(!text.contains("03/03/2026") && !text.contains("Sand the doors"));
    QVERIFY(text.contains(QRegularExpression("Total Records\\s+2")));
    // the diary stays on the calendar's day
    QCOMPARE(f.form()->session().diary().date("DATE"), p.calendar->selectedDate());

    // in plain mode every day prints
    p.choose(0);
    // In All mode the total is 4: the three seeded days plus today's record made at start.
    p.click("DiaryBtn");
    const QString all = f.reports().last().pages.join('\n');
    QVERIFY(all.contains(QRegularExpression("Total Records\\s+4")));
}

void TestDiaryPage::toDoReportPrintsTheList()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    // The text is set directly, and the report prints what the editor holds.
    p.toDo->setPlainText("Buy paint\nRing Smith");
    p.click("PrintToDoBtn");
    QCOMPARE(f.reports().size(), 1);
    QCOMPARE(f.reports().first().formClass, QStringLiteral("TPrintToDoForm"));
    QCOMPARE(f.reports().first().title, QStringLiteral("ToDo Report"));
    const QString text = f.reports().first().pages.join('\n');
    QVERIFY(text.contains("Buy paint") && text.contains("Ring Smith"));
}

void TestDiaryPage::unwritableToDoIsLoggedAndKept()
{
    // the tables in the program folder itself, and no Data folder for the to-do file
    Fixture f(Fixture::NoDataFolder);
    f.setNow(now);
    // The tables are created in the program folder so that start() finds them there.
    Table::Database::createFolder(f.programFolder(), brelvanSchema());
    f.start();
    DiaryUnderTest p(f);
    // Start itself shows no dialog even though there is no folder for the to-do file.
    QVERIFY(f.dialogs().shown().isEmpty());
    p.toDo->setFocus();
    QTest::keyClicks(p.toDo, "Buy paint");
    // Leaving the editor tries to save and fails. One error names the file, and the typed text
    // stays in the editor.
    p.memo->setFocus();
    const QStringList errors = f.dialogs().shown(Dialogs::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("ToDo.Txt"), qPrintable(errors.first()));
    QCOMPARE(p.toDo->toPlainText(), QStringLiteral("Buy paint"));
    // The log in the program folder holds the error after the time stamp and a colon.
    QFile log(f.programFolder() + "brelvan.Log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(log.readAll()).contains("15/03/2026 09:30:00:" + errors.first()));
}

void TestDiaryPage::toDoIsSavedAtClose()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    // A temporary DiaryUnderTest is enough to reach the editor. close() must save the text even
    // though focus never left it.
    DiaryUnderTest(f).toDo->setPlainText("Paint fence\nQuote Smith");
    f.close();
    QFile file(f.dataFolder() + "/ToDo.Txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is saved with CR LF.
    QCOMPARE(file.readAll(), QByteArray("Paint fence\r\nQuote Smith"));
}

void TestDiaryPage::activationBringsTheDiaryToTheCalendarsDay()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 1), "first", {}}});
    f.start();
    DiaryUnderTest p(f);
    p.click("NextWeekBtn");
    Table::Dataset &diary = f.form()->session().diary();
    // Moves the diary dataset's cursor away to the first row.
    diary.first();
    // With the clock past midnight, the calendar heading must show the new today.
    f.setNow(QDateTime(QDate(2026, 3, 16), QTime(0, 1))); // past midnight
    // Activation brings the dataset back to the calendar's day, 22 March, and refreshes today's
    // caption. The diary heading stays on 22 March.
    emit f.form()->events().activated();
    QCOMPARE(diary.date("DATE"), QDate(2026, 3, 22));
    QCOMPARE(f.mainForm()->findChild<GradientPanel *>("CalHead")->caption(),
             QStringLiteral("Todays Date Monday 16 March 2026"));
    QCOMPARE(p.head->text(), QStringLiteral("Diary for Sunday 22 March 2026"));
}

void TestDiaryPage::dayPosTogglesTopAndEnd()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{now.date(), "line one\r\nline two", {}}});
    f.start();
    DiaryUnderTest p(f);
    // 17 is the length of the memo text: "line one", one new line and "line two" make 8 + 1 + 8.
    QCOMPARE(p.memo->textCursor().position(), 17); // the start put the caret at the end
    p.click("DayPos");
    QCOMPARE(p.memo->textCursor().position(), 0);
    p.click("DayPos");
    QCOMPARE(p.memo->textCursor().position(), 17);
    QVERIFY(p.memo->hasFocus());
    // the tool buttons flip their highlight on each click
    QVERIFY(p.button("DayPos")->isPlain());
    p.click("DayPos");
    QVERIFY(!p.button("DayPos")->isPlain());
}

void TestDiaryPage::headingsHideAndShowTheInventoryAndWagesPages()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    auto *pages = f.mainForm()->findChild<QTabWidget *>("PageControl");
    // A click on the diary heading hides tabs 7 and 8 and leaves 6 and 9 shown. A double click
    // inside the calendar heading shows them again.
    QTest::mouseClick(p.head, Qt::LeftButton);
    QVERIFY(!pages->isTabVisible(7) && !pages->isTabVisible(8));
    QVERIFY(pages->isTabVisible(6) && pages->isTabVisible(9));
    auto *calHead = f.mainForm()->findChild<GradientPanel *>("CalHead");
    QTest::mouseDClick(calHead, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(pages->isTabVisible(7) && pages->isTabVisible(8));
}

namespace {
// A Shell that records every target passed to open() and returns works. run and copyFolder do
// nothing and return true.
struct RecordingShell final : Shell
{
    bool open(const QString &target) override
    {
        opened << target;
        return works;
    }
    bool run(const QString &, const QStringList &) override { return true; }
    bool copyFolder(const QString &, const QString &) override { return true; }
    QStringList opened;
    bool works = true;
};
} // namespace

void TestDiaryPage::mateOpensTheChosenFileAndRemembersIt()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    DiaryUnderTest p(f);
    RecordingShell shell;
    // Installed after start() and removed with installShell(nullptr) before the test ends, since
    // the shell is a local object.
    installShell(&shell);
    const QString quote = f.programFolder() + QStringLiteral("Quote.pdf");
    // The file is created so that the first choice exists.
    QFile(quote).open(QIODevice::WriteOnly);
    f.dialogs().answer(quote);
    p.click("MateBtn");
    // Cancelling the second file prompt opens nothing, so opened holds only the first choice.
    f.dialogs().answerCancel();
    p.click("MateBtn");
    QCOMPARE(shell.opened, QStringList({quote}));
    // The chosen path is remembered under MateStr. The file prompt's detail is its filter string.
    QCOMPARE(f.form()->settings().value("MateStr"), quote);
    QCOMPARE(f.dialogs().entries().last().detail, QStringLiteral("All|*.*"));
    QVERIFY(f.dialogs().shown().isEmpty());

    // a file that cannot be opened says why
    const QString gone = f.programFolder() + QStringLiteral("Gone.pdf");
    // A path to a file that was never created gives the no-such-file message. Then, with works
    // false, an existing file gives the no-program message.
    f.dialogs().answer(gone);
    p.click("MateBtn");
    shell.works = false;
    f.dialogs().answer(quote);
    p.click("MateBtn");
    installShell(nullptr);
    QCOMPARE(f.dialogs().shown(),
             QStringList({gone + " cannot be opened: there is no such file.",
                          quote + " cannot be opened: no program on this computer opens files "
                                  "of this kind."}));
}

void TestDiaryPage::popupMenuCopiesAndPastesGridCells()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addDays(f, {{QDate(2026, 3, 2), "a", "y"}, {QDate(2026, 3, 3), "b", {}}});
    f.start();
    DiaryUnderTest p(f);
    auto *menu = f.mainForm()->findChild<ClipboardMenu *>("PopupMenu1");
    QVERIFY(menu);
    // The grid asks for custom context menus. The test triggers the menu's actions directly after
    // setTarget.
    QCOMPARE(p.grid->contextMenuPolicy(), Qt::CustomContextMenu);
    menu->setTarget(p.grid);
    // Row 0, column 0 holds 2 March's tag y. It is copied and pasted into row 1's tag, which is
    // posted at once.
    p.grid->setCurrentCell(0, 0);
    menu->findChild<QAction *>("PopUpCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("y"));
    p.grid->setCurrentCell(1, 0);
    menu->findChild<QAction *>("PopUpPaste")->trigger();
    QCOMPARE(storedDays(f).at(1).tag, QStringLiteral("y"));
    QVERIFY(!f.form()->session().diary().isEditing());
    // cut empties the field and posts
    menu->findChild<QAction *>("PopUpCut")->trigger();
    QCOMPARE(storedDays(f).at(1).tag, QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("y"));
    // a word pasted into the date column is refused with the conversion error
    QApplication::clipboard()->setText("soon");
    p.grid->setCurrentCell(1, 1);
    menu->findChild<QAction *>("PopUpPaste")->trigger();
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error).size(), 1);
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).first().contains("soon"));
    // The refused paste leaves the stored date unchanged and the diary out of edit.
    QCOMPARE(storedDays(f).at(1).date, QDate(2026, 3, 3));
    QVERIFY(!f.form()->session().diary().isEditing());

    // the memo's selection
    menu->setTarget(p.memo);
    p.memo->selectAll();
    menu->findChild<QAction *>("PopUpCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), p.memo->toPlainText());
}

// The same steps in the separate calendar window opened from the Calendar menu. 31 May a month on
// clamps to 30 June, 29 February a year back clamps to 28 February, and two weeks on from 1 March
// gives 15 March.
void TestDiaryPage::calendarWindowSteps_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("month on from 31 May") << QDate(2026, 5, 31) << "NextMonthBtn"
                                          << QDate(2026, 6, 30);
    QTest::newRow("year back from 29 February") << QDate(2024, 2, 29) << "PrevYrBtn"
                                                << QDate(2023, 2, 28);
    QTest::newRow("two weeks on") << QDate(2026, 3, 1) << "Next2WeekBtn" << QDate(2026, 3, 15);
}

void TestDiaryPage::calendarWindowSteps()
{
    QFETCH(QDate, from);
    QFETCH(QString, button);
    QFETCH(QDate, expected);
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    QAction *menu = f.form()->menuAction("Calendar");
    QVERIFY(menu && menu->isEnabled());
    bool ran = false;
    // The window is modal, so menu->trigger() blocks. The checks run from a zero-delay timer
    // inside that modal loop, and CloseBtn closes the window so that trigger() returns.
    QTimer::singleShot(0, [&] {
        auto *w = QApplication::activeModalWidget();
        QVERIFY(w && w->objectName() == QLatin1String("TCalForm"));
        QCOMPARE(w->windowTitle(), QStringLiteral(" Calendar"));
        auto *cal = w->findChild<QCalendarWidget *>("Calendar");
        auto *head = w->findChild<FlashingLabel *>("CalHead");
        // The window's heading uses its own comma form and does not flash on today.
        QCOMPARE(head->text(), QStringLiteral("Sunday, 15 March, 2026,"));
        QVERIFY(!head->isFlashing());
        QVERIFY(!w->findChild<ShapeButton *>("PrevYrBtn")->isPlain());
        cal->setSelectedDate(from);
        w->findChild<ShapeButton *>(button)->click();
        QCOMPARE(cal->selectedDate(), expected);
        QCOMPARE(head->text(), expected.toString("dddd, d MMMM , yyyy"));
        // The heading flashes only when the chosen day is not today.
        QCOMPARE(head->isFlashing(), expected != now.date());
        w->findChild<ShapeButton *>("NowBtn")->click();
        QCOMPARE(cal->selectedDate(), now.date());
        QVERIFY(!head->isFlashing());
        ran = true;
        w->findChild<ShapeButton *>("CloseBtn")->click();
    });
    menu->trigger();
    // ran proves the timer body reached its end, because a failed QVERIFY inside the lambda only
    // returns from the lambda.
    QVERIFY(ran);
    // After closing, no TCalForm child remains on the main form.
    QVERIFY(!f.mainForm()->findChild<QWidget *>("TCalForm"));
}

BRELVAN_TEST_MAIN(TestDiaryPage)
#include "tst_diarypage.moc"
