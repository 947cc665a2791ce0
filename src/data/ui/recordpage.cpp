/*
 * Builds and runs a standard record page from a PageSpec. Its head strip holds the field chooser,
 * filter text, sort chooser, an optional toggle, an Edits Disabled flash and a record navigator;
 * below it come a sub-head of tag buttons, a grid beside an optional notes memo, and an optional
 * footer. The chooser, filter and sort choice become a SELECT, which requery() runs by posting,
 * closing, setting the SQL and reopening the page's dataset. Tag, Clear and Reverse walk each
 * shown record under a WalkGuard and a Dataset::Walk. MainEvents::shown applies titles and colours
 * and runs startUp(), and leaving the grid, memo or tab posts an edit.
 */
#include "data/ui/recordpage.h"

#include "data/datasession.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/table/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/notesmemo.h"
#include "platform/widgets/recordnavigator.h"
#include "platform/widgets/shapebutton.h"
#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/guard.h"
#include "data/periodstamp.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QVBoxLayout>

namespace Brelvan {

using Table::Dataset;

namespace {

// Shown by the dataset's before-delete hook, which wire() sets.
const QString deleteWarning = QStringLiteral(
    "Do NOT completley empty databases (Grids) - the software expects to find a data "
    "record.\r\n\r\nAdd new records first.\r\n\r\nCompletely emptying the database may cause "
    "the program to malfunction !");

// Lime marks an unticked toggle; red marks a ticked toggle, the All caption while a selection is
// shown, and the flashing label.
const QColor lime(0x00, 0xFF, 0x00);
const QColor red(0xFF, 0x00, 0x00);
// the cells of the summary and tax columns stand out from the amounts beside them
const QColor tintColour(0xC0, 0xDC, 0xC0);

// Turns the spec's button names into navigator buttons, ignoring case; a name not in the table
// adds nothing, so {"First","next","bogus"} gives First|Next. An empty list gives First, Last,
// Insert, Delete, Post, Cancel and Refresh, with no Prior, Next or Edit.
RecordNavigator::Buttons navigatorButtons(const QStringList &names)
{
    static const QHash<QString, RecordNavigator::Button> byName = {
        {QStringLiteral("first"), RecordNavigator::First},
        {QStringLiteral("prior"), RecordNavigator::Prior},
        {QStringLiteral("next"), RecordNavigator::Next},
        {QStringLiteral("last"), RecordNavigator::Last},
        {QStringLiteral("insert"), RecordNavigator::Insert},
        {QStringLiteral("delete"), RecordNavigator::Delete},
        {QStringLiteral("edit"), RecordNavigator::Edit},
        {QStringLiteral("post"), RecordNavigator::Post},
        {QStringLiteral("cancel"), RecordNavigator::Cancel},
        {QStringLiteral("refresh"), RecordNavigator::Refresh},
    };
    if (names.isEmpty())
        return RecordNavigator::First | RecordNavigator::Last | RecordNavigator::Insert
               | RecordNavigator::Delete | RecordNavigator::Post | RecordNavigator::Cancel
               | RecordNavigator::Refresh;
    RecordNavigator::Buttons b;
    for (const QString &n : names)
        b |= byName.value(n.toLower(), RecordNavigator::Button(0));
    return b;
}

void setCheckColour(QCheckBox *box, const QColor &c)
{
    // The background colour is how the toggle shows its state, so the whole style sheet is
    // replaced on each change.
    box->setStyleSheet(QStringLiteral("QCheckBox { background: %1; padding: 1px 4px; }")
                           .arg(c.name()));
}

// Draws the text of some columns in their own colour (the grey stamps, the navy tax).
class TextColourDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keyed by model column, which applyColumnTitles takes to be the column's index in the spec's
    // list.
    QHash<int, QColor> colours;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // Only the Text colour is changed, after the base class has filled in everything else, so
        // the selection and background colours stay as the style gives them.
        QStyledItemDelegate::initStyleOption(option, index);
        const auto it = colours.constFind(index.column());
        if (it != colours.constEnd())
            option->palette.setColor(QPalette::Text, *it);
    }
};

// What a filter typed for a number field is: a number, the keys on the way to one, or
// neither. Only a number ever reaches the query.
enum class NumberFilter { Number, Typing, NotANumber };

// Typing covers the empty text, "-", "." and "-."; Number covers "12", "12.", "-12.50" and ".5";
// anything else, such as "1.2.3" or "12a", is NotANumber. The caller trims the text first.
NumberFilter numberFilter(const QString &text)
{
    static const QRegularExpression typing(QStringLiteral("^-?\\.?$"));
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (typing.match(text).hasMatch())
        return NumberFilter::Typing;
    return number.match(text).hasMatch() ? NumberFilter::Number : NumberFilter::NotANumber;
}

// The number as the query dialect writes it: a leading point gets its zero.
QString numberLiteral(QString text)
{
    // point is the index after an optional minus: ".5" becomes "0.5" and "-.5" becomes "-0.5",
    // while "12.5" and "12." are left as they are.
    const int point = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.mid(point, 1) == QLatin1String("."))
        text.insert(point, QLatin1Char('0'));
    return text;
}

bool dateEmpty(const Dataset &ds, const QString &field, bool byText)
{
    // byText comes from the spec's dateDefaultWhenTextEmpty: the field's text is tested, otherwise
    // its value as a date.
    if (byText)
        return ds.text(field).isEmpty();
    // an empty date counts as day 0, "below 1"
    return !ds.date(field).isValid();
}

} // namespace

// --- walk guard ---------------------------------------------------------------------------

