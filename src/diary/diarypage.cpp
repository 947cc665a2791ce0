#include "diary/diarypage.h"

#include "platform/widgets/editrefusal.h"

#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "diary/clipboardmenu.h"
#include "diary/datestep.h"
#include "diary/diaryreport.h"
#include "diary/diarytext.h"
#include "diary/tcalform.h"
#include "diary/todolist.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/recordnavigator.h"
#include "platform/widgets/shapebutton.h"
#include "data/appsettings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <optional>
#include <stdexcept>

namespace Brelvan {

using Table::Dataset;

using namespace DiaryText;

namespace {

// Shown when any step of selectionChosen throws.
const QString selectionFailed = QStringLiteral(
    "Exception 03: Query Error, ensure editing is done in \"All\" records mode.");

} // namespace

DiaryPage *createDiaryPage(MainAccess &main)
{
    // The page is parented to the tab, so it is destroyed with the tab.
    auto *page = new DiaryPage(main, main.tab(Page::Diary));
    // the menu's "Calendar": a new calendar window each time, shown modally, then freed
    QAction *calendar = main.calendarCommand();
    calendar->setEnabled(true);
    // main is captured by reference, so it must outlive this connection; the form lives on the
    // stack and is freed as soon as exec returns.
    QObject::connect(calendar, &QAction::triggered, page, guardedSlot([&main] {
        AppSettings &s = main.settings();
        TCalForm form(s.color(QStringLiteral("Grad1Str")), s.color(QStringLiteral("Grad2Str")),
                      s.color(QStringLiteral("Grad3Str")), main.window());
        form.exec();
    }));
    return page;
}

DiaryPage::DiaryPage(MainAccess &main, QWidget *tab) : QObject(tab), m_main(main), m_tab(tab)
{
    setObjectName(QStringLiteral("DiaryPage"));
    m_diary = main.session().dataset(QStringLiteral("Diary"));
    m_diaryQ = main.session().dataset(QStringLiteral("DiaryQ"));
    // m_source is set to Diary before build and useSource, so the first useSource sees Diary as
    // the previous source: nothing is connected yet and no refresh is triggered.
    m_source = m_diary;
    build(tab);
    connectButtons();
    useSource(m_diary);

    MainEvents &ev = main.events();
    // today() positions the record and loads the memo before focusMemoEnd, so the cursor lands at
    // the end of the loaded text.
    connect(&ev, &MainEvents::shown, this, guardedSlot([this] {
        applyColours();
        attachClipboardMenu();
        today();
        focusMemoEnd();
    }));
    connect(&ev, &MainEvents::activated, this, guardedSlot([this] {
        // On activation the record is put back on the calendar's day, and both headings are
        // rebuilt in headingFormat.
        goToDate();
        m_calHead->setCaption(QStringLiteral("Todays Date ")
                              + clock().today().toString(headingFormat));
        setHeading(QStringLiteral("Diary for ") + calendarDate().toString(headingFormat));
        // the window settles the short date format right after this: the grid follows it
        QTimer::singleShot(0, this, [this] { m_grid->setDateFormat(shortDateFormat()); });
    }));
    connect(&ev, &MainEvents::todayRequested, this, guardedSlot([this] { today(); }));
    connect(&ev, &MainEvents::settingsChanged, this, guardedSlot([this] { applyColours(); }));
    connect(&ev, &MainEvents::closing, this, [this] {
        // Switching back to Diary first refreshes it if a selection was in use, before the to-do
        // list is saved.
        useSource(m_diary);
        try {
            saveToDo();
        } catch (const std::exception &e) {
            // logged and shown by the application once the close sequence is done
            const std::string what = e.what();
            QTimer::singleShot(0, qApp, [what] { throw std::runtime_error(what); });
        }
    });

    // at creation, so the box holds the list before the window is shown
    try {
        loadToDo();
    } catch (const std::exception &e) {
        // The message is copied into the lambda because the caught exception dies with this block;
        // the zero timer rethrows it from the event loop after construction.
        const std::string what = e.what();
        QTimer::singleShot(0, qApp, [what] { throw std::runtime_error(what); });
    }
}

DiaryPage::~DiaryPage() = default;

void DiaryPage::connectButtons()
{
    auto nav = [this](const char *name) {
        return button(name);
    };
    // every handler of the page runs guarded: a failure is logged and shown, and the
    // program carries on
    auto on = [this, nav](const char *name, auto handler) {
        // Each named button's click runs its handler through guardedSlot.
        connect(nav(name), &ShapeButton::clicked, this, guardedSlot(handler));
    };
    on("NowBtn", [this] { today(); });
    // The week flag says whether a step may rewrite the heading in stepHeadingFormat; week steps
    // are fixed day offsets, while month and year steps use DateStep.
    struct Step { const char *name; QDate (*f)(const QDate &); bool week; };
    static const Step steps[] = {
        {"NextWeekBtn", [](const QDate &d) { return d.addDays(7); }, true},
        {"PrevWeekBtn", [](const QDate &d) { return d.addDays(-7); }, true},
        {"Next2WeekBtn", [](const QDate &d) { return d.addDays(14); }, true},
        {"Prev2WeekBtn", [](const QDate &d) { return d.addDays(-14); }, true},
        {"NextMonthBtn", DateStep::monthOn, false},
        {"PrevMonthBtn", DateStep::monthBack, false},
        {"NextYrBtn", DateStep::yearOn, false},
        {"PrevYrBtn", DateStep::yearBack, false},
    };
    for (const Step &s : steps) {
        ShapeButton *b = nav(s.name);
        // The function pointer and flag are copied from the static table into locals for the
        // lambda to capture.
        const auto f = s.f;
        const bool week = s.week;
        on(s.name, [this, b, f, week] { step(b, f, week); });
    }
    // selectionChanged fires both for user picks and for setSelectedDate in setCalendarDate, so
    // every date change reaches goToDate.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            guardedSlot([this] { goToDate(); }));
    connect(m_calendar, &QCalendarWidget::clicked, this, guardedSlot([this] {
        setGridColour(Qt::black);
        m_daytime->setFocus();
    }));
    on("ClearDiaryTagsBtn", [this] { clearTags(); });
    on("DayPos", [this] { dayPos(); });
    on("DiaryCopyNotesBtn", [this] { copyNotes(); });
    on("MateBtn", [this] { mate(); });
    // textChanged also fires when loadMemo replaces the text; memoEdited skips those through
    // m_loadingMemo.
    connect(m_daytime, &QPlainTextEdit::textChanged, this, guardedSlot([this] { memoEdited(); }));
    const std::pair<const char *, Search> searches[] = {
        {"SearchBtn", Search::FromStart}, {"ScanBtn", Search::Scan},
        {"RevScanBtn", Search::ReverseScan}, {"NextBtn", Search::Next},
        {"PriorBtn", Search::Prior}};
    for (const auto &[name, how] : searches) {
        // The binding is copied into a plain variable so the lambda captures an ordinary value.
        const Search h = how;
        on(name, [this, h] { search(h); });
    }
    on("ScrollBtn", [this] { highlightAll(); });
    on("DiaryBtn", [this] { diaryReport(); });
    // The preview uses the to-do box's current text, not the saved file.
    on("PrintToDoBtn", [this, nav] {
        flip(nav("PrintToDoBtn"));
        previewToDoReport(m_main, m_toDo->toPlainText());
    });
}

// --- navigation ----------------------------------------------------------------------------

QDate DiaryPage::calendarDate() const
{
    return m_calendar->selectedDate();
}

void DiaryPage::setHeading(const QString &text)
{
    m_dayHead->setText(text);
}

void DiaryPage::highlightNav(ShapeButton *used)
{
    // Only the used button stays lit; passing null clears every navigation button.
    for (ShapeButton *b : std::as_const(m_navButtons))
        b->setHighlighted(b == used, grad(2), grad(1));
}

void DiaryPage::goToDate()
{
    WaitCursor wait;
    const QDate date = calendarDate();
    // Any day but today makes the heading flash.
    if (date != clock().today()) {
        m_dayHead->setFlashing(true);
        setHeading(QStringLiteral("Diary for ") + date.toString(headingFormat));
    } else {
        // On today, NowBtn is lit and the others are cleared, except those with "2Week" in their
        // names, which keep their state; Next2WeekBtn stays lit after a two-week step lands on
        // today.
        for (ShapeButton *b : std::as_const(m_navButtons)) {
            if (b->objectName() == QLatin1String("NowBtn"))
                b->setHighlighted(true, grad(2), grad(1));
            else if (!b->objectName().contains(QLatin1String("2Week")))
                b->setHighlighted(false, grad(2), grad(1));
        }
        m_dayHead->setFlashing(false);
        setHeading(QStringLiteral("Diary for ") + date.toString(headingFormat));
    }
    positionDiary(date);
}

// Moves Diary to the record for date, creating it when missing; an invalid date or a session
// without a database does nothing.
void DiaryPage::positionDiary(const QDate &date)
{
    // without tables (the session failed to open) there is nothing to position
    if (!date.isValid() || !m_diary->database())
        return;
    if (!m_diary->isOpen())
        m_diary->open();
    // findNearest lands on the matching day or the next later one; false means no later day
    // exists.
    const bool found = m_diary->findNearest({date});
    // With days 3 and 7 stored and date 5, the search lands on 7, so the new record is inserted
    // before it; with date 9, nothing later exists and the record is appended.
    if (found && m_diary->date(QStringLiteral("DATE")) == date)
        return;
    // insert before the next later day so the table stays in key order
    if (found)
        m_diary->insert();
    else
        m_diary->append();
    m_diary->setValue(QStringLiteral("DATE"), date);
    try {
        m_diary->post();
    } catch (const std::exception &) {
        // another copy on the same tables may have made the day meanwhile: use its record
        m_diary->cancel();
        // After the refresh the day must now exist; if it still does not, the original post error
        // is rethrown.
        m_diary->refresh();
        if (!m_diary->findNearest({date}) || m_diary->date(QStringLiteral("DATE")) != date)
            throw;
    }
}

void DiaryPage::setCalendarDate(const QDate &date)
{
    // An invalid date is ignored.
    if (!date.isValid())
        return;
    // Selecting the date already shown emits no selectionChanged, so goToDate is called directly
    // to keep the heading and record in step.
    if (date == m_calendar->selectedDate())
        goToDate();
    else
        m_calendar->setSelectedDate(date);
}

void DiaryPage::focusMemoEnd()
{
    m_daytime->setFocus();
    m_daytime->moveCursor(QTextCursor::End);
}

void DiaryPage::step(ShapeButton *button, const std::function<QDate(const QDate &)> &newDate,
                     bool weekHeading)
{
    // Pending edits are posted before the record moves, so the day being left keeps its text.
    postBoth();
    setGridColour(Qt::black);
    highlightNav(button);
    useSource(m_diary);
    const QDate before = calendarDate();
    // wasToday is taken before the move, because the heading rule depends on where the step
    // started.
    const bool wasToday = before == clock().today();
    const QDate after = newDate(before);
    setCalendarDate(after);
    // goToDate has already set the heading; a week step that starts from a day other than today
    // replaces it with the " Diary for " text in stepHeadingFormat.
    if (weekHeading && !wasToday)
        setHeading(QStringLiteral(" Diary for ") + after.toString(stepHeadingFormat));
    m_dayHead->setFlashing(calendarDate() != clock().today());
    focusMemoEnd();
}

void DiaryPage::today()
{
    postBoth();
    setGridColour(Qt::black);
    highlightNav(button("NowBtn"));
    useSource(m_diary);
    // Resets the selection box to its first entry, which selectionChosen treats as all records.
    m_diarySel->setCurrentIndex(0);
    m_flashDiary->hide();
    setCalendarDate(clock().today());
    m_dayHead->setFlashing(false);
    focusMemoEnd();
}

void DiaryPage::gridRowChosen()
{
    // Moves the calendar to the date of the source's current row; a closed or empty source, or a
    // row without a valid date, changes nothing.
    if (!m_source || !m_source->isOpen() || m_source->isEmpty())
        return;
    const QDate d = m_source->date(QStringLiteral("DATE"));
    if (!d.isValid())
        return;
    setCalendarDate(d);
    if (d == clock().today())
        button("NowBtn")
            ->setHighlighted(true, grad(2), grad(1));
}

void DiaryPage::appendToDay(const QString &lines)
{
    // Pending edits are posted, and the day's record is made sure to exist, before the lines are
    // appended and posted.
    postBoth();
    positionDiary(calendarDate());
    m_diary->edit();
    m_diary->setValue(QStringLiteral("Day"),
                      withLine(m_diary->text(QStringLiteral("Day")), lines));
    m_diary->post();
    // When a selection is shown, DiaryQ is refreshed so its rows show the appended text.
    if (m_source == m_diaryQ && m_diaryQ->isOpen())
        m_diaryQ->refresh();
    m_main.goToPage(Page::Diary);
}

// --- source, memo and grid -----------------------------------------------------------------

void DiaryPage::useSource(Dataset *dataset)
{
    // the memo and the grid follow only the source in use
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    // notes edited in a selection were written through DiaryQ: Diary reads them again, or
    // its next post of such a day would be refused as changed by someone else
    const bool leavingSelection = m_source == m_diaryQ && dataset == m_diary;
    // The new source is stored before the refresh, because the refresh's signals must not reach
    // loadMemo through the old connections.
    m_source = dataset;
    if (leavingSelection && m_diary->isOpen())
        m_diary->refresh();
    // The memo reloads on a move, a reset, a re-enable, or a change to the current row; changes to
    // other rows are ignored.
    connect(dataset, &Dataset::currentChanged, this, &DiaryPage::loadMemo);
    connect(dataset, &Dataset::rowsReset, this, &DiaryPage::loadMemo);
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (m_source && row == m_source->row())
            loadMemo();
    });
    connect(dataset, &Dataset::controlsEnabled, this, &DiaryPage::loadMemo);
    // The grid is given the dataset only when it differs; the navigator is set every time.
    if (m_grid->dataset() != dataset)
        m_grid->setDataset(dataset);
    m_navigator->setDataset(dataset);
    loadMemo();
}

