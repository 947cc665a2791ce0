#pragma once

#include <QString>

namespace Brelvan {

class UserStore;

// Which business a new program folder starts with.
enum class StartingBusiness { New, Demo };

// Writes the settings a new Australian business starts with: in programFolder's
// brelvan.INI the configuration window's titles and names (GST, ABN, TFN, MediBank, Levy,
// Super, the claim and income column titles, quarterly periods in a calendar year, as the
// demo tables are stamped), and in the per-user store its remark lines, income record
// values and quote days. A new business gets the Office page's prompts ("Your Name" ...) to
// fill in; the demo business a believable owner, trading name, ABN, addresses, phones,
// e-mail and licence.
//
// Only keys that are missing are written: a user's own settings are never replaced. Returns
// an empty text, or what could not be written and why.
QString writeStartingSettings(const QString &programFolder, UserStore &store,
                              StartingBusiness business);

} // namespace Brelvan
