/*
 * Runs the Inventory record page. The constructor builds the Replicate and Report buttons and a
 * read-only footer of totals, then wires the Sum button, both tools and a menu command. Sum walks
 * every shown record and reads its figures into an InventLot. sumLot recomputes them, and the lot
 * is written back and posted only when its figures changed; each lot is then added into
 * InventTotals for the footer. Any post turns the Sum button red to mark the totals stale, and a
 * finished Sum turns it grey again. The report posts pending edits and sums first, so it prints
 * the figures just written.
 */
#include "inventory/inventorypage.h"

#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "inventory/inventcalc.h"
#include "inventory/inventorypagespec.h"
#include "inventory/inventreport.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/appendrecord.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace Brelvan {

using Table::Dataset;

namespace {

// Shown by sum once for each lot that sumLot reports as oversold, so several such lots give
// several dialogs during one walk.
const QString oversoldMessage = QStringLiteral(
    "Can not sell more than is on hand.\r\nSee record whose Tag is now marked with S");
const QString noSoldPriceMessage = QStringLiteral(
    "You must allocate a SoldPrice to the record whose Tag is now marked with an X");

// The footer's totals: edit name, caption and hint.
const char *const footerNames[][3] = {
    {"InvNo", "No.", ""},
    {"InvCost", "Total Cost", "Total outlayed."},
    {"InvRed", "Redeemed", "Total recovered upon disposal."},
    {"TotExp", "Exposure", "Total Cost  -  Total Redeemed."},
    {"InventoryOnHand", "On Hand", "Value of goods onhand"},
    {"InventoryLoss", "Loss", "Loss on sold or disposed items."},
};

// A null field stays an empty figure rather than becoming 0, so a blank cell can be told apart
// from a typed zero.
InventLot::Figure figure(const Dataset &ds, const char *field)
{
    const QVariant v = ds.value(QString::fromLatin1(field));
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// Reads both the typed and the computed fields, so sum can compare the whole lot before and after
// sumLot.
InventLot readLot(const Dataset &ds)
{
    InventLot lot;
    lot.tag = ds.text(QStringLiteral("Tag"));
    lot.quantity = figure(ds, "Quantity");
    lot.cost = figure(ds, "Cost");
    lot.totalCost = figure(ds, "TotalCost");
    lot.valueNow = figure(ds, "ValueNow");
    lot.noSold = figure(ds, "NoSold");
    lot.soldPrice = figure(ds, "SoldPrice");
    lot.redeemed = figure(ds, "Redeemed");
    lot.noOnHand = figure(ds, "NoOnHand");
    lot.valueOnHand = figure(ds, "ValueOnHand");
    lot.loss = figure(ds, "Loss");
    return lot;
}

// Only the Tag and the figures sumLot may change are written back; Quantity, Cost and NoSold are
// only read. An empty figure or an empty tag is stored as null, not as 0 or an empty string.
void writeLot(Dataset &ds, const InventLot &lot)
{
    auto put = [&ds](const char *field, const InventLot::Figure &f) {
        ds.setValue(QString::fromLatin1(field), f ? QVariant(*f) : QVariant());
    };
    ds.setValue(QStringLiteral("Tag"), lot.tag.isEmpty() ? QVariant() : QVariant(lot.tag));
    put("TotalCost", lot.totalCost);
    put("ValueNow", lot.valueNow);
    put("SoldPrice", lot.soldPrice);
    put("Redeemed", lot.redeemed);
    put("NoOnHand", lot.noOnHand);
    put("ValueOnHand", lot.valueOnHand);
    put("Loss", lot.loss);
}

// Builds a caption in bold white for the footer.
QLabel *footLabel(const QString &text)
{
    auto *l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

} // namespace

InventoryPage *createInventoryPage(MainAccess &main)
{
    return new InventoryPage(main);
}

// buildTools must run before connectTool, because m_replicateBtn and m_reportBtn are null until it
// has made them.
InventoryPage::InventoryPage(MainAccess &main) : RecordPage(main, inventoryPageSpec())
{
    buildTools();
    connectTool(sumButton(), [this] { sum(); });
    connectTool(m_replicateBtn, [this] { replicate(); });
    connectTool(m_reportBtn, [this] { printReport(); });
    serveMenuCommand(QStringLiteral("Inventory Dual Field Filtering"),
                     [this] { dualFieldFilter(); });
    // Every post on the dataset may leave the footer out of step with the records, so each post
    // marks the totals stale.
    dataset().setAfterPost([this](Dataset &) { markTotalsStale(); });
}

void InventoryPage::buildTools()
{
    QHBoxLayout *h = headTools();
    m_replicateBtn = addButton(h, QStringLiteral("InventReplicBtn"), QStringLiteral("Replicate"),
                               QStringLiteral("Replicate current record - then EDIT it as "
                                              "necessary."));
    m_reportBtn = addButton(h, QStringLiteral("InventBtn"), QStringLiteral("Report"),
                            QStringLiteral("Inventory Report"));

    QHBoxLayout *foot = footerTools();
    // Makes one caption and one read-only edit per footerNames row, in the table's order. Index 0
    // of m_footerEdits is therefore the record count and indexes 1 to 5 are the money totals that
    // sum fills by position.
    for (const auto &names : footerNames) {
        // the record count is short; the money totals share the rest
        const bool count = m_footerEdits.isEmpty();
        foot->addWidget(footLabel(QString::fromLatin1(names[1])));
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(names[0]));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        if (count)
            e->setFixedWidth(50);
        else
            e->setMinimumWidth(96);
        // The count row's hint is empty, so it gets no hint.
        if (*names[2])
            setHint(e, QString::fromLatin1(names[2]));
        // Stretch 0 keeps the count at its fixed 50 pixels, while the money edits share the spare
        // width equally.
        foot->addWidget(e, count ? 0 : 1);
        m_footerEdits << e;
    }
}

void InventoryPage::entered()
{
    reopenQuery();
}

void InventoryPage::left()
{
    closeQueryWhileAway();
}

void InventoryPage::recordLeft()
{
    stampPeriod(QStringLiteral("DateIn"), QStringLiteral("Period"), QStringLiteral("Year"));
}

// --- totals -------------------------------------------------------------------------------

void InventoryPage::markTotalsStale()
{
    sumButton()->setEndColor(QColor(Qt::red));
}

void InventoryPage::markTotalsClean()
{
    sumButton()->setEndColor(ShapeButton::grey());
}

// Recomputing after each selection change keeps the footer matched to the records now shown.
void InventoryPage::afterSelection()
{
    sum();
}

void InventoryPage::sum()
{
    // The previous selection's totals are cleared before the walk starts.
    for (QLineEdit *e : std::as_const(m_footerEdits))
        e->clear();
    Dataset &ds = dataset();
    InventTotals t;
    {
        WalkGuard guard(*this);
        walkRecords(QStringLiteral("Working out the inventory ..."), [&] {
            InventLot lot = readLot(ds);
            const InventLot before = lot;
            // sumLot changes lot in place and returns the problems it found. before keeps the
            // figures as read, for the comparison below.
            const InventProblems problems = sumLot(lot);
            // a lot whose figures stand is not written again
            if (!(lot == before)) {
                // Each changed lot is edited, written and posted on its own, and every one of
                // those posts fires the after-post handler that turns the Sum button red. The
                // markTotalsClean call at the end turns it grey again.
                ds.edit();
                writeLot(ds, lot);
                ds.post();
            }
            if (problems.oversold)
                dialogs().information(oversoldMessage);
            if (problems.noSoldPrice)
                dialogs().information(noSoldPriceMessage);
            t.add(lot);
        });
        // The walk leaves the cursor on the last record; this is skipped when there is no record
        // to move to.
        if (!ds.isEmpty())
            ds.last();
    }
    // The order must match footerNames rows 1 to 5: cost, redeemed, exposure, on hand, loss.
    const double money[] = {t.totalCost, t.redeemed, t.exposure(), t.valueOnHand, t.loss};
    m_footerEdits.at(0)->setText(QString::number(t.lots));
    // Index i + 1 skips the count edit at 0, so i runs from 0 to 4 over the five money edits.
    for (int i = 0; i < 5; ++i)
        m_footerEdits.at(i + 1)->setText(formatMoney(money[i]));
    markTotalsClean();
}

// --- tools --------------------------------------------------------------------------------

void InventoryPage::replicate()
{
    Dataset &ds = dataset();
    // Opening the dataset when it is closed lets the page copy even before it has been shown.
    if (!ds.isOpen())
        ds.open();
    // the lot being typed is saved first: it is the one copied
    ds.postPending();
    // An empty table has no lot to copy. A dataset that is still inserting after postPending has
    // no saved lot to copy either, so nothing happens.
    if (ds.isEmpty() || ds.state() == Dataset::State::Insert)
        return;
    QList<QPair<QString, QVariant>> copied;
    // Only the identifying fields and the unit Cost are copied. Quantity, NoSold, SoldPrice,
    // DateOut and the computed figures start empty, and the next Sum fills them in.
    for (const char *f : {"Bus", "Code", "Cat", "Year", "Period", "ID", "Item", "Units", "Cost"}) {
        const QString field = QString::fromLatin1(f);
        copied.append({field, ds.value(field)});
    }
    // The date is read before appendRecord moves the cursor to the new record.
    const QDate dateIn = ds.date(QStringLiteral("DateIn"));

    Table::appendRecord(ds, [&] {
        // The copy is tagged X, so it can be found among the lots.
        ds.setValue(QStringLiteral("Tag"), QStringLiteral("X"));
        for (const auto &[field, value] : std::as_const(copied))
            ds.setValue(field, value);
        // a day later, so that the copy does not repeat the lot's key
        if (dateIn.isValid())
            ds.setValue(QStringLiteral("DateIn"), dateIn.addDays(1));
    });
    // Focus goes to the grid so the copy can be edited at once.
    grid()->setFocus();
}

void InventoryPage::dualFieldFilter()
{
    // Only the last instruction line of the shared first stage is replaced for this page.
    DualFilterStage first = dualFilterFirstStage(QStringLiteral("y"));
    first.lines.last() = QStringLiteral("Click the OK button, - go to stage 2.");
    // the grid stands still while the dialog is up
    RecordPage::dualFieldFilter(first, dualFilterSecondStage(QStringLiteral("y")), true);
}

void InventoryPage::printReport()
{
    // Pending edits are posted and the lots summed before previewing, so the report reads figures
    // that are up to date.
    dataset().postIfEditing();
    sum();
    previewInventReport(main(), dataset());
}

} // namespace Brelvan