void DiaryPage::postBoth()
{
    // Edits may be pending in either dataset, so both are posted; closed ones are skipped.
    for (Dataset *ds : {m_diary, m_diaryQ}) {
        if (ds->isOpen())
            ds->postIfEditing();
    }
}

void DiaryPage::loadMemo()
{
    // While controls are disabled, as during the tag walk, the memo is not reloaded on each row
    // move.
    if (!m_source || m_source->controlsDisabled())
        return;
    QString text;
    bool editable = false;
    // A closed or empty source gives an empty, read-only memo.
    if (m_source->isOpen() && !m_source->isEmpty()) {
        text = toEditor(m_source->text(QStringLiteral("Day")));
        // Only a live source makes the memo editable; a DiaryQ result that is not live shows its
        // text read-only.
        editable = m_source->isLive();
    }
    m_daytime->setReadOnly(!editable);
    // Unchanged text is not reset, which keeps the cursor where it is and emits no textChanged.
    if (m_daytime->toPlainText() == text)
        return;
    // The flag makes memoEdited ignore the textChanged that setPlainText raises.
    m_loadingMemo = true;
    m_daytime->setPlainText(text);
    m_loadingMemo = false;
}

bool DiaryPage::startEditForKey(QKeyEvent *key)
{
    // Typing means Backspace, Delete, paste, cut, or any key that produces text without Ctrl or
    // Alt.
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool typing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                        || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)
                        || (!command && !key->text().isEmpty());
    // Returning true lets the key through unchanged when no edit needs starting: non-typing keys,
    // a read-only memo, no source, a source that is not live, an empty source, or an edit already
    // open.
    if (!typing || m_daytime->isReadOnly() || !m_source || !m_source->isLive()
        || m_source->isEmpty() || m_source->isEditing())
        return true;
    // While a refusal is being swallowed, keys are dropped without another edit attempt.
    if (EditRefusal::swallowing())
        return false;
    try {
        // The edit starts before the key is applied, so the change lands in edit mode; a refusal
        // returns false, and eventFilter then consumes the key.
        m_source->edit();
    } catch (const std::exception &refused) {
        // the day keeps its stored text; the key is not applied
        EditRefusal::report(QString::fromUtf8(refused.what()));
        return false;
    }
    return true;
}

