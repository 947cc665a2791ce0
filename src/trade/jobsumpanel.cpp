/*
 * Builds the row of read-only summary boxes shown under the jobs grids and fills them from
 * JobSummaryTexts. The boxes are grouped under the Quoted, Completed and Results headings. Each
 * heading spans both rows at the left of its group, and each box has its label above it. The boxes
 * are kept by object name, which is how show and text find them.
 */
#include "trade/jobsumpanel.h"

#include "platform/widgets/hint.h"
#include "trade/jobsummary.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Brelvan {

namespace {

struct BoxSpec
{
    const char *name;
    const char *label;
    const char *hint;
};

QLabel *label(const QString &text, bool heading = false)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(heading ? QStringLiteral("QLabel { color: yellow; font-weight: bold; }")
                             : QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    return l;
}

} // namespace

JobSumPanel::JobSumPanel(QWidget *parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("JobsSumPanel"));
    // each box under its label, each group after its heading
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    const struct
    {
        const char *heading;
        std::initializer_list<BoxSpec> boxes;
    } groups[] = {
        {"Quoted",
         {{"NoJobs", "Jobs", "Number of jobs summed."},
          {"HrsQ", "Hrs", "Labour hours quoted."},
          {"LabTotQuote", "Labour", "Labour quoted, GST included."},
          {"TotInputQ", "Inputs", "Input costs quoted."},
          {"QuoteOHM", "OH", "Overheads quoted."},
          {"QuoteP", "Profit", "Profit quoted."}}},
        {"Completed",
         {{"ActHrs", "Hrs", "Hours worked."},
          {"ActLabTot", "Labour", "Labour cost of the hours worked, GST included."}}},
        {"Results",
         {{"TPaint", "Paint", "Paint cost."},
          {"Tgst", "GST", "GST paid on the inputs."},
          {"ActReturn", "Recd", "Payments received."},
          {"ActJobNet", "Net", "Actual profit: Blue = Better than Quoted."},
          {"JobResult", "Lab %", "Labour hours saved on the quote: Blue = Better than "
                                 "Quoted."}}},
    };
    int column = 0;
    for (const auto &g : groups) {
        // A 6-pixel spacer column separates the groups. The Quoted heading takes column 0 and its
        // six boxes columns 1 to 6; the spacer takes 7, the Completed heading 8, and so on.
        if (column > 0)
            grid->setColumnMinimumWidth(column++, 6);
        grid->addWidget(label(QLatin1String(g.heading), true), 0, column++, 2, 1);
        for (const BoxSpec &b : g.boxes) {
            grid->addWidget(label(QLatin1String(b.label)), 0, column, Qt::AlignHCenter);
            auto *e = new QLineEdit;
            e->setObjectName(QLatin1String(b.name));
            e->setReadOnly(true);
            // With click focus only, tabbing skips the boxes, while a click still reaches the
            // text.
            e->setFocusPolicy(Qt::ClickFocus);
            e->setAlignment(Qt::AlignRight);
            e->setMinimumWidth(50);
            setHint(e, QLatin1String(b.hint));
            grid->addWidget(e, 1, column);
            // Only box columns stretch; heading and spacer columns keep their width.
            grid->setColumnStretch(column++, 1);
            m_boxes.insert(e->objectName(), e);
        }
    }
}

void JobSumPanel::clear()
{
    // Only the texts are cleared, so the colours from the last show remain.
    for (QLineEdit *e : std::as_const(m_boxes))
        e->clear();
}

void JobSumPanel::show(const JobSummaryTexts &t)
{
    const QList<QPair<const char *, QString>> texts = {
        {"NoJobs", t.noJobs},       {"HrsQ", t.hrsQ},           {"LabTotQuote", t.labTotQuote},
        {"TotInputQ", t.totInputQ}, {"QuoteOHM", t.quoteOHM},   {"QuoteP", t.quoteP},
        {"ActHrs", t.actHrs},       {"ActLabTot", t.actLabTot}, {"TPaint", t.tPaint},
        {"Tgst", t.tgst},           {"ActReturn", t.actReturn}, {"ActJobNet", t.actJobNet},
        {"JobResult", t.jobResult},
    };
    for (const auto &[name, text] : texts)
        m_boxes.value(QLatin1String(name))->setText(text);
    // Only Net and Lab % are coloured, through a stylesheet that replaces the box's previous one.
    auto colour = [this](const char *name, const QColor &c) {
        m_boxes.value(QLatin1String(name))
            ->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(c.name()));
    };
    colour("ActJobNet", t.netColour);
    colour("JobResult", t.resultColour);
}

QString JobSumPanel::text(const QString &box) const
{
    QLineEdit *e = m_boxes.value(box);
    // An unknown box name gives an empty string.
    return e ? e->text() : QString();
}

} // namespace Brelvan
