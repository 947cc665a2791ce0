#pragma once

#include "platform/table/dataset.h"

namespace Brelvan::Table {

// Appends a record, lets fill set its fields and posts it. When filling or posting fails
// (a key the table refuses, a value that is no number) the new record is cancelled, so
// nothing half-made stays behind, and the failure goes on to the caller.
template<typename Fill>
void appendRecord(Dataset &ds, Fill &&fill)
{
    ds.append();
    try {
        fill();
        ds.post();
    } catch (...) {
        if (ds.state() == Dataset::State::Insert)
            ds.cancel();
        throw;
    }
}

} // namespace Brelvan::Table