void DiaryPage::memoEdited()
{
    // Handles changes that arrive without a key press; on a refused edit the stored text is loaded
    // back over the change.
    if (m_loadingMemo || !m_source || !m_source->isLive() || m_source->isEmpty())
        return;
    if (!m_source->isEditing()) {
        try {
            m_source->edit();
        } catch (const std::exception &refused) {
            loadMemo();
            EditRefusal::report(QString::fromUtf8(refused.what()));
            return;
        }
    }
    // Each change writes the whole memo in stored form; it is posted later by postBoth.
    m_source->setValue(QStringLiteral("Day"), toStored(m_daytime->toPlainText()));
}

void DiaryPage::stampMemo()
{
    if (!m_source || !m_source->isOpen() || m_source->isEmpty())
        return;
    // edit() is not guarded here; a refusal throws to the guarded call in eventFilter, and the
    // stamp is not added.
    m_source->edit();
    const QString note = toStored(m_daytime->toPlainText());
    // The stamp for the current time is added as a new line after the memo's text, and the record
    // is posted at once.
    m_source->setValue(QStringLiteral("Day"), withLine(note, noteStamp(clock().now())));
    m_source->post();
    loadMemo();
    m_daytime->moveCursor(QTextCursor::End);
}

void DiaryPage::setGridColour(const QColor &colour)
{
    // The grid's text colour marks the mode: black for all records, red for tagged days, blue for
    // a text search.
    QPalette p = m_grid->palette();
    p.setColor(QPalette::Text, colour);
    m_grid->setPalette(p);
}

