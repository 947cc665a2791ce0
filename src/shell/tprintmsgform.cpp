#include "shell/tprintmsgform.h"

#include "data/formats.h"

namespace Brelvan {

TPrintMsgForm::TPrintMsgForm(const QString &text)
{
    setReportTitle(QStringLiteral("Help  Information."));
    margins(10);
    QFont arial(QStringLiteral("Arial"), 10);
    font(arial);
    dateFormat(shortDateFormat());
    const double w = printWidth();
    QFont bold = arial;
    bold.setBold(true);
    bold.setPointSize(12);
    pageHeader().height(10).text(0, 1, w, 7, text.section(QLatin1Char('\n'), 0, 0).trimmed())
        .font(bold);
    // printed once (no records), in the band that runs on over as many pages as it needs
    detail().height(10).richText(0, 0, w, 10, text).plain().font(arial).name(
        QStringLiteral("HelpText"));
    Band &foot = pageFooter().height(8);
    foot.reportTitle(0, 2, 60, 5);
    foot.text(80, 2, 12, 5, QStringLiteral("Page "));
    foot.pageNumber(92, 2, 20, 5);
    foot.text(w - 62, 2, 16, 5, QStringLiteral("Printed "));
    foot.printDateTime(w - 46, 2, 46, 5);
}

} // namespace Brelvan
