#include "platform/widgets/hint.h"

#include <QEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace Brelvan {

namespace {

// The hint of a control travels up to its window as a status-tip event.
class HintShower final : public QObject
{
public:
    explicit HintShower(QStatusBar *bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StatusTip) {
            m_bar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStatusBar *m_bar;
};

} // namespace

void setHint(QWidget *widget, const QString &hint)
{
    if (!widget)
        return;
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

} // namespace Brelvan

namespace Brelvan {

void showHintsOn(QWidget *window, QStatusBar *bar)
{
    window->installEventFilter(new HintShower(bar));
}

} // namespace Brelvan