// --- selection box and head tools ----------------------------------------------------------

void DiaryPage::selectionChosen(int index)
{
    try {
        // Every step runs inside the try, so any failure ends in the selectionFailed message and
        // is not rethrown.
        postBoth();
        if (!m_diary->isOpen())
            m_diary->open();
        // Tags are counted on Diary, after switching the source to it, under a wait cursor that
        // ends with the block.
        int tagged = 0;
        {
            WaitCursor wait;
            useSource(m_diary);
            const int tag = m_diary->fieldIndex(QStringLiteral("Tag"));
            for (int r = 0; r < m_diary->rowCount(); ++r) {
                if (m_diary->valueAt(r, tag).toString() == QLatin1String("y"))
                    ++tagged;
            }
        }
        // only the tagged selection needs a tagged day; "All" and "Find Text" do not
        if (tagged == 0 && index == 1) {
            dialogs().information(QStringLiteral("At least one record must be have a Tag of y"));
            today();
            return;
        }
        // Index 0 is all records: posting, black text and today, with no query.
        if (index == 0) {
            m_diary->postIfEditing();
            setGridColour(Qt::black);
            today();
            return;
        }
        // The query is built as lines, one SELECT and then the ordering; for index 1 that is the
        // tagged SELECT followed by "ORDER by Date".
        QStringList sql;
        if (index == 1) {
            sql << QStringLiteral("SELECT * FROM Diary WHERE Tag = \"y\"");
        } else {
            const std::optional<QString> answer = dialogs().input(
                QStringLiteral("CASE SENSITIVE  search for"),
                QStringLiteral("Enter Search Criteria"), m_findText);
            // a cancelled box answers with its preset, as the old input box did
            m_findText = answer.value_or(m_findText);
            // An empty search text selects every row, and the user is told so before the query
            // opens.
            if (!m_findText.isEmpty())
                sql << QStringLiteral("SELECT * FROM Diary WHERE Day LIKE ")
                           + Table::containsPattern(m_findText);
            else
                sql << QStringLiteral("SELECT * FROM Diary");
        }
        sql << QStringLiteral("ORDER by Date");
        WaitCursor wait;
        // The source is switched before DiaryQ is closed and reopened, so the memo and grid follow
        // the query's new rows.
        useSource(m_diaryQ);
        m_diaryQ->close();
        m_diaryQ->setSql(sql);
        if (index == 2 && m_findText.isEmpty())
            dialogs().information(QStringLiteral("Data was NOT specified"));
        m_diaryQ->open();
        if (!m_diaryQ->isEmpty()) {
            m_diaryQ->first();
            // the calendar stays where it was when nothing matched: no day is made for it
            setCalendarDate(m_diaryQ->date(QStringLiteral("DATE")));
        }
        m_dayHead->setFlashing(calendarDate() != clock().today());
        setGridColour(index == 1 ? QColor(Qt::red) : QColor(Qt::blue));
        // The flash label shows when the query's rows are not live, that is, read-only.
        m_flashDiary->setVisible(!m_diaryQ->isLive());
    } catch (const std::exception &) {
        dialogs().error(selectionFailed);
    }
}