RecordPage::WalkGuard::WalkGuard(RecordPage &page, bool hourglass, bool postEdit)
    : m_page(page), m_hourglass(hourglass)
{
    // Sets up a walk: the dataset is opened if needed, an optional wait cursor goes on, controls
    // are disabled, and an edit is posted when postEdit asks. restore() undoes this when the guard
    // ends or the post throws.
    Dataset &ds = page.dataset();
    if (!ds.isOpen())
        ds.open(); // nothing is changed yet when this throws
    if (m_hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabling controls keeps the grid and bound edits from following each record the walk
    // visits; restore() enables them again.
    ds.disableControls();
    try {
        if (postEdit)
            ds.postIfEditing();
    } catch (...) {
        // a constructor that throws runs no destructor: give everything back here
        restore();
        throw;
    }
}

RecordPage::WalkGuard::~WalkGuard()
{
    restore();
}

// Undoes the constructor: controls back on, focus to a visible grid, and the wait cursor taken off
// only when this guard put it on, since Qt's override cursors stack.
void RecordPage::WalkGuard::restore()
{
    m_page.dataset().enableControls();
    // a walk on a page not on show (the Sum at start-up) leaves the focus where it is
    if (m_page.grid() && m_page.grid()->isVisible())
        m_page.grid()->setFocus();
    if (m_hourglass)
        QApplication::restoreOverrideCursor();
}

// --- construction -------------------------------------------------------------------------

RecordPage::RecordPage(MainAccess &main, const PageSpec &spec)
    : QObject(main.tab(spec.id)), m_main(main), m_spec(spec)
{
    // The tab is also the QObject parent, so the page is deleted with its tab; build() makes every
    // widget before wire() connects them.
    setObjectName(spec.page + QStringLiteral("Page"));
    m_tab = main.tab(spec.id);
    m_ds = main.session().dataset(spec.dataset);
    build();
    wire();

    connect(&main.events(), &MainEvents::shown, this, [this] {
        // the settings are read after the pages are made: titles and colours now
        applyColumnTitles();
        applyColours();
        offerWorkingChooserItems();
        // a dataset the session could not open (no tables there) is left for the user to
        // point the program at a data folder; the session has said so already
        if (m_ds->isOpen())
            startUp();
    });
    // Titles and colours only; the selection and the records shown stay as they are.
    connect(&main.events(), &MainEvents::settingsChanged, this, [this] {
        applyColumnTitles();
        applyColours();
    });
}

RecordPage::~RecordPage() = default;

// True when the spec gives item a field to select on.
bool RecordPage::selects(const QString &item) const
{
    for (const ChooserField &c : m_spec.chooserFields) {
        if (c.item == item)
            return true;
    }
    return false;
}

void RecordPage::offerWorkingChooserItems()
{
    // an item whose selection is not built is shown greyed and cannot be chosen, rather
    // than quietly showing every record
    auto *model = qobject_cast<QStandardItemModel *>(m_sel->model());
    // The chooser's model is a QStandardItemModel unless something replaced it, and then nothing
    // is greyed.
    if (!model)
        return;
    // Rows 0 and 1 are All and Tag, which buildHead puts first and selectedField handles itself;
    // only the spec's own items from row 2 on are checked.
    for (int i = 2; i < model->rowCount(); ++i)
        model->item(i)->setEnabled(selects(model->item(i)->text()));
}

// Buttons made by addButton start disabled, so a tool is enabled only once a handler is connected
// here, and a button no page serves stays greyed.
void RecordPage::connectTool(QAbstractButton *button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, guardedSlot(std::move(handler)));
    button->setEnabled(true);
}

void RecordPage::serveMenuCommand(const QString &caption, std::function<void()> handler)
{
    // A caption the main menu lacks leaves the page without that command and raises no error.
    QAction *command = m_main.menuCommand(caption);
    if (!command)
        return;
    connect(command, &QAction::triggered, this, guardedSlot(std::move(handler)));
    command->setEnabled(true);
}

ShapeButton *RecordPage::addButton(QBoxLayout *layout, const QString &name,
                                   const QString &caption, const QString &hint,
                                   bool highlighted)
{
    auto *b = new ShapeButton(caption);
    b->setObjectName(name);
    if (highlighted) {
        // Remembered so applyColours can repaint the highlighted buttons when the colour settings
        // change.
        m_highlighted << b;
        b->setCaptionColor(Qt::white);
        b->setGradient(settingColor(QStringLiteral("Grad2Str")),
                       settingColor(QStringLiteral("Grad1Str")));
    } else {
        b->setGradient(ShapeButton::silver(), ShapeButton::grey());
    }
    if (!hint.isEmpty())
        setHint(b, hint);
    // a crowded strip squeezes its choosers and the buttons' padding, never a caption
    b->setMinimumWidth(b->sizeHint().width() - 8);
    b->setEnabled(false);
    layout->addWidget(b);
    return b;
}

// An edit bound to one field of the current record: load shows the value after each move, reset,
// reopen and end of a walk, and editingFinished writes what was typed back through the dataset.
QLineEdit *RecordPage::addRecordEdit(QBoxLayout *layout, const QString &name,
                                     const QString &field, int width)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(width);
    layout->addWidget(e);
    auto load = [this, e, field] {
        if (m_ds->controlsDisabled())
            return; // a walk: shown again when it ends
        QString t;
        if (m_ds->isOpen() && m_ds->fieldIndex(field) >= 0 && !m_ds->isEmpty()) {
            const QVariant v = m_ds->value(field);
            t = v.typeId() == QMetaType::QDate ? shortDate(v.toDate()) : v.toString();
        }
        // A value that arrives while the user is typing in the edit does not overwrite the typing;
        // otherwise the edit takes the record's value.
        if (!e->hasFocus() || !e->isModified())
            e->setText(t);
        e->setModified(false);
    };
    for (auto sig : {&Dataset::opened, &Dataset::rowsReset, &Dataset::controlsEnabled})
        connect(m_ds, sig, e, load);
    connect(m_ds, &Dataset::currentChanged, e, load);
    connect(m_ds, &Dataset::rowChanged, e, load);
    connect(e, &QLineEdit::editingFinished, this, [this, e, field] {
        // Nothing is written when the text is unchanged since the last load or write, or when the
        // dataset is closed.
        if (!e->isModified() || !m_ds->isOpen())
            return;
        e->setModified(false);
        if (!m_ds->isEditing())
            m_ds->edit();
        const QString t = e->text();
        const int f = m_ds->fieldIndex(field);
        QVariant v;
        // An empty edit writes a null value. For a Date field, text that parses in the short date
        // format is written as a QDate; any other text is written as typed.
        if (!t.isEmpty()) {
            const QDate d = QDate::fromString(t, shortDateFormat());
            v = m_ds->fieldDef(f).type == Table::FieldType::Date && d.isValid() ? QVariant(d)
                                                                                 : QVariant(t);
        }
        m_ds->setValue(f, v);
    });
    return e;
}

QColor RecordPage::settingColor(const QString &key) const
{
    return m_main.settings().color(key);
}

// Swaps the button between its two gradient looks; a null button is ignored.
void RecordPage::flip(ShapeButton *button) const
{
    if (button)
        button->flipHighlight(settingColor(QStringLiteral("Grad2Str")),
                              settingColor(QStringLiteral("Grad1Str")));
}

