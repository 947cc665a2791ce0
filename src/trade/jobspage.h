#pragma once

#include "data/ui/recordpage.h"

namespace Brelvan {

class JobSumPanel;
struct JobFigures;

// The Jobs page: the jobs list on the shared record page, and beside it a second grid over
// the same records with each job's quoted figures; under them the summary of the selected
// jobs, quoted against actual.
class JobsPage : public RecordPage
{
    Q_OBJECT

public:
    explicit JobsPage(MainAccess &main);

    DataGrid *figuresGrid() const { return m_figures; }
    JobSumPanel *summaryPanel() const { return m_summary; }
    // The figures grid's title click: every job, sorted by the field of the figures grid's
    // current column (no tag restriction, no message).
    void figuresTitleSort();

    // The Job button: a new job from the quote current on the Quotes page.
    void makeJob();
    // The Sum button: the summary of the shown jobs, then the last job.
    void summarise();
    void sendToDiary();
    // A new Income record from the current job, on the Income page.
    void sendToIncome();
    void printSummary();
    void printHours();
    void printInvoice();

protected:
    void afterSelection() override;

private:
    void applyOwnColours();
    void buildTools();
    // Leaving a job: its period and year stamped from the date paid when it was paid,
    // cleared when nothing was received.
    void stampOnLeave();

    DataGrid *m_figures = nullptr;
    JobSumPanel *m_summary = nullptr;
    ShapeButton *m_jobBtn = nullptr;
    ShapeButton *m_sumBtn = nullptr;
    ShapeButton *m_report = nullptr;
    ShapeButton *m_hours = nullptr;
    ShapeButton *m_invoice = nullptr;
    ShapeButton *m_diary = nullptr;
    ShapeButton *m_income = nullptr;
};

JobsPage *createJobsPage(MainAccess &main);

// The figures of the job in row of jobs, for the summary.
JobFigures jobFiguresAt(const Table::Dataset &jobs, int row);

// The job printouts over the Jobs query as it stands: the summary (with the summary
// panel's texts), the hours sheet and the tax invoice.
void previewJobSummary(MainAccess &main, Table::Dataset &jobs, const JobSumPanel &summary);
void previewJobHours(MainAccess &main, Table::Dataset &jobs);
void previewJobInvoice(MainAccess &main, Table::Dataset &jobs);

} // namespace Brelvan