void DiaryPage::flip(ShapeButton *button)
{
    button->flipHighlight(grad(2), grad(1));
}

void DiaryPage::clearTags()
{
    flip(button("ClearDiaryTagsBtn"));
    // Controls are disabled for the walk so the memo is not reloaded for each row, and they are
    // re-enabled on both the normal and the failing path.
    auto walk = [this] {
        WaitCursor wait;
        postBoth();
        useSource(m_diary);
        if (!m_diary->isOpen())
            m_diary->open();
        m_diary->disableControls();
        try {
            Dataset::Walk w(*m_diary);
            for (m_diary->first(); !m_diary->eof(); m_diary->next()) {
                // Only rows with a tag are edited and posted.
                if (!m_diary->text(QStringLiteral("Tag")).isEmpty()) {
                    m_diary->edit();
                    m_diary->setValue(QStringLiteral("Tag"), QVariant());
                    m_diary->post();
                }
            }
        } catch (...) {
            m_diary->enableControls();
            throw;
        }
        m_diary->enableControls();
    };
    // today() runs whether the walk succeeds or fails; a failure is then rethrown to guardedSlot.
    try {
        walk();
    } catch (...) {
        today();
        throw;
    }
    today();
}

void DiaryPage::dayPos()
{
    flip(button("DayPos"));
    // Toggles the cursor: from anywhere but the start it goes to the start, and from the start it
    // goes to the end.
    if (m_daytime->textCursor().position() != 0)
        m_daytime->moveCursor(QTextCursor::Start);
    else
        m_daytime->moveCursor(QTextCursor::End);
    m_daytime->setFocus();
}

