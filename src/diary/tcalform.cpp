/*
 * Shows a calendar dialog with a flashing date heading, a calendar, an analog clock and buttons
 * that move the selected date to today or by 7 or 14 days, a month or a year. Each step button
 * calls step with its own date function. step sets the calendar's date, which raises
 * selectionChanged, and dateChanged then rewrites the heading and makes it flash whenever the date
 * shown is not today. grad1 and grad2 are kept for the button highlights, and grad3 only colours
 * the calendar. After Close accepts the dialog, the caller reads the chosen date through date().
 */
#include "diary/tcalform.h"

#include "data/guard.h"
#include "diary/datestep.h"
#include "platform/desktop/clock.h"
#include "platform/widgets/analogclock.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

// The argument is ignored; the parameter exists only so this function fits the QDate(*)(const
// QDate &) slot of the button table.
QDate today(const QDate &)
{
    return clock().today();
}

} // namespace

TCalForm::TCalForm(const QColor &grad1, const QColor &grad2, const QColor &grad3,
                   QWidget *parent)
    : QDialog(parent), m_grad1(grad1), m_grad2(grad2)
{
    setObjectName(QStringLiteral("TCalForm"));
    setWindowTitle(QStringLiteral(" Calendar"));
    // The dialog fills its own background with white, and the gradient panels paint over it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *headPanel = new GradientPanel(this);
    headPanel->setObjectName(QStringLiteral("CalHeadPanel"));
    headPanel->setGradient(grad1, grad2);
    auto *hh = new QHBoxLayout(headPanel);
    m_head = new FlashingLabel(headPanel);
    m_head->setObjectName(QStringLiteral("CalHead"));
    m_head->setFont(QFont(QStringLiteral("Georgia"), 12, QFont::Bold));
    m_head->setAlignment(Qt::AlignCenter);
    m_head->setFlashColors(Qt::black, Qt::white);
    m_head->setText(clock().today().toString(QStringLiteral("dddd, d MMMM, yyyy,")));
    hh->addWidget(m_head);
    v->addWidget(headPanel);

    auto *body = new GradientPanel(this);
    body->setObjectName(QStringLiteral("CalBody"));
    body->setGradient(grad1, grad2);
    auto *g = new QGridLayout(body);
    m_calendar = new QCalendarWidget(body);
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette base = m_calendar->palette();
    base.setColor(QPalette::Base, grad3);
    m_calendar->setPalette(base);
    m_calendar->setSelectedDate(clock().today());
    g->addWidget(m_calendar, 0, 0, 6, 1);
    m_clock = new AnalogClock(body);
    m_clock->setObjectName(QStringLiteral("Clock"));
    m_clock->setHourHandColor(grad1);
    g->addWidget(m_clock, 0, 1, 1, 2);

    struct Def
    {
        const char *name, *caption, *hint;
        // Captureless lambdas convert to plain function pointers, which is why they can sit in
        // this static table beside DateStep's functions.
        QDate (*step)(const QDate &);
        bool highlight;
        int row, col;
    };
    static const Def defs[] = {
        {"NowBtn", "Today", "Return to Today", today, true, 1, 1},
        {"NextWeekBtn", "Week", "Next Week", [](const QDate &d) { return d.addDays(7); }, true,
         2, 2},
        {"PrevWeekBtn", "Week", "Prior Week", [](const QDate &d) { return d.addDays(-7); },
         false, 2, 1},
        {"Next2WeekBtn", "+2 Wk", "Next Week (from current Calendar date)",
         [](const QDate &d) { return d.addDays(14); }, false, 1, 2},
        {"Prev2WeekBtn", "-2 Wk", "Prior Week (from current Calendar date)",
         [](const QDate &d) { return d.addDays(-14); }, false, 5, 1},
        {"NextMonthBtn", "Month", "Next Month", DateStep::monthOn, false, 3, 2},
        {"PrevMonthBtn", "Month", "Prior Month", DateStep::monthBack, false, 3, 1},
        {"NextYrBtn", "Year ", "Next Year", DateStep::yearOn, false, 4, 2},
        {"PrevYrBtn", " Year", "Prior Year", DateStep::yearBack, false, 4, 1},
    };
    for (const Def &d : defs) {
        auto *b = new ShapeButton(QString::fromLatin1(d.caption), body);
        b->setObjectName(QString::fromLatin1(d.name));
        setHint(b, QString::fromLatin1(d.hint));
        // The step function and flag are copied into locals, which the lambda then captures by
        // value.
        const auto f = d.step;
        const bool highlight = d.highlight;
        connect(b, &ShapeButton::clicked, this,
                guardedSlot([this, b, f, highlight] { step(b, f, highlight); }));
        g->addWidget(b, d.row, d.col);
        m_buttons << b;
    }
    // Close does no stepping; it accepts the dialog, and the caller reads date() afterwards.
    auto *close = new ShapeButton(QStringLiteral("Close"), body);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &ShapeButton::clicked, this, &QDialog::accept);
    g->addWidget(close, 5, 2);
    m_buttons << close;
    v->addWidget(body, 1);

    // This is connected last, so setting today's date in the constructor does not run dateChanged,
    // and the heading keeps its first text until the date changes.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            guardedSlot([this] { dateChanged(); }));
}

QDate TCalForm::date() const
{
    return m_calendar->selectedDate();
}

// Each time the dialog is shown, the heading stops flashing and every button, Close included, is
// highlighted again.
void TCalForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_head->setFlashing(false);
    for (ShapeButton *b : std::as_const(m_buttons))
        b->setHighlighted(true, m_grad2, m_grad1);
}

void TCalForm::dateChanged()
{
    const QDate d = date();
    m_head->setText(d.toString(QStringLiteral("dddd, d MMMM , yyyy")));
    // For example, stepping a week on from today makes the heading flash, and Today stops it.
    m_head->setFlashing(d != clock().today());
}

void TCalForm::step(ShapeButton *button, QDate (*newDate)(const QDate &), bool highlight)
{
    // setSelectedDate raises selectionChanged only if the date actually changes. The flashing is
    // also set on the next line, so pressing Today while today is already shown still settles it.
    m_calendar->setSelectedDate(newDate(date()));
    m_head->setFlashing(date() != clock().today());
    // Only the entries flagged in the table, Today and the 7-day step on, are highlighted again
    // after a step.
    if (highlight)
        button->setHighlighted(true, m_grad2, m_grad1);
}

} // namespace Brelvan
