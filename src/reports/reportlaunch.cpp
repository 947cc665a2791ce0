/*
 * Assembles the shared parts of report forms from the main window's state and delivers a finished
 * report. Each delivery renders under a wait cursor. It then stamps the document with the business
 * name and mail body from the owner details and settings, before previewing, printing or mailing
 * it.
 */
#include "reports/reportlaunch.h"

#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/documentactions.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"
#include "reports/reportfurniture.h"

#include <QApplication>

namespace Brelvan {

OwnerDetails ownerDetails(MainAccess &main)
{
    OwnerDetails o;
    // Every owner edit named by ownerEditNames is copied by name; the two fonts come from the Co
    // and CoDet edits.
    for (const QString &name : ownerEditNames())
        o.text.insert(name, main.ownerText(name));
    o.companyFont = main.ownerFont(QStringLiteral("Co"));
    o.othersFont = main.ownerFont(QStringLiteral("CoDet"));
    o.taxLabel = main.settings().value(QStringLiteral("TIN/ABN#"));
    return o;
}

void standardFurniture(Report &report, MainAccess &main, const QString &formClass)
{
    report.dateFormat(shortDateFormat());
    Furniture::titleBand(report, ownerDetails(main),
                         main.values().programFolder + QStringLiteral("Logo.JPG"),
                         ownerVariantOf(formClass));
    Furniture::pageFooter(report);
}

namespace {

Document rendered(Report &report)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Document doc;
    // Override cursors stack, so the catch restores this one before rethrowing; otherwise a failed
    // render would leave the wait cursor on.
    try {
        doc = report.render();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return doc;
}

Document withInfo(Document doc, MainAccess &main, DocumentInfo info)
{
    // These two overwrite whatever the caller put in info; printReport passes an empty one.
    info.business = main.ownerText(QStringLiteral("Co")).trimmed();
    info.mailBody = main.settings().value(QStringLiteral("MailBodyStr"));
    doc.setInfo(info);
    return doc;
}

} // namespace

void launchReport(MainAccess &main, const QString &formClass, Report &report,
                  const DocumentInfo &info)
{
    reportViewer().preview(formClass, report.reportTitle(),
                           withInfo(rendered(report), main, info));
}

void mailReport(MainAccess &main, Report &report, const DocumentInfo &info)
{
    main.showStatus(mailDocument(withInfo(rendered(report), main, info)));
}

void printReport(MainAccess &main, const QString &formClass, Report &report)
{
    reportViewer().print(formClass, report.reportTitle(), withInfo(rendered(report), main, {}));
}

} // namespace Brelvan
