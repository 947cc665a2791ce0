/*
 * Links the tools' two views of a table: the record page that fills a page's tab, and the page
 * that shows a dataset name.
 */
#include "tools/toolpages.h"

#include "data/ui/mainaccess.h"
#include "data/ui/recordpage.h"

#include <QWidget>

namespace Brelvan {

RecordPage *recordPageOf(MainAccess &main, Page page)
{
    QWidget *tab = main.tab(page);
    // Only a direct child of the tab is found, so a record page nested deeper gives null.
    return tab ? tab->findChild<RecordPage *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::optional<Page> pageOfDataset(const QString &dataset)
{
    static const QList<QPair<QString, Page>> pages = {
        {QStringLiteral("Names"), Page::Clients},   {QStringLiteral("Expend"), Page::Expenses},
        {QStringLiteral("Income"), Page::Income},   {QStringLiteral("Paint"), Page::Paint},
        {QStringLiteral("Quote"), Page::Quotes},    {QStringLiteral("Jobs"), Page::Jobs},
        {QStringLiteral("Invent"), Page::Inventory}, {QStringLiteral("Wages"), Page::Wages},
    };
    for (const auto &p : pages) {
        if (p.first == dataset)
            return p.second;
    }
    // The comparison is exact, so an unlisted name or a different case such as "names" gives no
    // page.
    return std::nullopt;
}

} // namespace Brelvan
