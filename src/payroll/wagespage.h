#pragma once

#include "data/ui/recordpage.h"
#include "payroll/wagecalc.h"
#include "payroll/wagereports.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Brelvan {

// The Wages page: one record per employee per pay, with the pay worked out from the hours
// (at the award rate with its casual loading, or at the client hourly rate), tax withheld
// at a flat rate, pays copied forward to the next pay period, the totals of the selection
// in the footer and the three wage printouts.
class WagesPage : public RecordPage
{
    Q_OBJECT

public:
    explicit WagesPage(MainAccess &main);

    // The Sum button: the totals of the pays shown, into the footer.
    void sum() override;
    // AwardBtn: the current pay from its hours at the casual award rate.
    void awardPay();
    // WageCalcBtn: the current pay from its hours at the client hourly rate.
    void calculatorPay();
    // RepeatWageBtn: the current employee copied to a new pay one pay period later.
    void replicate();
    // The menu's "Wages Dual Field Filtering".
    void dualFieldFilter();
    // A printout of the "Reports" box, over the pays shown.
    void printReport(WageReport which);

    // The pay period chosen in PeriodPaid.
    PayPeriod payPeriod() const;
    // The footer's totals as shown, Wages to Net (Workers left out), for the wages report.
    QStringList footerTotals() const;


protected:
    void afterSelection() override;

private:
    void buildHeadTools();
    void buildRates();
    void buildFooter();
    void wireTools();
    void settingsToBoxes();
    void applyLabels();
    void showCasual();
    void markTotalsStale();
    void markTotalsClean();
    // the page shown and hidden by its tab
    void entered() override;
    void left() override;
    void recordLeft() override;
    WageCaptions captions() const;
    PayDeductions deductions() const;
    // The pay written into the record being edited.
    void writePay(const Pay &pay);

    QLineEdit *m_award = nullptr;
    QLineEdit *m_casRate = nullptr;
    QLineEdit *m_casual = nullptr;
    QLineEdit *m_taxRate = nullptr;
    QComboBox *m_periodPaid = nullptr;
    QComboBox *m_reports = nullptr;
    ShapeButton *m_awardBtn = nullptr;
    ShapeButton *m_calcBtn = nullptr;
    ShapeButton *m_repeatBtn = nullptr;
    QLabel *m_healthLabel = nullptr;
    QLabel *m_levyLabel = nullptr;
    QLabel *m_superLabel = nullptr;
    QList<QLineEdit *> m_footerEdits; // Workers, TotWages ... NetWages
    // while set, moving the cursor is not the user leaving a record
};

WagesPage *createWagesPage(MainAccess &main);

} // namespace Brelvan
