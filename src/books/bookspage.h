#pragma once

#include "books/bookslayout.h"
#include "books/gst.h"
#include "data/ui/recordpage.h"

#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace Brelvan {

class BooksFooter;
struct ColumnTotals;

// The Expenses and the Income page: records of what the business spends or earns, their
// GST tools, the copying tools, the totals footer and the selections. Both pages are this
// one class over their own layout.
class BooksPage : public RecordPage
{
    Q_OBJECT

public:
    enum class Tool { Split, Add, Copy, WithHeld };

    BooksPage(MainAccess &main, const BooksLayout &layout, const PageSpec &spec);
    ~BooksPage() override;

    // The other bookkeeping page: the rate box is shared, and an Expenses sum makes the
    // Income balances stale.
    void setTwin(BooksPage *twin) { m_twin = twin; }
    const BooksLayout &layout() const { return m_layout; }
    QLineEdit *rateEdit() const { return m_rate; }
    BooksFooter &footer() const { return *m_footer; }

    // The totals of the shown records into the footer (and the main window's totals).
    void sum() override;
    // The Sum caption turns red: the totals no longer match the records.
    void markStale();
    bool isStale() const { return m_stale; }

    void runTool(Tool tool);
    void replicate();
    void repeatBy(const QString &item);
    void sendToDiary();
    void listGroupings();
    void dualFieldFilter();
    // The list of the shown records, or the list grouped by category in accounting order.
    void printList(bool grouped);
    // The pie or bar chart of the column totals.
    void showChart(bool pie);
    // The taxation breakdown of both pages' totals.
    void openTaxation();
    // The check made when the user leaves a record.
    void leavingRecord();

protected:
    void afterSelection() override;
    void startUp() override;
    QString dualFilterField(const QString &item) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStrips();
    void buildFooter();
    void hookDataset();
    void rateChanged(const QString &text);
    void applyLabels();
    ColumnTotals &totals() const;
    Books::Amounts amounts() const;
    void write(const Books::GstResult &result);
    // The tools' common end: the period stamp, the cursor to column 0, the totals stale.
    void endTool();
    void copyDescribing(const QVariantList &from, const QStringList &fields, bool onlySet);

    const BooksLayout &m_layout;
    BooksPage *m_twin = nullptr;
    QLineEdit *m_rate = nullptr;
    QComboBox *m_plus = nullptr;
    QHash<Tool, ShapeButton *> m_tools;
    ShapeButton *m_diaryBtn = nullptr;
    ShapeButton *m_repeatBtn = nullptr;
    ShapeButton *m_listBtn = nullptr;
    ShapeButton *m_searchBtn = nullptr;
    ShapeButton *m_nextBtn = nullptr;
    ShapeButton *m_listReportBtn = nullptr;
    ShapeButton *m_groupReportBtn = nullptr;
    ShapeButton *m_taxationBtn = nullptr;
    std::unique_ptr<BooksFooter> m_footer;
    bool m_stale = false;
};

// Makes the Expenses and Income pages and pairs them.
void createBooksPages(MainAccess &main);

} // namespace Brelvan
