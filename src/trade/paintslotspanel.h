#pragma once

#include "platform/widgets/gradientpanel.h"
#include "trade/quotecalc.h"

#include <array>

class QLineEdit;

namespace Brelvan {

namespace Table {
class Dataset;
}

// The four paint selection slots under the price list: the paints picked for the next
// quote, shown in read-only boxes (slot n's boxes are Pcode<n>, Maker<n>, Paint<n>, PN<n>,
// GPC<n> (hidden), Type<n>, Colour<n>, Psize<n>, Pcost<n> (PCost2 in slot 2) and Pgst<n>).
// They live on the page only; the quote copies what it uses.
class PaintSlotsPanel : public GradientPanel
{
    Q_OBJECT

public:
    explicit PaintSlotsPanel(QWidget *parent = nullptr);

    // Slot n (0 to 3) from the current paint of ds; emptied when ds shows no paint.
    void fill(int n, const Table::Dataset &ds);
    PaintSlot slot(int n) const;
    PaintSlots allSlots() const;
    // Whether any slot holds a paint code.
    bool anyUsed() const;

signals:
    void changed();

private:
    enum Box { Code, Maker, Paint, ProdNo, Gpc, Type, Colour, Size, Cost, Gst, BoxCount };
    std::array<std::array<QLineEdit *, BoxCount>, 4> m_boxes{};
};

} // namespace Brelvan
