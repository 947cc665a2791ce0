/*
 * Builds a grid of read-only line edits with one row per slot (four in all) and one column per box
 * kind, and fills a row from the current Paint record when asked. The texts of these boxes are the
 * only store of the slots: fill writes them and emits changed, while slot and allSlots read them
 * back as PaintSlot values. The GPC box exists in every row but is hidden and left out of the
 * layout, so it still reaches a quote. Box names join the spec's name to the slot number, with one
 * named exception in slot 2.
 */
#include "trade/paintslotspanel.h"

#include "platform/table/dataset.h"
#include "trade/tradetext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Brelvan {

namespace {

struct BoxSpec
{
    const char *name;    // the box's name, before the slot's number
    const char *heading;
    const char *field;   // of the Paint record
    int width;
};

// These rows are indexed by the Box enum, so their order has to match Code through Gst. Half of
// width is a box's minimum width, and the full width is its column's stretch.
const BoxSpec boxSpecs[] = {
    {"Pcode", "Code", "Code", 70},     {"Maker", "Maker", "Maker", 110},
    {"Paint", "Paint", "Paint", 160},  {"PN", "Product No", "ProdNo", 100},
    {"GPC", "GPC No", "GPCNo", 80},    {"Type", "Type", "Type", 130},
    {"Colour", "Colour", "Colour", 120}, {"Psize", "Size", "Size", 40},
    {"Pcost", "Cost", "Cost", 62},     {"Pgst", "GST", "GST", 56},
};

const char *const slotCaptions[] = {"1st", "2nd", "3rd", "4th"};

QLabel *whiteLabel(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    return l;
}

} // namespace

PaintSlotsPanel::PaintSlotsPanel(QWidget *parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("PaintPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int b = 0; b < BoxCount; ++b) {
        // Column 0 holds the slot captions, so each box kind b sits in column b + 1, and GPC's
        // column has neither a heading nor any boxes.
        if (b == Gpc)
            continue; // kept for the quote, not shown
        grid->addWidget(whiteLabel(QString::fromLatin1(boxSpecs[b].heading)), 0, b + 1);
    }
    for (int n = 0; n < 4; ++n) {
        grid->addWidget(whiteLabel(QString::fromLatin1(slotCaptions[n])), n + 1, 0);
        for (int b = 0; b < BoxCount; ++b) {
            auto *e = new QLineEdit;
            QString name = QString::fromLatin1(boxSpecs[b].name) + QString::number(n + 1);
            // Slot 2's cost box is named PCost2, not Pcost2.
            if (b == Cost && n == 1)
                name = QStringLiteral("PCost2");
            e->setObjectName(name);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::ClickFocus);
            e->setMinimumWidth(boxSpecs[b].width / 2);
            if (b == Cost || b == Gst || b == Size)
                e->setAlignment(Qt::AlignRight);
            m_boxes[n][b] = e;
            if (b == Gpc) {
                // The hidden GPC box is given the panel as its parent, so the panel owns it even
                // though the layout does not.
                e->setParent(this);
                e->hide();
                continue;
            }
            grid->addWidget(e, n + 1, b + 1);
            grid->setColumnStretch(b + 1, boxSpecs[b].width);
        }
    }
}

void PaintSlotsPanel::fill(int n, const Table::Dataset &ds)
{
    const bool shown = ds.isOpen() && !ds.isEmpty();
    for (int b = 0; b < BoxCount; ++b) {
        QString text;
        if (shown) {
            const QString field = QString::fromLatin1(boxSpecs[b].field);
            // A null Cost or GST shows as an empty box rather than 0.00. The other fields are
            // shown as their text.
            if (b == Cost || b == Gst)
                text = ds.isNull(field) ? QString() : fixedText(ds.number(field), 2);
            else
                text = ds.text(field);
        }
        m_boxes[n][b]->setText(text);
        // The cursor goes to position 0 so that long text shows its start.
        m_boxes[n][b]->setCursorPosition(0);
    }
    emit changed();
}

PaintSlot PaintSlotsPanel::slot(int n) const
{
    const auto &b = m_boxes.at(n);
    PaintSlot s;
    s.code = b[Code]->text();
    s.maker = b[Maker]->text();
    s.paint = b[Paint]->text();
    s.prodNo = b[ProdNo]->text();
    s.gpc = b[Gpc]->text();
    s.type = b[Type]->text();
    s.colour = b[Colour]->text();
    s.size = b[Size]->text();
    s.cost = b[Cost]->text();
    s.gst = b[Gst]->text();
    return s;
}

PaintSlots PaintSlotsPanel::allSlots() const
{
    return {slot(0), slot(1), slot(2), slot(3)};
}

bool PaintSlotsPanel::anyUsed() const
{
    for (int n = 0; n < 4; ++n) {
        // Only the Code box counts, so a slot holding other text but no code reads as unused.
        if (!m_boxes[n][Code]->text().isEmpty())
            return true;
    }
    return false;
}

} // namespace Brelvan
