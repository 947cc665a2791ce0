#pragma once

#include "data/ui/mainaccess.h"

#include <QWidget>

namespace Brelvan {

// The Paint, Quotes and Jobs pages work as one: each finds the others in their tabs.
template<typename PageClass>
PageClass *tradePage(MainAccess &main, Page page)
{
    QWidget *tab = main.tab(page);
    return tab ? tab->findChild<PageClass *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace Brelvan