void RecordPage::build()
{
    // The head and sub-head keep their height, the body takes all spare room (stretch 1), and a
    // footer is made only when the spec names one.
    auto *v = new QVBoxLayout(m_tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildHead());
    v->addWidget(buildSubHead());
    v->addWidget(buildBody(), 1);
    if (!m_spec.footer.isEmpty()) {
        m_footer = new GradientPanel;
        m_footer->setObjectName(m_spec.footer);
        m_footer->setMinimumHeight(28);
        m_footTools = new QHBoxLayout(m_footer);
        m_footTools->setContentsMargins(4, 2, 4, 2);
        m_footTools->setSpacing(6);
        v->addWidget(m_footer);
    }
    // Applied here and again from the shown event, once the settings have been read.
    applyColours();
}

QWidget *RecordPage::buildHead()
{
    m_head = new GradientPanel;
    m_head->setObjectName(m_spec.headPanel);
    // a strip wider than the window is cut at the right rather than widening the window
    m_head->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *h = new QHBoxLayout(m_head);
    h->setContentsMargins(4, 3, 4, 3);
    h->setSpacing(4);

    // Items 0 and 1 are always All and Tag, ahead of the spec's items; setChooserItem(0),
    // setChooserItem(1) and selectedField rely on that order.
    m_sel = new QComboBox;
    m_sel->setObjectName(m_spec.fieldChooser);
    m_sel->addItems(QStringList{QStringLiteral("All"), QStringLiteral("Tag")}
                    + m_spec.chooserItems);
    m_sel->setMaxVisibleItems(30);
    m_sel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setHint(m_sel, QStringLiteral("Field to search   ie Which column to look in."));
    h->addWidget(m_sel);

    // Starts as y, so choosing the Tag item shows the tagged records.
    m_filter = new QLineEdit(QStringLiteral("y"));
    m_filter->setObjectName(m_spec.filterEdit);
    m_filter->setFixedWidth(96);
    setHint(m_filter, QStringLiteral("Records (grid rows) to show - What to look for. - PASTE "
                                     "a copy here. (Right Click)"));
    h->addWidget(m_filter);

    m_combo = new QComboBox;
    m_combo->setObjectName(m_spec.sortChooser);
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // longest is measured in pixels over the default order and each item's list. The cap below is
    // longest plus 36, held between 160 and 340: 250 pixels gives 286, 400 gives 340 and 100 gives
    // 160.
    int longest = m_combo->fontMetrics().horizontalAdvance(m_spec.defaultOrderBy);
    for (const SortItem &item : m_spec.sortItems) {
        // An item with no order list of its own orders by its caption; either way the list is the
        // item's data, which showSortList puts in the edit text.
        const QString list = item.orderBy.isEmpty() ? item.caption : item.orderBy;
        m_combo->addItem(item.caption, list);
        longest = qMax(longest, m_combo->fontMetrics().horizontalAdvance(list));
    }
    // wide enough for the longest order list, which is what the box shows, where the strip
    // has the room; a crowded strip narrows it before any caption is cut
    m_combo->setMinimumWidth(160);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_combo->setMaximumWidth(qBound(160, longest + 36, 340));
    m_combo->setCurrentIndex(m_spec.startSortItem);
    // A start text, or no start item, puts that text or the default order in the box; otherwise
    // the start item's list is shown.
    if (m_spec.startSortItem < 0 || !m_spec.startSortText.isEmpty())
        m_combo->setEditText(m_spec.startSortText.isEmpty() ? m_spec.defaultOrderBy
                                                            : m_spec.startSortText);
    else
        showSortList();
    // Read-only unless the spec allows a typed order; code still sets the edit text, since
    // sortOrder() reads it.
    if (!m_spec.sortTyped)
        m_combo->lineEdit()->setReadOnly(true);
    setHint(m_combo, QStringLiteral("Grid / Printed Reports Sort Order."));
    h->addWidget(m_combo);

    if (!m_spec.toggle.isEmpty()) {
        m_toggle = new QCheckBox(QStringLiteral("Toggle"));
        m_toggle->setObjectName(m_spec.toggle);
        setCheckColour(m_toggle, lime);
        setHint(m_toggle, QStringLiteral("No Tick (Lime) = All Records,  Ticked (Red) = show "
                                         "filtered result only. "));
        h->addWidget(m_toggle);
    }

    // Hidden until updateEditsDisabled() finds the dataset not live; it then flashes between red
    // and white, half a second each.
    m_flash = new FlashingLabel(QStringLiteral("Edits Disabled"));
    m_flash->setObjectName(m_spec.flashLabel);
    m_flash->setFlashColors(red, Qt::white);
    m_flash->setShownTime(500);
    m_flash->setHiddenTime(500);
    QFont f = m_flash->font();
    f.setBold(true);
    m_flash->setFont(f);
    setHint(m_flash, QStringLiteral("Flashing :=  Edits will NOT be saved."));
    m_flash->hide();
    h->addWidget(m_flash);

    m_nav = new RecordNavigator(navigatorButtons(m_spec.navigatorButtons));
    m_nav->setObjectName(m_spec.navigator.isEmpty() ? m_spec.page + QStringLiteral("Navigator")
                                                    : m_spec.navigator);
    m_nav->setDataset(m_ds);
    h->addWidget(m_nav);

    // Left empty here for the page's own tools, between the navigator and the stretch that packs
    // the strip to the left.
    m_headTools = new QHBoxLayout;
    m_headTools->setSpacing(4);
    h->addLayout(m_headTools);
    h->addStretch(1);
    return m_head;
}

QWidget *RecordPage::buildSubHead()
{
    m_subHead = new GradientPanel;
    m_subHead->setObjectName(m_spec.subHeadPanel);
    m_subHead->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_subRows = new QVBoxLayout(m_subHead);
    m_subRows->setContentsMargins(4, 3, 4, 3);
    m_subRows->setSpacing(3);
    auto *h = new QHBoxLayout;
    h->setSpacing(4);
    m_subRows->addLayout(h);
    // Each tag button is made only when the spec names it; All and Sum are the highlighted ones.
    if (!m_spec.tagAllButton.isEmpty())
        m_tagAllBtn = addButton(h, m_spec.tagAllButton, QStringLiteral("Tag All"),
                                QStringLiteral("Tag all records shown in the grid."));
    if (!m_spec.clearTagsButton.isEmpty())
        m_clearBtn = addButton(h, m_spec.clearTagsButton, QStringLiteral("Clear Tags"),
                               QStringLiteral("Clear the tags of the records shown."));
    if (!m_spec.reverseTagsButton.isEmpty())
        m_reverseBtn = addButton(h, m_spec.reverseTagsButton, QStringLiteral("Reverse"),
                                 QStringLiteral("Reverse the tags of all records."));
    if (!m_spec.allButton.isEmpty())
        m_allBtn = addButton(h, m_spec.allButton, QStringLiteral("All"),
                             QStringLiteral("Show all records."), true);
    if (!m_spec.sumButton.isEmpty())
        m_sumBtn = addButton(h, m_spec.sumButton, QStringLiteral("Sum"),
                             QStringLiteral("Click if Red to recalculate Totals."), true);
    // Page tools in the sub-head go here, after the shared buttons; addSubHeadRow() adds further
    // rows below this one.
    m_subTools = new QHBoxLayout;
    m_subTools->setSpacing(4);
    h->addLayout(m_subTools);
    h->addStretch(1);
    return m_subHead;
}