void DiaryPage::copyNotes()
{
    flip(button("DiaryCopyNotesBtn"));
    m_daytime->selectAll();
    // selectAll only shows what was taken; the clipboard gets the memo in its stored form.
    QApplication::clipboard()->setText(toStored(m_daytime->toPlainText()));
}

void DiaryPage::mate()
{
    flip(button("MateBtn"));
    // The last chosen file is the preset; an empty result means the box was cancelled.
    const QString file = dialogs().openFile(QString(), m_main.values().lettersFolder,
                                            QStringLiteral("All|*.*"),
                                            m_main.settings().value(QStringLiteral("MateStr")));
    if (file.isEmpty())
        return;
    // The choice is remembered even when the file then cannot be opened.
    m_main.settings().setValue(QStringLiteral("MateStr"), file);
    // the desktop says nothing when it cannot open a file: the user is told why here
    const QFileInfo chosen(file);
    QString why;
    // The checks run in order: existence, then readability, then the desktop open; only the first
    // failure's reason is shown.
    if (!chosen.exists())
        why = QStringLiteral("there is no such file.");
    else if (!chosen.isReadable())
        why = QStringLiteral("you may not read it (permission denied).");
    else if (!shell().open(file))
        why = QStringLiteral("no program on this computer opens files of this kind.");
    if (!why.isEmpty())
        dialogs().warning(QDir::toNativeSeparators(file) + QStringLiteral(" cannot be opened: ")
                          + why);
}

