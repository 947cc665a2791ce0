#pragma once

namespace Brelvan {

class MainAccess;
class Report;

// The business's own cards, ten to an A4 page, from the Office page's details and fonts:
// TBusCdForm for Avery J8413 pre-cut card, TBusCdForm2 on a plain sheet with cutting lines.
// No client is printed.
void buildBusinessCards(Report &report, MainAccess &main, bool cuttingLines);
void previewBusinessCards(MainAccess &main, bool cuttingLines);

} // namespace Brelvan
