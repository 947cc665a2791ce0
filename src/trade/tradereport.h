#pragma once

#include <QString>
#include <QStringList>

namespace Brelvan {

class Band;
class MainAccess;
class RenderState;
class Report;

// What the quote and job printouts share.
namespace TradeReport {

// A field of the record printing as text (dates in the short date format, numbers in the
// general format); empty when empty.
QString text(const RenderState &state, const char *field);
// A number field of the record printing; 0 when empty.
double number(const RenderState &state, const char *field);
// The lines of the client's address a quote or job is sent to: street, city, then state
// and postcode; the work address when it has any line, else the home address.
QStringList addressLines(const RenderState &state);
// The letterhead of a report form at the top of band (every page when it is the page
// header), as the Office page holds it now; the report's dates in the short date format.
void letterhead(Report &report, Band &band, MainAccess &main, const QString &formClass);

} // namespace TradeReport

} // namespace Brelvan
