#pragma once

#include "data/ui/recordpage.h"

class QLineEdit;

namespace Brelvan {

// The Inventory page: goods bought, held and sold, one record per purchase lot. Its Sum
// works out every shown lot's cost, takings, stock on hand and loss and totals them.
class InventoryPage : public RecordPage
{
    Q_OBJECT

public:
    explicit InventoryPage(MainAccess &main);

    // The Sum button: every shown lot's computed figures rewritten, and the totals.
    void sum() override;
    // InventReplicBtn: the current lot copied, dated a day later, to split a sale over.
    void replicate();
    // The menu's "Inventory Dual Field Filtering".
    void dualFieldFilter();
    // InventBtn: the inventory report over the lots shown.
    void printReport();


protected:
    void afterSelection() override;

private:
    void buildTools();
    void markTotalsStale();
    void markTotalsClean();
    // the page shown and hidden by its tab
    void entered() override;
    void left() override;
    void recordLeft() override;

    ShapeButton *m_replicateBtn = nullptr;
    ShapeButton *m_reportBtn = nullptr;
    QList<QLineEdit *> m_footerEdits; // InvNo to InventoryLoss
};

InventoryPage *createInventoryPage(MainAccess &main);

} // namespace Brelvan
