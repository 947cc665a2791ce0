// The Clients page's account selections: the clients still owing and those paid, tagged
// and shown.

#include "clients/clientspage.h"

#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/shapebutton.h"

namespace Brelvan {

namespace {

// standard column positions the account selections put the cell cursor on
constexpr int payColumn = 36;
constexpr int paidDateColumn = 39;

} // namespace

void ClientsPage::showOutstandingAccounts()
{
    selectAccounts(false);
}

void ClientsPage::showPaidAccounts()
{
    selectAccounts(true);
}

void ClientsPage::selectAccounts(bool paid)
{
    flip(paid ? m_paidDateBtn : m_outstandingBtn);
    Table::Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    setFilterQuietly(QStringLiteral("y"));
    setChooserItem(0);
    applySelection();
    clearTagsButton()->click();
    try {
        WalkGuard guard(*this);
        walkRecords(paid ? QStringLiteral("Tagging paid accounts ...")
                         : QStringLiteral("Tagging outstanding accounts ..."),
                    [&ds, paid] {
            const bool hasPaidDate = !ds.isNull(QStringLiteral("PaidDate"));
            const bool owed = ds.number(QStringLiteral("Pay")) > 0
                              || ds.number(QStringLiteral("ExemptSup")) > 0;
            const bool tag = paid ? hasPaidDate : owed && !hasPaidDate;
            // the tags were all cleared just now: only the chosen ones need writing
            if (!tag)
                return;
            ds.edit();
            ds.setValue(QStringLiteral("Tag"), QStringLiteral("y"));
            ds.post();
        });
    } catch (...) {
        // the clients tagged before the failure are still shown
        showTagged();
        throw;
    }
    showTagged();
    grid()->setCurrentVisualColumn(paid ? paidDateColumn : payColumn);
    grid()->setFocus();
    if (paid)
        ds.last();
    else
        ds.first();
}

} // namespace Brelvan
