#pragma once

#include "calc/loancalc.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Brelvan {

class MainAccess;

// A calculator's last inputs: three texts and the frequency item.
struct CalcEntry
{
    QString first; // amount, payment or future value
    QString rate;
    QString term;
    int frequency = 0; // a window's first opening shows "Daily"
};

// What the calculators remember while the program runs, never on disk: each window's last
// inputs, and the last loan worked out, which the loan printouts use.
class CalcMemory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The memory of this main window's run.
    static CalcMemory &of(MainAccess &main);

    // shared by Borrow and Borrow Detail; a loan is most often repaid monthly
    CalcEntry loan{{}, {}, {}, 2};
    CalcEntry invest;
    CalcEntry rising;
    CalcEntry sinking;

    // the last loan calculated, for the printouts; none until one has been
    std::optional<LoanFigures> lastLoan;
};

} // namespace Brelvan
