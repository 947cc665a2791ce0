#pragma once

#include "platform/report/document.h"

namespace Brelvan {

class ReportSource;

// How the documents of a report form are named.
struct DocumentNaming
{
    QString one;            // "Invoice"
    QString several;        // "Invoices": a document a record, over several records
    QString numberField;    // the field of its number ("Ref"); empty for none
    bool perRecord = true;  // false: one document over every record printed
};

// Whose documents a report prints over `rows`: the name, the numbers of the records, and
// the client's name and e-mail when every record is one client's (the same surname, first
// name and company). Walks the rows from the first.
DocumentInfo documentInfo(ReportSource &rows, const DocumentNaming &naming);

} // namespace Brelvan
