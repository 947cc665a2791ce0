#pragma once

#include "platform/widgets/gradientpanel.h"

#include <QHash>

class QLineEdit;

namespace Brelvan {

struct JobSummaryTexts;

// The summary of the selected jobs under the jobs grids: quoted against completed, and the
// results (read-only boxes NoJobs, HrsQ, LabTotQuote, TotInputQ, QuoteOHM, QuoteP, ActHrs,
// ActLabTot, TPaint, Tgst, ActReturn, ActJobNet, JobResult).
class JobSumPanel : public GradientPanel
{
    Q_OBJECT

public:
    explicit JobSumPanel(QWidget *parent = nullptr);

    void clear();
    void show(const JobSummaryTexts &texts);
    QString text(const QString &box) const;
    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }

private:
    QHash<QString, QLineEdit *> m_boxes;
};

} // namespace Brelvan
