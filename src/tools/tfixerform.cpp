/*
 * A global replace of one field over the records shown on a Clients, Expenses or Income page.
 * Which fields are offered depends on the page. Choosing a field fills From with the current
 * record's value, and each edit of From or To rewrites the Pending text. Tag requeries the page's
 * table for records whose field contains From and tags them. Go runs Tag again, asks for
 * confirmation with the Pending text, then walks the page's records and changes only those whose
 * field equals From exactly. Both refuse a field the page's own chooser already filters by.
 */
#include "tools/tfixerform.h"

#include "data/appsettings.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "data/ui/pagespec.h"
#include "data/ui/recordpage.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/table/query.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"
#include "tools/toolcolours.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

// Shown by both fieldChosen and tag when pageFiltersBy refuses the field.
const QString sameField = QStringLiteral("Filtering by same field");

const QString helpText = QStringLiteral(
    "DATA  MANAGEMENT :\r\n"
    "\r\n"
    "This tool is a global search and replace of one field over ALL the records currently "
    "shown in the grid of the Clients, Expenses or Income page.\r\n"
    "\r\n"
    "Use it to tidy the values you classify records by: to merge two spellings of a "
    "category (\"Paints\" and \"Paint\"), or to rename a code or a supplier throughout.\r\n"
    "\r\n"
    "1.  Choose the Field To Change. The value of the current record is put in From.\r\n"
    "2.  Type the new value in To. The Pending box shows the change about to be made.\r\n"
    "3.  Tag clears the tags of the records shown, shows every record whose field CONTAINS "
    "the From text, tags them and shows the tagged records, so that you can check them.\r\n"
    "4.  Go tags them again and asks before anything is changed. Only the records whose "
    "field EQUALS the From text exactly (capitals count) are changed: \"Paint\" changes "
    "\"Paint\" but not \"Paint Sundries\".\r\n"
    "\r\n"
    "If the page is filtering by the same field, choose \"All\" in the page's field "
    "chooser first.\r\n"
    "\r\n"
    "BackUp your data (File, Backup Folders) before using this tool: a change made to "
    "many records cannot be undone in one step.");

} // namespace

// Any other page gets an empty list, so no field can be chosen and tag always refuses.
QStringList TFixerForm::fieldItems(Page page)
{
    switch (page) {
    case Page::Clients:
        return {QStringLiteral("Cat"), QStringLiteral("Code"), QStringLiteral("Group")};
    case Page::Expenses:
        return {QStringLiteral("Bus"),     QStringLiteral("Cat"),    QStringLiteral("Code"),
                QStringLiteral("Expense"), QStringLiteral("PaidBy"), QStringLiteral("Supplier")};
    case Page::Income:
        return {QStringLiteral("Bus"),    QStringLiteral("Cat"),    QStringLiteral("Code"),
                QStringLiteral("Income"), QStringLiteral("Source"), QStringLiteral("PaidBy")};
    default:
        return {};
    }
}

// Maps the item as shown to the column it reads and writes. On Income, "Income" gives "Incom" and
// "Source" gives "Sourc". Every other item is returned unchanged; for example, "Expense" on
// Expenses stays "Expense".
QString TFixerForm::fieldOf(Page page, const QString &item)
{
    if (page == Page::Income && item == QLatin1String("Income"))
        return QStringLiteral("Incom");
    if (page == Page::Income && item == QLatin1String("Source"))
        return QStringLiteral("Sourc");
    return item;
}

// Lines are split with "\n"; go turns them into "\r\n" for the confirmation.
QString TFixerForm::pendingText(const QString &field, const QString &from, const QString &to)
{
    return QStringLiteral("Ready to change the  ") + field + QStringLiteral("  field data\n")
           + QStringLiteral("( where it is   ") + from + QStringLiteral(" )\n\n")
           + QStringLiteral("ALL CURRENT RECORDS, will have the \n\n") + field
           + QStringLiteral(" field data \n\n") + QStringLiteral("changed from \t") + from
           + QStringLiteral("\n\n") + QStringLiteral("To \t\t") + to;
}