QHBoxLayout *RecordPage::addSubHeadRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    m_subRows->addLayout(row);
    return row;
}

QWidget *RecordPage::buildBody()
{
    // The grid takes four parts of any change in width to the side's one; the side holds the notes
    // memo and is hidden when the spec has none, though m_side is kept either way.
    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(m_spec.page + QStringLiteral("Body"));
    m_grid = new DataGrid;
    m_grid->setObjectName(m_spec.grid);
    if (!m_spec.gridHint.isEmpty())
        setHint(m_grid, m_spec.gridHint);
    m_grid->setDataset(m_ds);
    // Applied now so the grid has columns from the start; the shown and settingsChanged handlers
    // apply them again from the settings.
    applyColumnTitles();
    split->addWidget(m_grid);

    auto *side = new QWidget;
    m_side = new QVBoxLayout(side);
    m_side->setContentsMargins(0, 0, 0, 0);
    m_side->setSpacing(2);
    if (!m_spec.notesMemo.isEmpty()) {
        m_notes = new NotesMemo;
        m_notes->setObjectName(m_spec.notesMemo);
        m_notes->setDataset(m_ds, m_spec.notesField);
        m_notes->setReadOnly(m_spec.notesReadOnly);
        if (!m_spec.notesHint.isEmpty())
            setHint(m_notes, m_spec.notesHint);
        m_side->addWidget(m_notes, 1);
    }
    split->addWidget(side);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setSizes({780, 240});
    if (m_spec.notesMemo.isEmpty())
        side->hide();
    return split;
}

// Rebuilds the grid's columns from the spec: a column with a title setting takes its title from
// AppSettings, any other its fixed title, with width, read-only, centring and tint taken from the
// spec.
void RecordPage::applyColumnTitles()
{
    AppSettings &s = m_main.settings();
    QList<GridColumn> cols;
    for (const ColumnSpec &c : m_spec.columns) {
        GridColumn g;
        g.field = c.field;
        g.title = c.titleSetting.isEmpty() ? c.title : s.value(c.titleSetting);
        // a title setting left empty keeps the column untitled, not named by its field
        if (!c.titleSetting.isEmpty() && g.title.isEmpty())
            g.title = QStringLiteral(" ");
        g.readOnly = c.readOnly;
        g.width = c.width;
        if (c.centred)
            g.alignment = Qt::AlignHCenter;
        if (c.tint == ColumnSpec::Tint::Tinted)
            g.tint = tintColour;
        cols << g;
    }
    m_grid->setColumns(cols);
    // grey and navy text columns
    auto *delegate = new TextColourDelegate(m_grid);
    for (int i = 0; i < m_spec.columns.size(); ++i) {
        const auto t = m_spec.columns.at(i).tint;
        if (t == ColumnSpec::Tint::Grey)
            delegate->colours.insert(i, QColor(0x80, 0x80, 0x80));
        else if (t == ColumnSpec::Tint::Navy || m_spec.columns.at(i).navyText)
            delegate->colours.insert(i, QColor(0, 0, 0x80));
    }
    QAbstractItemDelegate *old = m_grid->itemDelegate();
    m_grid->setItemDelegate(delegate);
    // Only a delegate the grid owns is deleted, and later rather than at once, since the grid may
    // still be using the old one during the current event.
    if (old && old->parent() == m_grid)
        old->deleteLater();
}

void RecordPage::applyColours()
{
    // Grad1 and Grad2 colour the panels and, reversed, the highlighted buttons; Grad3 is the grid
    // and notes background and Grad4 the alternate grid rows. A missing footer is skipped.
    const QColor g1 = settingColor(QStringLiteral("Grad1Str"));
    const QColor g2 = settingColor(QStringLiteral("Grad2Str"));
    const QColor g3 = settingColor(QStringLiteral("Grad3Str"));
    for (GradientPanel *p : {m_head, m_subHead, m_footer}) {
        if (p)
            p->setGradient(g1, g2);
    }
    m_grid->setBackgroundColor(g3);
    m_grid->setAlternateColor(settingColor(QStringLiteral("Grad4Str")));
    if (m_notes)
        m_notes->setBackgroundColor(g3);
    for (ShapeButton *b : std::as_const(m_highlighted))
        b->setGradient(g2, g1);
}

