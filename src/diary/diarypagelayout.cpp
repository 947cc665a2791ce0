// The Diary page's controls: built in code, named, captioned and hinted, then coloured.
#include "diary/diarypage.h"

#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "diary/clipboardmenu.h"
#include "diary/diarytext.h"
#include "platform/desktop/clock.h"
#include "platform/widgets/analogclock.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/recordnavigator.h"
#include "platform/widgets/shapebutton.h"
#include "data/appsettings.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Brelvan {

using namespace DiaryText;

namespace {

// Changes only the Base role, the background of text entry and item views; every other colour of
// the widget's palette stays as it was.
void setBase(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

// --- layout ------------------------------------------------------------------------------

ShapeButton *DiaryPage::addButton(QWidget *parent, const char *name, const QString &caption,
                                  const QString &hint)
{
    // Every button gets the silver-to-grey gradient and is recorded twice: in m_buttons, which
    // keeps creation order, and in m_buttonByName under its object name.
    auto *b = new ShapeButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    setHint(b, hint);
    b->setGradient(ShapeButton::silver(), ShapeButton::grey());
    // buildDayHead walks this list and lays out only the buttons whose parent is its own panel, so
    // creation order there becomes left-to-right order.
    m_buttons << b;
    m_buttonByName.insert(b->objectName(), b);
    return b;
}

// Stacks the head, the band and the day heading top to bottom with no margins or gaps, then the
// day notes editor. The editor alone gets stretch 1, so it takes all spare height.
void DiaryPage::build(QWidget *tab)
{
    auto *v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildHead());
    v->addWidget(buildBand());
    v->addWidget(buildDayHead());

    m_daytime = new QPlainTextEdit(tab);
    m_daytime->setObjectName(QStringLiteral("Daytime"));
    setHint(m_daytime, QStringLiteral("Double click to append Date and Time, Right click to "
                                      "Cut/Copy/Paste hilighted text."));
    // The page filters both the editor and its viewport. A QPlainTextEdit gets key and focus
    // events itself, but mouse clicks, double clicks included, arrive at its viewport.
    m_daytime->installEventFilter(this);
    m_daytime->viewport()->installEventFilter(this);
    v->addWidget(m_daytime, 1);
    // The tab itself is filtered too, so the page also sees events aimed at the whole tab.
    tab->installEventFilter(this);
}

QWidget *DiaryPage::buildHead()
{
    // The panel is made without a parent; it becomes a child of the tab when build adds it to the
    // tab's layout.
    m_calHead = new GradientPanel;
    m_calHead->setObjectName(QStringLiteral("CalHead"));
    m_calHead->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The date is read from clock() once, while the page is built.
    m_calHead->setCaption(QStringLiteral("Todays Date ")
                          + clock().today().toString(headingFormat));
    QFont f = m_calHead->font();
    f.setBold(true);
    f.setPointSize(12);
    m_calHead->setFont(f);
    m_calHead->setMinimumHeight(34);
    auto *h = new QHBoxLayout(m_calHead);
    h->setContentsMargins(6, 3, 6, 3);
    // The stretch comes before every widget, so the button, label, navigator and combo box sit at
    // the right end and the left-aligned caption keeps the space on the left.
    h->addStretch(1);

    // This button also lands in m_buttons. buildDayHead skips it because its parent is the head
    // panel, so it is laid out here only.
    ShapeButton *clear = addButton(m_calHead, "ClearDiaryTagsBtn", QStringLiteral("Clear Tags"),
                                   QStringLiteral("Turn Filter off and Clear Tags from all "
                                                  "Records."));
    h->addWidget(clear);

    // It flashes from the start but stays hidden, so showing it is all it takes to give the
    // flashing warning.
    m_flashDiary = new FlashingLabel(QStringLiteral("Edits Disabled"), m_calHead);
    m_flashDiary->setObjectName(QStringLiteral("FlashDiary"));
    setHint(m_flashDiary, QStringLiteral("Flashing :=  Edits will NOT be saved."));
    m_flashDiary->setFlashing(true);
    m_flashDiary->hide();
    h->addWidget(m_flashDiary);

    using Nav = RecordNavigator;
    auto *nav = new RecordNavigator(Nav::First | Nav::Last | Nav::Delete | Nav::Edit
                                        | Nav::Post | Nav::Cancel | Nav::Refresh,
                                    m_calHead);
    nav->setObjectName(QStringLiteral("DiaryNavigator"));
    m_navigator = nav;
    h->addWidget(nav);

    m_diarySel = new QComboBox(m_calHead);
    m_diarySel->setObjectName(QStringLiteral("DiarySel"));
    // selectionChosen gets the item's index, so the order matters: 0 is All, 1 is Tag, 2 is Find
    // Text.
    m_diarySel->addItems({QStringLiteral("All"), QStringLiteral("Tag"),
                          QStringLiteral("Find Text")});
    setHint(m_diarySel, QStringLiteral("Filter Diary Records / Search for records containing "
                                       "Information."));
    // QComboBox::activated fires only when the user picks an item, not when code sets the current
    // index, so setting the combo from code never runs selectionChosen.
    connect(m_diarySel, &QComboBox::activated, this,
            guardedSlot([this](int index) { selectionChosen(index); }));
    h->addWidget(m_diarySel);
    // A double click on the head calls showHiddenPages with true; the clicks wired in buildDayHead
    // call it with false.
    connect(m_calHead, &GradientPanel::doubleClicked, this,
            guardedSlot([this] { showHiddenPages(true); }));
    return m_calHead;
}

QWidget *DiaryPage::buildBand()
{
    auto *band = new QWidget;
    auto *h = new QHBoxLayout(band);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    m_toDo = new QPlainTextEdit(band);
    m_toDo->setObjectName(QStringLiteral("TDo"));
    setHint(m_toDo, QStringLiteral("ToDo List: Right click to Copy/Cut/Paste hilighted text.\n"
                                   "Automatically saved on exit."));
    m_toDo->setFont(QFont(QStringLiteral("Arial"), 10));
    // With no wrapping and both scroll bars always on, lines stay as typed and the editor's layout
    // does not jump as text grows.
    m_toDo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_toDo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_toDo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Filtered on the editor and its viewport for the same reason as the day notes editor.
    m_toDo->installEventFilter(this);
    m_toDo->viewport()->installEventFilter(this);
    h->addWidget(m_toDo, 1);

    m_teal = new GradientPanel(band);
    m_teal->setObjectName(QStringLiteral("TealPanel"));
    auto *g = new QGridLayout(m_teal);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    m_calendar = new QCalendarWidget(m_teal);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    setHint(m_calendar, QStringLiteral("Click to Select"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(clock().today());
    // The calendar spans rows 0 to 5 of column 0. The clock takes row 0 across columns 1 and 2,
    // which leaves rows 1 to 5 of those two columns for the buttons.
    g->addWidget(m_calendar, 0, 0, 6, 1);
    m_clock = new AnalogClock(m_teal);
    m_clock->setObjectName(QStringLiteral("Clock"));
    g->addWidget(m_clock, 0, 1, 1, 2);

    // Each entry gives a button's grid cell. For example, PrevWeekBtn at row 3, column 1 sits left
    // of NextWeekBtn at row 3, column 2, and Today at row 1, column 1 leaves row 1, column 2
    // empty.
    struct Nav { const char *name; const char *caption; const char *hint; int row, col; };
    static const Nav navs[] = {
        {"NowBtn", "Today", "Return to Today", 1, 1},
        {"Next2WeekBtn", "+2 Wk", "Next Week (from current Calendar date)", 2, 2},
        {"NextWeekBtn", "Week ", "Next Week (from current Calendar date)", 3, 2},
        {"PrevWeekBtn", "Week", "Prior Week (from current Calendar date)", 3, 1},
        {"Prev2WeekBtn", "-2Wk", "Prior Week (from current Calendar date)", 2, 1},
        {"NextMonthBtn", "Month", "Next Month (from current Calendar date)", 4, 2},
        {"PrevMonthBtn", "Month", "Prior Month (from current Calendar date)", 4, 1},
        {"NextYrBtn", "Year ", "Next Year (from current Calendar date)", 5, 2},
        {"PrevYrBtn", " Year", "Prior Year (from current Calendar date)", 5, 1},
    };
    for (const Nav &n : navs) {
        ShapeButton *b = addButton(m_teal, n.name, QString::fromLatin1(n.caption),
                                   QString::fromLatin1(n.hint));
        // addButton appended the button to m_buttons; taking it out again keeps these buttons out
        // of buildDayHead's layout loop and puts them in m_navButtons instead. They stay in
        // m_buttonByName.
        m_buttons.removeOne(b);
        m_navButtons << b;
        g->addWidget(b, n.row, n.col);
    }
    h->addWidget(m_teal, 0);

    m_grid = new DataGrid(band);
    m_grid->setObjectName(QStringLiteral("DiaryGrid"));
    setHint(m_grid, QStringLiteral("Tag with   y   as required for filtering and printing.   "
                                   "Change field to update Diary Notes heading and Calendar "
                                   "Date."));
    // There are two columns. The first is centred; the second names no alignment, and its dates
    // use the short format set next.
    m_grid->setColumns({{QStringLiteral("Tag"), QStringLiteral("Tag"), Qt::AlignCenter},
                        {QStringLiteral("DATE"), QStringLiteral("Date ")}});
    m_grid->setDateFormat(shortDateFormat());
    m_grid->setMinimumWidth(160);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A click on a cell and entering a column both run gridRowChosen, and leaving the grid runs
    // postBoth.
    connect(m_grid, &DataGrid::cellClicked, this, guardedSlot([this] { gridRowChosen(); }));
    connect(m_grid, &DataGrid::columnEntered, this, guardedSlot([this] { gridRowChosen(); }));
    connect(m_grid, &DataGrid::focusLeft, this, guardedSlot([this] { postBoth(); }));
    h->addWidget(m_grid, 1);
    return band;
}

QWidget *DiaryPage::buildDayHead()
{
    // The day-heading strip holds the heading on the left with stretch 1 and the buttons after it.
    m_dayHeadPanel = new GradientPanel;
    m_dayHeadPanel->setObjectName(QStringLiteral("DiaryHeadPanel"));
    auto *h = new QHBoxLayout(m_dayHeadPanel);
    h->setContentsMargins(6, 3, 6, 3);
    h->setSpacing(3);
    m_dayHead = new FlashingLabel(m_dayHeadPanel);
    m_dayHead->setObjectName(QStringLiteral("DiaryHead"));
    // Equal shown and hidden times make an even flash between the two colours set next.
    m_dayHead->setShownTime(500);
    m_dayHead->setHiddenTime(500);
    m_dayHead->setFlashColors(QColor(Qt::black), QColor(Qt::white));
    // Without automatic fill, the Window colour that applyColours puts in this label's palette
    // would not be painted behind its text.
    m_dayHead->setAutoFillBackground(true);
    QFont f = m_dayHead->font();
    f.setBold(true);
    f.setPointSize(11);
    m_dayHead->setFont(f);
    // the heading gives way to the buttons on a narrow window
    m_dayHead->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The Ignored policy lets the layout shrink the heading below its size hint, but not below
    // this minimum width.
    m_dayHead->setMinimumWidth(160);
    h->addWidget(m_dayHead, 1);
    // A click on the heading and a click on the strip around it both call showHiddenPages with
    // false.
    connect(m_dayHead, &FlashingLabel::clicked, this,
            guardedSlot([this] { showHiddenPages(false); }));
    connect(m_dayHeadPanel, &GradientPanel::clicked, this,
            guardedSlot([this] { showHiddenPages(false); }));

    // The buttons are created in display order. The loop below adds them to the layout in that
    // same order, so reordering these calls reorders the strip.
    addButton(m_dayHeadPanel, "DayPos", QStringLiteral("Pos"),
              QStringLiteral("Toggle Top to bottom of Diary Notes "));
    addButton(m_dayHeadPanel, "DiaryCopyNotesBtn", QStringLiteral("Copy"),
              QStringLiteral("Copy all notes to Clipboard"));
    addButton(m_dayHeadPanel, "PriorBtn", QStringLiteral("\u25C4"),
              QStringLiteral("Search for prior entry."));
    addButton(m_dayHeadPanel, "RevScanBtn", QStringLiteral("\u25C4\u25C4"),
              QStringLiteral("Scan BACKWARDS from current calendar date for some text."));
    addButton(m_dayHeadPanel, "SearchBtn", QStringLiteral("Search"),
              QStringLiteral("Search from beginning of Diary for some text."));
    addButton(m_dayHeadPanel, "ScanBtn", QStringLiteral("\u25BA\u25BA"),
              QStringLiteral("Scan from current calendar date for some text."));
    addButton(m_dayHeadPanel, "NextBtn", QStringLiteral("\u25BA"),
              QStringLiteral("Search for next."));
    addButton(m_dayHeadPanel, "ScrollBtn", QStringLiteral("HiLite"),
              QStringLiteral("HighLight search text ON CURRENT DATE  -  Cycles thru this Diary "
                             "date."));
    addButton(m_dayHeadPanel, "DiaryBtn", QStringLiteral("Diary"),
              QStringLiteral("Preview / Print Diary Report"));
    addButton(m_dayHeadPanel, "PrintToDoBtn", QStringLiteral("ToDo"),
              QStringLiteral("Preview / Print ToDo Report"));
    addButton(m_dayHeadPanel, "MateBtn", QStringLiteral("Mate"),
              QStringLiteral("Start another program file."));
    addButton(m_dayHeadPanel, "BusCardBtn", QStringLiteral("Cards"),
              QStringLiteral("Preview / Print Business Cards on Avery J8413 Pre-Cut Card "
                             "Medium "));
    // The parent test leaves out the head's Clear Tags button, and the navigation buttons were
    // already taken out of m_buttons.
    for (ShapeButton *b : std::as_const(m_buttons)) {
        if (b->parentWidget() == m_dayHeadPanel)
            h->addWidget(b);
    }
    return m_dayHeadPanel;
}

// Widgets from other pages are found by object name in the main window, so this has to run after
// every page has built its controls. The menu is parented to the main window.
void DiaryPage::attachClipboardMenu()
{
    // every page has built its controls by the time the window shows
    auto *menu = new ClipboardMenu(m_main.window());
    menu->attach(m_toDo);
    menu->attach(m_daytime);
    // the grid's cells only while it shows the diary itself, not a selection
    menu->attach(m_grid, [this] { return m_source == m_diary; });
    static const char *const others[] = {
        "ClientNotes", "NoteExp",      "NoteInc",      "InventNotes", "WageNote",
        "NamesFilter", "ExpendFilter", "IncomeFilter", "InventFilter", "WagesFilter",
        "Pix"};
    // The named editors and filters of the other pages get the menu with no condition.
    for (const char *name : others)
        menu->attach(m_main.window()->findChild<QWidget *>(QString::fromLatin1(name)));
    // and every record grid, so a right click on any cell works the same way
    for (DataGrid *grid : m_main.window()->findChildren<DataGrid *>()) {
        // The diary grid is left out here so that its conditional attachment above is the only one
        // it has.
        if (grid != m_grid)
            menu->attach(grid);
    }
}

QColor DiaryPage::grad(int n) const
{
    // n picks the setting key; for example, grad(3) reads "Grad3Str".
    return m_main.settings().color(QStringLiteral("Grad%1Str").arg(n));
}

void DiaryPage::applyColours()
{
    // Colours 1 and 2 are the gradient ends of all three panels, 3 is the background of the
    // editors, calendar, grid and heading, and 4 is the grid's alternate row colour.
    for (GradientPanel *p : {m_calHead, m_teal, m_dayHeadPanel})
        p->setGradient(grad(1), grad(2));
    m_clock->setHourHandColor(grad(2));
    for (QWidget *w : {static_cast<QWidget *>(m_toDo), static_cast<QWidget *>(m_calendar),
                       static_cast<QWidget *>(m_daytime)})
        setBase(w, grad(3));
    m_grid->setBackgroundColor(grad(3));
    m_grid->setAlternateColor(grad(4));
    // The heading is a label, so its background is the Window role rather than Base. The label
    // fills it only because autoFillBackground was set in buildDayHead.
    QPalette p = m_dayHead->palette();
    p.setColor(QPalette::Window, grad(3));
    m_dayHead->setPalette(p);
    // highlighted at the show; the navigation shows which one was used last
    button("MateBtn")
        ->setHighlighted(true, grad(2), grad(1));
}

} // namespace Brelvan