// m_id is copied from the page's spec once, here, and fixes the heading, the default To and the
// field list.
TFixerForm::TFixerForm(MainAccess &main, RecordPage &page, QWidget *parent)
    : QDialog(parent), m_main(main), m_page(page), m_id(page.spec().id)
{
    setObjectName(QStringLiteral("TFixerForm"));
    setWindowTitle(QStringLiteral(" Information"));
    const ToolColours c(main.settings());

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new GradientPanel;
    head->setObjectName(QStringLiteral("HeadPanel"));
    head->setGradient(c.grad1, c.grad2);
    head->setMinimumHeight(38);
    auto *hl = new QHBoxLayout(head);
    // Any page that is neither Clients nor Expenses gets the Income heading.
    const QString heading = m_id == Page::Clients    ? QStringLiteral("Client  Management")
                            : m_id == Page::Expenses ? QStringLiteral("Expense  Management")
                                                     : QStringLiteral("Income  Management");
    m_flash = flashingHeading(heading);
    m_flash->setFlashing(true);
    hl->addWidget(m_flash);
    v->addWidget(head);

    auto *body = new GradientPanel;
    body->setObjectName(QStringLiteral("BodyPanel"));
    body->setGradient(c.grad1, c.grad2);
    auto *g = new QGridLayout(body);
    g->setContentsMargins(12, 10, 12, 10);
    auto caption = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        return l;
    };
    m_fieldSel = new QComboBox;
    m_fieldSel->setObjectName(QStringLiteral("FieldSel"));
    setHint(m_fieldSel, QStringLiteral("All Records currently in this Grid field will be "
                                       "changed"));
    m_from = new QLineEdit;
    m_from->setObjectName(QStringLiteral("EdFrom"));
    m_to = new QLineEdit;
    m_to->setObjectName(QStringLiteral("EdTo"));
    for (QLineEdit *e : {m_from, m_to})
        setHint(e, QStringLiteral("Maximum 12 Characters"));
    m_pending = new QTextEdit;
    m_pending->setObjectName(QStringLiteral("Pending"));
    m_pending->setReadOnly(true);
    m_pending->setMinimumHeight(170);
    setHint(m_pending, QStringLiteral("Important List of the change Go will make."));
    for (QWidget *w : {static_cast<QWidget *>(m_fieldSel), static_cast<QWidget *>(m_from),
                       static_cast<QWidget *>(m_to), static_cast<QWidget *>(m_pending)})
        c.paintBox(w);
    g->addWidget(caption(QStringLiteral("Field To Change")), 0, 0);
    g->addWidget(m_fieldSel, 0, 1);
    g->addWidget(caption(QStringLiteral("From")), 1, 0);
    g->addWidget(m_from, 1, 1);
    g->addWidget(caption(QStringLiteral("To")), 2, 0);
    g->addWidget(m_to, 2, 1);
    g->addWidget(m_pending, 3, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_tagBtn = new ShapeButton(QStringLiteral("Tag"));
    m_tagBtn->setObjectName(QStringLiteral("TagBtn"));
    setHint(m_tagBtn, QStringLiteral("Just sort items in Grid"));
    m_goBtn = new ShapeButton(QStringLiteral("Go"));
    m_goBtn->setObjectName(QStringLiteral("GoBtn"));
    setHint(m_goBtn, QStringLiteral("Do It !"));
    m_helpBtn = new ShapeButton(QStringLiteral("Help"));
    m_helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    setHint(m_helpBtn, QStringLiteral("How this tool works."));
    auto *close = new ShapeButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    setHint(close, QStringLiteral("Close this window."));
    for (ShapeButton *b : {m_tagBtn, m_goBtn, m_helpBtn, close}) {
        c.paintButton(b);
        b->setMinimumWidth(64);
        buttons->addWidget(b);
    }
    g->addLayout(buttons, 4, 0, 1, 2);
    v->addWidget(body, 1);
    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status);
    showHintsOn(this, status);

    // on showing: the default To and a field list with nothing chosen
    m_to->setText(m_id == Page::Expenses ? QStringLiteral("Expense")
                  : m_id == Page::Income ? QStringLiteral("Income")
                                         : QString());
    m_fieldSel->addItems(fieldItems(m_id));
    m_fieldSel->setCurrentIndex(-1);
    showPending();

    // Activating a field and the Tag and Go buttons run through guardedSlot. Text edits only
    // refresh Pending.
    connect(m_fieldSel, &QComboBox::activated, this, guardedSlot([this] { fieldChosen(); }));
    connect(m_from, &QLineEdit::textChanged, this, [this] { showPending(); });
    connect(m_to, &QLineEdit::textChanged, this, [this] { showPending(); });
    connect(m_tagBtn, &QAbstractButton::clicked, this, guardedSlot([this] { tag(); }));
    connect(m_goBtn, &QAbstractButton::clicked, this, guardedSlot([this] { go(); }));
    connect(m_helpBtn, &QAbstractButton::clicked, this, [this] { help(); });
    connect(close, &QAbstractButton::clicked, this, &QDialog::accept);
    resize(420, 440);
}