void RecordPage::wire()
{
    // QComboBox::activated fires on a user's choice only, so setChooserItem and other changes made
    // by code do not run the selection again.
    connect(m_sel, &QComboBox::activated, this, guardedSlot([this] { applySelection(); }));
    connect(m_combo, &QComboBox::activated, this, guardedSlot([this] { applySelection(); }));
    if (m_spec.sortTyped)
        connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, guardedSlot([this] {
            // typed text picks no item of the list: the default order stands
            m_combo->setCurrentIndex(-1);
            applySelection();
        }));
    // With this flag each keystroke in the filter runs the selection again, and so does any
    // setText from code, since textChanged fires for both.
    if (m_spec.filterTextApplies)
        connect(m_filter, &QLineEdit::textChanged, this,
                guardedSlot([this] { applySelection(); }));
    // The toggle also fires when code changes its state, as applySelection does when it ticks it,
    // which runs toggleChanged.
    if (m_toggle)
        connect(m_toggle, &QCheckBox::toggled, this,
                guardedSlot([this](bool on) { toggleChanged(on); }));

    if (m_tagAllBtn)
        connectTool(m_tagAllBtn, [this] { tagAll(); });
    if (m_clearBtn)
        connectTool(m_clearBtn, [this] {
            // The spec decides whether the button changes its look first, showing the change of
            // state.
            if (m_spec.clearFlips)
                flip(m_clearBtn);
            clearTags();
        });
    if (m_reverseBtn)
        connectTool(m_reverseBtn, [this] {
            if (m_spec.reverseFlips)
                flip(m_reverseBtn);
            reverseTags();
        });
    if (m_allBtn)
        connectTool(m_allBtn, [this] { showAll(); });
    // the Sum button stays disabled until its page gives it the totals (connectTool)

    if (m_spec.titleSort)
        connect(m_grid, &DataGrid::titleClicked, this, guardedSlot([this] { titleSort(); }));
    connect(m_grid, &DataGrid::columnEntered, this,
            guardedSlot([this](int column) { columnEntered(column); }));
    // With enterMoves off Enter does nothing and the cursor stays in its cell; otherwise the grid
    // moves by Enter, passing the handler's flag on.
    if (!m_spec.enterMoves)
        m_grid->setEnterHandler([](bool) {}); // the grid keeps the cursor where it is
    else
        m_grid->setEnterHandler([this](bool shift) { m_grid->moveByEnter(shift); });

    // Leaving the grid or memo posts an edit, so a typed record is saved before focus goes
    // elsewhere.
    connect(m_grid, &DataGrid::focusLeft, this, &RecordPage::postOnLeave);
    if (m_notes) {
        connect(m_notes, &NotesMemo::focusLeft, this, &RecordPage::postOnLeave);
        if (m_spec.notesStamp)
            connect(m_notes, &NotesMemo::doubleClicked, this,
                    guardedSlot([this] { stampNote(); }));
    }
    // leaving the page: the focus goes from a control on it to one elsewhere
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && m_tab->isAncestorOf(old) && !(now && m_tab->isAncestorOf(now)))
            postOnLeave();
    });

    // The hook only warns; nothing here refuses the delete.
    m_ds->setBeforeDelete([](Dataset &ds) {
        if (ds.recordCount() == 2)
            dialogs().warning(deleteWarning);
    });
    // The flash follows the dataset opening and closing as well as the page's own requery.
    connect(m_ds, &Dataset::opened, this, &RecordPage::updateEditsDisabled);
    connect(m_ds, &Dataset::closed, this, &RecordPage::updateEditsDisabled);
    // recordLeft() runs as the cursor leaves a record the user was on.
    m_ds->setBeforeScroll([this](Dataset &ds) {
        // a walk moves over every record and a deleted one is gone: neither is left
        if (m_quiet || ds.controlsDisabled() || ds.isDeleting() || ds.isEmpty() || ds.row() < 0)
            return;
        recordLeft();
    });
    // The tab's show and hide events are read in eventFilter().
    m_tab->installEventFilter(this);
}

bool RecordPage::eventFilter(QObject *watched, QEvent *event)
{
    // Every event is passed on; the page only watches the tab.
    if (watched != m_tab)
        return QObject::eventFilter(watched, event);
    // once the tab has settled, so the tab bar's own focus handling does not take it back
    if (event->type() == QEvent::Show && m_spec.gridFocusOnShow)
        QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->setFocus(); });
    // the tab chosen or left, not the whole window closing or minimised
    if (!event->spontaneous() && m_main.window()->isVisible()) {
        if (event->type() == QEvent::Show)
            guarded([this] { entered(); });
        else if (event->type() == QEvent::Hide)
            guarded([this] { left(); });
    }
    return QObject::eventFilter(watched, event);
}

// Closes the dataset while the page is away, after posting any edit and remembering the row, so
// reopenQuery() can bring it back where it was. A record still in Insert after the post stays
// open, and the flag stays false.
void RecordPage::closeQueryWhileAway()
{
    if (!m_ds->isOpen())
        return;
    // a refused post keeps the query open on the record, rather than dropping it
    m_ds->postIfEditing();
    if (m_ds->state() == Dataset::State::Insert)
        return;
    m_rowWhenLeft = m_ds->row();
    if (m_ds->database())
        m_ds->database()->flush();
    m_ds->close();
    m_closedWhileAway = true;
}

void RecordPage::reopenQuery()
{
    // Does nothing unless closeQueryWhileAway() closed the dataset and nothing has opened it
    // since.
    if (!m_closedWhileAway || m_ds->isOpen())
        return;
    const QuietMoves quiet(*this);
    m_ds->open();
    m_closedWhileAway = false;
    // QuietMoves keeps these moves from counting as leaving a record; the row is restored only if
    // it still exists, so a remembered row 12 in what is now a 10-row table leaves the cursor
    // where open() put it.
    if (m_rowWhenLeft > 0 && m_rowWhenLeft < m_ds->rowCount())
        m_ds->moveTo(m_rowWhenLeft);
}

void RecordPage::startUp()
{
    // the first moves bring the page to its records: no record is being left
    const QuietMoves quiet(*this);
    // The chooser goes to All and every record is selected, then the last record is chosen for
    // pages whose spec asks for it.
    setChooserItem(0);
    applySelection();
    if (m_spec.startAtLast && m_ds->isOpen())
        m_ds->last();
}

// --- selection ----------------------------------------------------------------------------

QString RecordPage::sortOrder() const
{
    // The text in the box is the ORDER BY list itself, as showSortList put it there or the user
    // typed it.
    return m_combo->currentText();
}

void RecordPage::showSortList()
{
    // Shows the chosen item's order list in the box; with no item chosen it shows the default
    // order, and only when there is none does typed text stay. So with a default order set, a
    // typed order is replaced by it on the next selection.
    const int i = m_combo->currentIndex();
    QString list = i >= 0 ? m_combo->itemData(i).toString() : m_spec.defaultOrderBy;
    if (i < 0 && list.isEmpty())
        list = m_combo->currentText();
    if (m_combo->currentText() != list)
        m_combo->setEditText(list);
}

void RecordPage::setChooserItem(int index)
{
    // Blocked so that setting the chooser from code sends no change signals; findText's -1 leaves
    // no item chosen, which applySelection treats like All.
    const QSignalBlocker block(m_sel);
    m_sel->setCurrentIndex(index);
}

void RecordPage::setChooserItem(const QString &item)
{
    setChooserItem(m_sel->findText(item));
}

void RecordPage::requery(const QStringList &sql)
{
    // closing the query would drop a record being typed: it is saved first, and when it is
    // refused the query stays open on it
    m_ds->postPending();
    m_ds->close();
    m_ds->setSql(sql);
    m_ds->open();
    updateEditsDisabled();
}

