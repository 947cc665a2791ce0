#pragma once

#include "reports/ownerblock.h"

#include <QString>

namespace Brelvan {

class MainAccess;
class Report;
namespace Table {
class Dataset;
}

// TInventForm, "Inventory Report.": a line for each lot with what it cost, what was sold
// and what is held, its loss red above zero and blue otherwise, and the column totals.
void buildInventForm(Report &report, const OwnerDetails &owner, const QString &logoFile);

// Builds it over the lots the dataset shows and previews it.
void previewInventReport(MainAccess &main, Table::Dataset &lots);

} // namespace Brelvan
