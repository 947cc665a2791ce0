/*
 * Builds the text pieces of client printouts from a ClientRecord's named fields and from an
 * OwnerDetails lookup, each function returning plain strings or fixed-size line arrays. Client
 * fields are fetched through the local helper t, which hands the field name to clientText, while
 * owner values come from OwnerDetails' subscript by key. The functions share no state and can be
 * called in any order.
 */
#include "clients/printouttexts.h"

namespace Brelvan {

namespace {

// Wraps the literal field name as a QLatin1String for clientText, so every caller can pass a plain
// C string.
QString t(const ClientRecord &c, const char *field)
{
    return clientText(c, QLatin1String(field));
}

const QString sp = QStringLiteral(" ");

} // namespace

QString addressee(const ClientRecord &c)
{
    const QString title = t(c, "Title");
    // The blank after the title is added only when there is a title, so an untitled client gives
    // "Jo Smith" rather than " Jo Smith".
    return (title.isEmpty() ? QString() : title + sp) + contactName(c);
}

QString contactName(const ClientRecord &c)
{
    return t(c, "FirstName") + sp + t(c, "Surname");
}

std::array<QString, 4> addressBlock(const ClientRecord &c, AddressKind kind)
{
    const bool home = kind == AddressKind::Home;
    const QString street = t(c, home ? "Haddress" : "Waddress");
    const QString suburb = t(c, home ? "Hsuburb" : "Wsuburb");
    const QString city = t(c, home ? "Hcity" : "Wcity");
    const QString state = t(c, home ? "Hstate" : "Wstate");
    const QString zip = t(c, home ? "Hzip" : "Wzip");
    // Three blanks separate state and postcode; with no state the postcode stands alone, so "NSW"
    // and "2000" give "NSW   2000", and an empty state gives "2000".
    const QString stateZip = state.isEmpty() ? zip : state + QStringLiteral("   ") + zip;
    // Without a suburb the later lines move up and the fourth is left empty, so no blank line
    // falls between street and city.
    if (suburb.isEmpty())
        return {street, city, stateZip, QString()};
    return {street, suburb, city, stateZip};
}

QString oneLineAddress(const ClientRecord &c, AddressKind kind)
{
    // Empty parts still get their joining blank here, so a missing suburb leaves two blanks in a
    // row between street and city.
    if (kind == AddressKind::Home)
        return t(c, "Haddress") + sp + t(c, "Hsuburb") + sp + t(c, "Hcity") + sp + t(c, "Hstate")
               + sp + t(c, "Hzip");
    return t(c, "Waddress") + sp + t(c, "Wsuburb") + sp + t(c, "Wcity") + sp + t(c, "Wstate")
           + sp + t(c, "Wzip");
}

QString suburbAndCity(const ClientRecord &c)
{
    const QString suburb = t(c, "Hsuburb");
    return suburb.isEmpty() ? t(c, "Hcity") : suburb + QStringLiteral("  ") + t(c, "Hcity");
}

QString salutation(const ClientRecord &c)
{
    // Only the exact, case-sensitive pair of FirstName "The" and Surname "Manager" gets the
    // generic greeting.
    if (t(c, "FirstName") == QLatin1String("The") && t(c, "Surname") == QLatin1String("Manager"))
        return QStringLiteral("Dear Sir / Madam,");
    return QStringLiteral("Dear ") + t(c, "Title") + sp + t(c, "Surname") + QStringLiteral(",");
}

std::array<QString, 3> returnBlock(const OwnerDetails &o)
{
    return {o["Co"], o["Addr1"], o["Addr6"] + sp + o["Addr3"] + sp + o["Addr4"] + sp + o["Addr5"]};
}

std::array<QString, 5> returnEnvelopeLines(const OwnerDetails &o)
{
    auto joined = [](const QString &first, const QString &second) {
        // An empty first part drops the joining blank, so a missing suburb gives the town alone.
        return first.isEmpty() ? second : first + sp + second;
    };
    return {o["OwnerName"], o["Co"], o["Addr1"], joined(o["Addr6"], o["Addr3"]),
            joined(o["Addr4"], o["Addr5"])};
}

std::array<QString, 9> businessCardLines(const OwnerDetails &o)
{
    QString phones;
    // With both phones the line reads "H:123  W:456"; with no home phone it starts with the two
    // blanks before "W:".
    if (!o["HPhone"].isEmpty())
        phones = QStringLiteral("H:") + o["HPhone"];
    if (!o["WPhone"].isEmpty())
        phones += QStringLiteral("  W:") + o["WPhone"];
    return {o["Co"],
            o["Services"],
            o["OwnerName"],
            o["ABN"].isEmpty() ? QString() : QStringLiteral("ABN : ") + o["ABN"],
            phones,
            o["MPhone"].isEmpty() ? QString() : QStringLiteral("Mobile ") + o["MPhone"],
            o["Email"],
            o["Web"],
            o["Addr1"] + sp + o["Addr6"] + sp + o["Addr3"] + sp + o["Addr4"] + sp + o["Addr5"]};
}

} // namespace Brelvan