void RecordPage::updateEditsDisabled()
{
    // The flash follows the live state of the query now open.
    const bool off = !m_ds->isLive();
    m_flash->setFlashing(off);
    m_flash->setVisible(off);
}

void RecordPage::setAllCaptionRed(bool redCaption)
{
    // Red on the All button means the grid shows a selection, and All will show everything again.
    if (m_allBtn)
        m_allBtn->setCaptionColor(redCaption ? red : QColor(Qt::white));
}

QString RecordPage::selectedField(bool *number, int *column) const
{
    *number = false;
    *column = -1;
    // number and column must point somewhere; they are set to false and -1 before any return. The
    // Tag item (index 1) gives the Tag field as text, and an item with no chooser field gives an
    // empty text, which applySelection treats as All.
    const QString item = m_sel->currentText();
    if (m_sel->currentIndex() == 1)
        return QStringLiteral("Tag");
    for (const ChooserField &c : m_spec.chooserFields) {
        if (c.item == item) {
            *number = c.number;
            *column = c.column;
            return c.field;
        }
    }
    return {};
}

void RecordPage::selectAll()
{
    // Every record in the sort order, with the filter back at y, the cursor in the first column
    // and the toggle unticked where the spec asks.
    m_filter->setText(QStringLiteral("y"));
    requery({QStringLiteral("SELECT * FROM ") + m_spec.table,
             QStringLiteral("ORDER by ") + sortOrder()});
    m_grid->setCurrentVisualColumn(0);
    if (m_toggle && m_spec.allUnticksToggle)
        m_toggle->setChecked(false);
    setAllCaptionRed(false);
}

void RecordPage::applySelection()
{
    // Turns the chooser, filter and sort box into a query: All, or an item with no field, selects
    // every record; a number field selects on equality with the typed number; any other field
    // selects text containing the filter. Restore takes the wait cursor off on every return.
    m_ds->postIfEditing();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;

    // An emptied filter becomes y, so filter.at(0) below has a character to read.
    if (m_filter->text().isEmpty())
        m_filter->setText(QStringLiteral("y"));
    const QString filter = m_filter->text();
    showSortList();
    bool number = false;
    int column = -1;
    const QString field = m_sel->currentIndex() > 0 ? selectedField(&number, &column) : QString();
    if (number) {
        // Checked on the untrimmed text, so a leading space also resets the filter to 1.
        const QChar first = filter.at(0);
        if (first != QLatin1Char('-') && first != QLatin1Char('.') && !first.isDigit()) {
            m_filter->setText(QStringLiteral("1")); // applies the selection again
            return;
        }
        // the shown records stay as they are until the text is a number
        switch (numberFilter(filter.trimmed())) {
        case NumberFilter::Typing:
            return;
        case NumberFilter::NotANumber:
            dialogs().warning(QStringLiteral("\"%1\" is not a number.\r\n\r\n%2 holds numbers: "
                                             "type one, such as 120 or -12.50, to show the "
                                             "records holding it.")
                                  .arg(filter, m_sel->currentText()));
            return;
        case NumberFilter::Number:
            break;
        }
    }
    // Choosing a field ticks the toggle, which turns it red.
    if (m_sel->currentIndex() > 0 && m_toggle)
        m_toggle->setChecked(true);

    if (field.isEmpty()) {
        selectAll();
    } else if (number) {
        // With a number field F and the filter "-.5" the parts are "SELECT * FROM <table> WHERE F
        // = ", "-0.5" and "ORDER by <sort>".
        requery({QStringLiteral("SELECT * FROM ") + m_spec.table + QStringLiteral(" WHERE ")
                     + field + QStringLiteral(" = "),
                 numberLiteral(filter.trimmed()), QStringLiteral("ORDER by ") + sortOrder()});
        m_filter->setFocus();
        if (column >= 0)
            m_grid->setCurrentVisualColumn(column);
        setAllCaptionRed(true);
    } else {
        // Text fields match anywhere in the value through Table::containsPattern; the filter is
        // not trimmed here.
        requery({QStringLiteral("SELECT * FROM ") + m_spec.table + QStringLiteral(" WHERE ")
                     + field + QStringLiteral(" LIKE ") + Table::containsPattern(filter),
                 QStringLiteral("ORDER by ") + sortOrder()});
        m_filter->setFocus();
        setAllCaptionRed(true);
    }
    updateEditsDisabled();
    // The page's own step runs only after a selection was made, not after the early returns above.
    afterSelection();
}

void RecordPage::showAll()
{
    setChooserItem(0);
    applySelection();
}

// --- the tag tools ------------------------------------------------------------------------

