#pragma once

#include "data/ui/recordpage.h"
#include "trade/quotecalc.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace Brelvan {

class PaintSlotsPanel;

// The Paint page: the paint price list on the shared record page, the GST tools that keep
// each paint's cost, GST and total cost in step, and the four paint selection slots the
// next quote is priced from.
class PaintPage : public RecordPage
{
    Q_OBJECT

public:
    explicit PaintPage(MainAccess &main);

    void applySelection() override;

    // The GST percentage of the price list and of the quotes, as typed.
    QString gstRateText() const;
    QLineEdit *gstRateEdit() const { return m_rate; }
    PaintSlotsPanel *slotsPanel() const { return m_slots; }
    PaintSlots paintSlots() const;
    bool autoPicking() const;

    // The calculator, Split and Add over the shown paints.
    void calculate();
    void splitGst();
    void addGst();
    // The slot buttons: slot n (0 to 3) from the current paint; with Auto on, the 1st first
    // shows the tagged paints, and each button then moves on and presses the next, the 4th
    // opening the Quotes page.
    void pick(int n);
    // The tagged paints shown, Auto on and the 1st pressed: the first four tagged paints in
    // the slots and the Quotes page open.
    void pickTagged();
    void autoQuote();
    void printPriceList();

protected:
    void startUp() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTools();
    void showAutoState();
    // Split and Add: the walk over the shown paints, step run on each with a cost and no
    // flag.
    void walkUnflagged(ShapeButton *button, const std::function<void(double rate)> &step);

    ShapeButton *m_calc = nullptr;
    ShapeButton *m_split = nullptr;
    ShapeButton *m_add = nullptr;
    std::array<ShapeButton *, 4> m_pick{};
    ShapeButton *m_autoQuote = nullptr;
    ShapeButton *m_report = nullptr;
    QLineEdit *m_rate = nullptr;
    QCheckBox *m_auto = nullptr;
    PaintSlotsPanel *m_slots = nullptr;
};

PaintPage *createPaintPage(MainAccess &main);

// The price list printout over the Paint query as selected and sorted.
void previewPaintReport(MainAccess &main, Table::Dataset &paints);

} // namespace Brelvan
