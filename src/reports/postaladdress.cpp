/*
 * Reads the five work address fields through the caller's lookup, each named W plus the lower-case
 * part, and falls back to the H fields only when every work part is blank after trimming.
 */
#include "reports/postaladdress.h"

namespace Brelvan {

PostalAddress postalAddress(const std::function<QString(const QString &field)> &field)
{
    auto of = [&field](QChar which) {
        auto part = [&](const char *name) { return field(which + QLatin1String(name)).trimmed(); };
        return PostalAddress{part("address"), part("suburb"), part("city"), part("state"),
                             part("zip")};
    };
    const PostalAddress work = of(QLatin1Char('W'));
    const bool anyLine = !(work.street + work.suburb + work.city + work.state + work.zip)
                              .isEmpty();
    return anyLine ? work : of(QLatin1Char('H'));
}

} // namespace Brelvan
