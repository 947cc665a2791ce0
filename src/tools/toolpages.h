#pragma once

#include "data/ui/page.h"

#include <QString>

#include <optional>

namespace Brelvan {

class MainAccess;
class RecordPage;

// The record page that fills a tab (its grid, choosers and tag tools), or null.
RecordPage *recordPageOf(MainAccess &main, Page page);
// The page that shows a dataset ("Expend": Expenses).
std::optional<Page> pageOfDataset(const QString &dataset);

} // namespace Brelvan