void DiaryPage::diaryReport()
{
    flip(button("DiaryBtn"));
    postBoth();
    // The report covers the current source's rows; a closed source gives no report and leaves the
    // record where it is.
    Dataset &rows = m_source == m_diaryQ ? *m_diaryQ : *m_diary;
    if (!rows.isOpen())
        return;
    previewDiaryReport(m_main, rows);
    // back on the calendar's day rather than the first one, so the memo keeps editing the
    // day the heading names
    positionDiary(calendarDate());
}

void DiaryPage::showHiddenPages(bool show)
{
    // The Inventory and Wages pages are shown or hidden together.
    m_main.setPageVisible(Page::Inventory, show);
    m_main.setPageVisible(Page::Wages, show);
}

// --- to-do list ----------------------------------------------------------------------------

void DiaryPage::loadToDo()
{
    m_toDo->clear();
    m_toDoList = std::make_unique<ToDoList>(m_main.values().toDoFile);
    m_toDo->setPlainText(m_toDoList->load());
    m_toDoList->settle(m_toDo->toPlainText());
}

void DiaryPage::saveToDo()
{
    if (!m_toDoList)
        return;
    const ToDoList::Result r = m_toDoList->save(m_toDo->toPlainText());
    // Only the Reloaded and Merged outcomes change the box; every other outcome leaves the box's
    // text as it is.
    if (r.outcome != ToDoList::Outcome::Reloaded && r.outcome != ToDoList::Outcome::Merged)
        return;
    m_toDo->setPlainText(r.text);
    m_toDoList->settle(m_toDo->toPlainText());
    // A merge is reported with the list's path, after the box already shows the merged text.
    if (r.outcome == ToDoList::Outcome::Merged) {
        dialogs().information(
            QStringLiteral("The to-do list was changed by another copy of Brelvan while this "
                           "copy had it open. Both are kept: the lines added here now follow "
                           "the other copy's list."),
            m_toDoList->path());
    }
}

bool DiaryPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // A memo key press is consumed when startEditForKey refuses it.
    if (t == QEvent::KeyPress && watched == m_daytime)
        return !startEditForKey(static_cast<QKeyEvent *>(event));
    if (t == QEvent::MouseButtonDblClick) {
        if (watched == m_daytime->viewport()) {
            // A double click in the memo adds a time stamp; guarded catches a refused edit.
            guarded([this] { stampMemo(); });
            return true;
        }
        if (watched == m_toDo->viewport()) {
            m_toDo->moveCursor(QTextCursor::End);
            QString text = m_toDo->toPlainText();
            // The stamp is put on its own line: "buy milk" becomes "buy milk", a newline, then the
            // stamp.
            if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
                m_toDo->insertPlainText(QStringLiteral("\n"));
            m_toDo->insertPlainText(noteStamp(clock().now()));
            return true;
        }
    } else if (t == QEvent::FocusIn && watched == m_toDo && m_toDoList) {
        // another copy's list is taken before this one is edited, as long as it is unchanged
        guarded([this] {
            // refresh returns text only when the box should take another copy's list; the box is
            // then replaced, settled and put at its end.
            if (const auto text = m_toDoList->refresh(m_toDo->toPlainText())) {
                m_toDo->setPlainText(*text);
                m_toDoList->settle(m_toDo->toPlainText());
                m_toDo->moveCursor(QTextCursor::End);
            }
        });
    } else if (t == QEvent::FocusOut) {
        // Leaving the to-do box saves the list; leaving the memo posts pending edits.
        if (watched == m_toDo)
            guarded([this] { saveToDo(); });
        else if (watched == m_daytime)
            guarded([this] { postBoth(); });
    } else if (t == QEvent::Hide && watched == m_tab) {
        // Hiding the tab posts pending edits of both datasets.
        guarded([this] { postBoth(); });
    } else if (t == QEvent::Show && watched == m_tab) {
        m_daytime->setFocus();
    }
    // The base filter is returned for every event not consumed above, so focus, show and hide
    // events still reach their widgets.
    return QObject::eventFilter(watched, event);
}

} // namespace Brelvan