// The page counts as filtering by item only when it has a chooser, that chooser's index is above 1
// and its text equals item. For example, a chooser on "Cat" at index 3 with item "Cat" gives true,
// while the chooser's first two entries never do.
bool TFixerForm::pageFiltersBy(const QString &item) const
{
    const QComboBox *chooser = m_page.fieldChooser();
    return chooser && chooser->currentIndex() > 1 && chooser->currentText() == item;
}

void TFixerForm::fieldChosen()
{
    const QString item = m_fieldSel->currentText();
    if (pageFiltersBy(item)) {
        dialogs().information(sameField);
        return;
    }
    Table::Dataset &ds = m_page.dataset();
    // From is cleared when the page's dataset is closed or has no records.
    m_from->setText(ds.isOpen() && !ds.isEmpty() ? ds.text(fieldOf(m_id, item)) : QString());
    showPending();
}

void TFixerForm::showPending()
{
    m_pending->setPlainText(pendingText(m_fieldSel->currentText(), m_from->text(),
                                        m_to->text()));
}

// Returns false only when it refuses, which stops go. With an empty From it returns true without
// clearing tags or requerying, so go moves on to its confirmation with the grid as it stands.
bool TFixerForm::tag()
{
    const QString item = m_fieldSel->currentText();
    if (item.isEmpty()) {
        dialogs().information(QStringLiteral("Choose the Field To Change first."));
        return false;
    }
    // a query by the field the page already filters by would name no field at all
    if (pageFiltersBy(item)) {
        dialogs().information(sameField);
        return false;
    }
    const QString from = m_from->text();
    if (from.isEmpty())
        return true;
    // Tags are cleared before the requery, so only the records matching the new query end up
    // tagged. applySelection then shows those tagged records.
    m_page.clearTags();
    // The query uses the column name from fieldOf and Table::containsPattern of From, so "Paint"
    // also brings up "Paint Sundries".
    m_page.requery({QStringLiteral("SELECT * FROM ") + m_page.spec().table
                    + QStringLiteral(" WHERE ") + fieldOf(m_id, item) + QStringLiteral(" LIKE ")
                    + Table::containsPattern(from)});
    m_page.tagAll();
    m_page.applySelection();
    return true;
}

void TFixerForm::go()
{
    if (!tag())
        return;
    // If the user declines, the Go caption turns red and no record is changed.
    if (!dialogs().confirm(m_pending->toPlainText().replace(QLatin1Char('\n'),
                                                            QStringLiteral("\r\n"))
                           + QStringLiteral("\r\n\r\nAre you sure you want to do this ?"))) {
        m_goBtn->setCaptionColor(Qt::red);
        return;
    }
    const QString field = fieldOf(m_id, m_fieldSel->currentText());
    const QString from = m_from->text();
    const QString to = m_to->text();
    Table::Dataset &ds = m_page.dataset();
    // The guard is held for the whole walk and is released when go returns.
    RecordPage::WalkGuard guard(m_page);
    // only an exact (case-sensitive) match changes; the others were only shown
    m_page.walkRecords(QStringLiteral("Changing records ..."), [&] {
        // The comparison is exact and case-sensitive, so records that only contain From are
        // skipped. An empty To is written as a null QVariant, not as an empty string.
        if (ds.text(field) != from)
            return;
        ds.edit();
        ds.setValue(field, to.isEmpty() ? QVariant() : QVariant(to));
        ds.post();
    });
    // The dataset is moved to its first record once the walk ends.
    ds.first();
}

void TFixerForm::help()
{
    m_main.showHelp(helpText);
}

} // namespace Brelvan
