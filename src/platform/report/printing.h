#pragma once

#include "platform/report/document.h"

#include <functional>

class QPrinter;

namespace Brelvan {

// Prints the document on `printer`, each page at its own size and orientation; the
// printer's page range (from its print dialog) limits the pages. False when the printer
// could not be started. `progress`, told before each page how many are done of how many,
// may stop the job (false): what was sent is withdrawn where the printer can.
using PrintProgress = std::function<bool(int done, int of)>;
bool printDocument(const Document &doc, QPrinter &printer, const PrintProgress &progress = {});

} // namespace Brelvan