void RecordPage::walkRecords(const QString &label, const std::function<void()> &step)
{
    // Runs step once on each record from first to last under a Dataset::Walk, which is committed
    // only when every step succeeded. With more than progressThreshold() records, a window-modal
    // progress dialog with no cancel button is shown.
    Dataset &ds = *m_ds;
    const int n = ds.rowCount();
    std::unique_ptr<QProgressDialog> progress;
    if (n > progressThreshold()) {
        progress = std::make_unique<QProgressDialog>(label, QString(), 0, n, m_main.window());
        progress->setObjectName(QStringLiteral("WalkProgress"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setCancelButton(nullptr);
        progress->setValue(0);
    }
    try {
        Dataset::Walk walk(ds);
        ds.first();
        int done = 0;
        QElapsedTimer shown;
        shown.start();
        // The loop stops on the last row rather than moving past it; at 150 ms between updates, a
        // three-second walk updates the dialog about 20 times.
        while (!ds.eof() && !ds.isEmpty()) {
            step();
            ++done;
            // a few updates a second: each one runs the event loop and repaints
            if (progress && shown.elapsed() >= 150) {
                progress->setValue(done);
                shown.restart();
            }
            if (ds.row() >= ds.rowCount() - 1)
                break;
            ds.next();
        }
        walk.commit();
    } catch (...) {
        // Whatever a step threw, the grid is brought back to what the tables hold before the error
        // goes on to the caller.
        showStoredAfterFailedWalk();
        throw;
    }
    if (progress)
        progress->setValue(n);
}

void RecordPage::showStoredAfterFailedWalk()
{
    // The walk kept some posts, or lost them all with the connection: either way the grid
    // shows the records as the tables now hold them, or nothing when they cannot be read.
    try {
        if (m_ds->isEditing())
            m_ds->cancel();
        m_ds->refresh();
    } catch (const std::exception &) {
        m_ds->close();
    }
}

void RecordPage::tagAll()
{
    {
        // The guard's scope ends before the after-tag step, so controls are live and the cursor
        // restored when the page selects again; setChooserItem(1) picks Tag silently, so the
        // ApplySelection step shows only the tagged records.
        WalkGuard guard(*this, m_spec.tagAllHourglass);
        walkRecords(QStringLiteral("Tagging records ..."), [this] {
            m_ds->edit();
            m_ds->setValue(QStringLiteral("Tag"), QStringLiteral("y"));
            m_ds->post();
        });
        m_ds->first();
        setChooserItem(1);
    }
    switch (m_spec.afterTagAll) {
    case PageSpec::AfterTagAll::ApplySelection:
        applySelection();
        break;
    case PageSpec::AfterTagAll::AllCaptionRed:
        setAllCaptionRed(true);
        break;
    case PageSpec::AfterTagAll::Nothing:
        break;
    }
}

void RecordPage::clearTags()
{
    WalkGuard guard(*this);
    walkRecords(QStringLiteral("Clearing tags ..."), [this] {
        // Records already untagged are passed over, with no edit or post.
        if (m_ds->text(QStringLiteral("Tag")).isEmpty())
            return;
        m_ds->edit();
        m_ds->setValue(QStringLiteral("Tag"), QVariant());
        m_ds->post();
    });
    if (m_spec.clearGoesToLast)
        m_ds->last();
    else
        m_ds->first();
}

void RecordPage::showAllForReverse()
{
    // Both ways choose All and select every record; showAll() takes the same steps.
    if (m_allBtn) {
        showAll();
        return;
    }
    setChooserItem(0);
    applySelection();
}

void RecordPage::reverseTags()
{
    // The spec decides whether every record is shown before the WalkGuard is made or under it.
    if (m_spec.reverseShowsAllBeforePost)
        showAllForReverse();
    auto showTagged = [this] {
        setChooserItem(1);
        applySelection();
    };
    try {
        WalkGuard guard(*this);
        if (!m_spec.reverseShowsAllBeforePost)
            showAllForReverse();
        walkRecords(QStringLiteral("Reversing tags ..."), [this] {
            // Each record's tag is flipped: a blank Tag becomes y, and y or any other text becomes
            // null.
            const bool tagged = !m_ds->text(QStringLiteral("Tag")).isEmpty();
            m_ds->edit();
            m_ds->setValue(QStringLiteral("Tag"),
                           tagged ? QVariant() : QVariant(QStringLiteral("y")));
            m_ds->post();
        });
    } catch (...) {
        // On failure the page still lands on the tagged records before the error goes on.
        showTagged();
        if (!m_sumBtn && m_ds->isOpen())
            m_ds->first();
        m_grid->setFocus();
        throw;
    }
    showTagged();
    // A page with a Sum button recomputes its totals for the new tags; others go to the first
    // record.
    if (m_sumBtn)
        sum();
    else if (m_ds->isOpen())
        m_ds->first();
}

void RecordPage::titleSort()
{
    // the cursor's column, not the title clicked
    const QString field = m_grid->currentFieldName();
    // a record being typed is saved before the query closes, rather than lost with it
    m_ds->postPending();
    m_ds->close();
    dialogs().information(QStringLiteral("Only records with Tag = y will be sorted and shown."));
    m_ds->setSql({QStringLiteral("SELECT * FROM ") + m_spec.table
                      + QStringLiteral(" WHERE Tag LIKE \"y\""),
                  QStringLiteral("Order by ") + field});
    m_ds->open();
    m_ds->last();
    if (m_allBtn)
        setAllCaptionRed(false);
    updateEditsDisabled();
}

void RecordPage::toggleChanged(bool ticked)
{
    m_ds->postIfEditing();
    // Ticked: red, and the chooser and filter select again. Unticked: lime, every record in the
    // box's order, and the totals redone where there is a Sum button.
    if (ticked) {
        setCheckColour(m_toggle, red);
        applySelection();
        return;
    }
    setCheckColour(m_toggle, lime);
    // every record again, in the order the sort chooser shows
    requery({QStringLiteral("SELECT * FROM ") + m_spec.table,
             QStringLiteral("ORDER by ") + sortOrder()});
    if (m_sumBtn)
        sum();
}

// --- grid, memo and leaving ---------------------------------------------------------------

void RecordPage::columnEntered(int visualColumn)
{
    // dateDefaults pairs a visual column with a date field: entering that column on a record whose
    // date is empty fills in today, starting an edit if needed. Only the first pair for the column
    // counts, and a closed dataset, or an empty one not being edited, is left alone.
    for (const auto &d : m_spec.dateDefaults) {
        if (d.first != visualColumn)
            continue;
        if (!m_ds->isOpen() || (m_ds->isEmpty() && !m_ds->isEditing()))
            return;
        if (!dateEmpty(*m_ds, d.second, m_spec.dateDefaultWhenTextEmpty))
            return;
        if (!m_ds->isEditing())
            m_ds->edit();
        m_ds->setValue(d.second, clock().today());
        return;
    }
}

void RecordPage::stampNote()
{
    // Appends a time stamp line to the memo and posts it at once, opening the dataset and starting
    // an edit when needed.
    if (!m_ds->isOpen())
        m_ds->open();
    if (!m_ds->isEditing())
        m_ds->edit();
    m_notes->appendLine(noteStamp(clock().now()));
    m_ds->post();
}

void RecordPage::postOnLeave()
{
    // run by focus changes, outside any caller: a refused post is told and logged here, and
    // the record stays in edit with what was typed
    guarded([this] {
        if (!m_ds->isOpen())
            return;
        // An Edit is posted whenever it is left; an Insert only when the spec asks and something
        // was typed, so an untouched new row is not saved as a blank record.
        if (m_ds->state() == Dataset::State::Edit)
            m_ds->post();
        else if (m_spec.postInsertOnLeave && m_ds->state() == Dataset::State::Insert
                 && m_ds->isModified())
            m_ds->post();
    });
}

} // namespace Brelvan

namespace Brelvan {

// --- tools several pages share ------------------------------------------------------------

void RecordPage::stampPeriod(const QString &dateField, const QString &periodField,
                             const QString &yearField, bool dateNeeded)
{
    // Writes the period and year that periodStamp() gives for the record's date from the Period
    // and FiscalYr settings. A closed or empty dataset or a record being inserted is skipped; a
    // missing date stops with a prompt only when dateNeeded; a date periodStamp cannot place
    // leaves the record as it is.
    if (!m_ds->isOpen() || m_ds->isEmpty() || m_ds->state() == Dataset::State::Insert)
        return;
    const QDate date = m_ds->date(dateField);
    if (!date.isValid() && dateNeeded) {
        dialogs().information(QStringLiteral("Enter Date"));
        return;
    }
    const auto stamp = periodStamp(date, m_main.settings().value(QStringLiteral("Period")),
                                   m_main.settings().value(QStringLiteral("FiscalYr")));
    if (!stamp)
        return;
    if (m_ds->text(periodField) == stamp->period && m_ds->text(yearField) == stamp->year
        && !m_ds->isEditing())
        return; // already stamped: no write, no refused lock over nothing
    if (!m_ds->isEditing())
        m_ds->edit();
    m_ds->setValue(periodField, stamp->period);
    m_ds->setValue(yearField, stamp->year);
    m_ds->post();
}

bool RecordPage::findInNotes(const QString &text)
{
    // Walks forward from the current record to the first whose notes hold the text
    // (case-sensitive), selects it in the memo and returns true; returns false with the cursor on
    // the last row when none does.
    if (text.isEmpty() || !m_notes)
        return false;
    const int field = m_ds->fieldIndex(m_spec.notesField);
    while (!m_ds->isEmpty()) {
        const QString notes = m_ds->value(field).toString();
        // Matched on the field's value; the memo is then reloaded so its document holds these same
        // notes before its lines are searched.
        if (notes.contains(text)) {
            // the last line holding the text, at its first place in that line
            m_notes->reload();
            QTextDocument *doc = m_notes->document();
            for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
                const int at = b.text().indexOf(text);
                if (at < 0)
                    continue;
                QTextCursor c(doc);
                c.setPosition(b.position() + at);
                c.setPosition(b.position() + at + int(text.size()), QTextCursor::KeepAnchor);
                m_notes->setTextCursor(c);
                m_notes->setFocus();
                return true;
            }
        }
        // When no single line holds the text, because it spans a line break, the search goes on to
        // the next record.
        if (m_ds->row() >= m_ds->rowCount() - 1)
            return false;
        m_ds->next();
    }
    return false;
}

void RecordPage::searchNotes()
{
    // Asks for the text, offering the last search, and searches again for the last text when the
    // prompt gives no value. The search starts at the first record, and the text is kept in
    // AppValues, where searchNotesAgain() finds it.
    m_ds->postIfEditing();
    if (!m_ds->isOpen())
        m_ds->open();
    m_ds->first();
    QString &last = m_main.values().noteSearch;
    last = dialogs()
               .input(QStringLiteral("CASE SENSITIVE Search"), QStringLiteral("Enter Text to find"),
                      last)
               .value_or(last);
    // The wait cursor is taken off on both paths, before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool found = false;
    try {
        found = findInNotes(last);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!found)
        dialogs().information(QStringLiteral("No entries were found."));
}

void RecordPage::searchNotesAgain()
{
    // Continues from the record after the current one; at the last record, or with no further
    // match, it says so and goes back to the first record.
    m_ds->postIfEditing();
    if (!m_ds->isOpen())
        m_ds->open();
    bool found = false;
    if (!m_ds->isEmpty() && m_ds->row() < m_ds->rowCount() - 1) {
        m_ds->next();
        found = findInNotes(m_main.values().noteSearch);
    }
    if (!found) {
        dialogs().information(
            QStringLiteral("No more entries were found,  click Next button to re-search."));
        m_ds->first();
    }
}

QString RecordPage::dualFilterField(const QString &item) const
{
    // Maps a chooser caption to its field; All, Tag and any caption without a field come back as
    // they are.
    for (const ChooserField &c : m_spec.chooserFields) {
        if (c.item == item)
            return c.field;
    }
    return item;
}

DualFilterChoice RecordPage::askDualFilter(const DualFilterStage &first,
                                           const DualFilterStage &second)
{
    // One dialog runs both stages and offers every chooser item; an empty field choice stays empty
    // instead of being mapped.
    QStringList items;
    for (int i = 0; i < m_sel->count(); ++i)
        items << m_sel->itemText(i);
    TFilterDlg dlg(items, settingColor(QStringLiteral("Grad1Str")),
                   settingColor(QStringLiteral("Grad2Str")),
                   settingColor(QStringLiteral("Grad3Str")), m_main.window());
    DualFilterChoice c;
    dlg.runStage(first);
    c.field1 = dlg.field().isEmpty() ? QString() : dualFilterField(dlg.field());
    c.value1 = dlg.value();
    dlg.runStage(second);
    c.field2 = dlg.field().isEmpty() ? QString() : dualFilterField(dlg.field());
    c.value2 = dlg.value();
    return c;
}

void RecordPage::dualFieldFilter(const DualFilterStage &first, const DualFilterStage &second,
                                 bool holdGrid)
{
    // Shows every record with its tags cleared, asks for two field and value pairs, and when both
    // are given selects the records matching both. tagAll() and sum() run either way, so after an
    // abort the grid still holds every record and all of them are tagged.
    m_main.goToPage(m_spec.id);
    showAll();
    clearTags();
    DualFilterChoice choice;
    {
        if (holdGrid)
            m_ds->disableControls();
        // Re-enables controls even when the dialog throws, and only when they were disabled above.
        struct Release
        {
            Dataset *ds;
            bool held;
            ~Release()
            {
                if (held)
                    ds->enableControls();
            }
        } release{m_ds, holdGrid};
        choice = askDualFilter(first, second);
    }
    if (choice.complete())
        requery(dualFilterQuery(choice));
    else
        dialogs().information(QStringLiteral("Process Aborted !"));
    tagAll();
    sum();
}

QStringList RecordPage::dualFilterQuery(const DualFilterChoice &c) const
{
    // Values are quoted as literals but fields go in as named: fields A and B give "SELECT * from
    // <table> WHERE ", "A", "LIKE", the quoted first value, "AND", "B", "LIKE", the quoted second
    // value and "ORDER by <sort>".
    return {QStringLiteral("SELECT * from ") + m_spec.table + QStringLiteral(" WHERE "),
            c.field1,
            QStringLiteral("LIKE"),
            Table::quoteLiteral(c.value1),
            QStringLiteral("AND"),
            c.field2,
            QStringLiteral("LIKE"),
            Table::quoteLiteral(c.value2),
            QStringLiteral("ORDER by ") + sortOrder()};
}

} // namespace Brelvan
