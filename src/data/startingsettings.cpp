/*
 * Seeds a new installation's settings. Defaults go into the Detail section of the program folder's
 * ini file and into the per-user store, with sample business values added for the demo. A key
 * already in the ini file is kept, and in the user store only empty values are filled, so running
 * it again only fills gaps. The ini file is saved before the user store is touched, and the first
 * failure stops the work with an error text.
 */
#include "data/startingsettings.h"

#include "data/appsettings.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"

#include <QDir>

#include <utility>
#include <vector>

namespace Brelvan {

namespace {

using Values = std::vector<std::pair<const char *, const char *>>;

// What the configuration window supplies for an Australian business.
const Values detailValues = {
    {"DateFormat", "dd/mm/yyyy"}, {"E1", "100%"},       {"E2", "80%"},
    {"E3", "60%"},                {"E4", "40%"},        {"E5", "20%"},
    {"E6", "Capital"},            {"E7", "Tax Free"},   {"FiscalYr", "Cal"},
    {"Health", "MediBank"},       {"I1", "100"},        {"I2", "SubCon"},
    {"I3", "Capital"},            {"I4", "Sundry"},     {"I5", "Tax Free"},
    {"Alpha", "Alpha"},           {"Number", "Number"}, {"Money", "Money"},
    {"Levy", "Levy"},             {"Period", "3"},      {"Super", "Super"},
    {"TaxFileNo", "TFN"},         {"TIN/ABN#", "ABN"},  {"Vat", "GST"},
};

// Per-user defaults written for every business, demo or not.
const Values configurationValues = {
    {"I6Str", "Product"},
    {"I7Str", "Sale"},
    {"I8Str", "Product Sale"},
    {"I9Str", "50"},
    {"R1Str", "Payable upon reciept of invoice  -  No Statement will be issued."},
    {"R2Str", "Thankyou for this payment."},
    {"R3Str", "Payment is now overdue."},
    {"SuperFundStr", "Super Fund"},
    {"QdayStr", "90"},
};

// Added to the ini defaults only for the demo business.
const Values demoDetail = {
    {"Company", "Coastline Painting"},
    {"ABN", "53 614 208 377"},
};

// The sample painting contractor of the demo tables, in Brisbane.
const Values demoOwner = {
    {"NameStr", "Daniel Whitfield"},
    {"CoDetStr", "D. & K. Whitfield Pty Ltd  T/A Coastline Painting  ACN 614 208 377"},
    {"Addr1Str", "PO Box 2184"},
    {"Addr2Str", "14 Ashgrove Avenue,"},
    {"Addr3Str", "Brisbane"},
    {"Addr4Str", "QLD"},
    {"Addr5Str", "4060"},
    {"Addr6Str", "Ashgrove,"},
    {"HPhoneStr", "(07) 3366 4821"},
    {"WPhoneStr", "(07) 3366 4820"},
    {"MPhoneStr", "0412 558 903"},
    {"FaxStr", "(07) 3366 4829"},
    {"EmailStr", "office@coastlinepainting.example.com.au"},
    {"WebStr", "www.coastlinepainting.example.com.au"},
    {"LicStr", "QBCC 1204417"},
    {"ServicesStr", "Interior & Exterior Painting  -  Roof Restoration  -  Colour Advice"},
};

// The Office page's prompts, so that a new user's first letterhead says what to fill in.
const char *const ownerPrompts[] = {
    "NameStr",   "CoDetStr",  "Addr1Str",  "Addr2Str", "Addr3Str", "Addr4Str",
    "Addr5Str",  "Addr6Str",  "HPhoneStr", "WPhoneStr", "MPhoneStr", "FaxStr",
    "EmailStr",  "WebStr",    "ServicesStr",
};

} // namespace

// Returns the first error text met, or an empty string once the ini file is saved and the store
// flushed.
QString writeStartingSettings(const QString &programFolder, UserStore &store,
                              StartingBusiness business)
{
    IniFile ini(QDir(programFolder).filePath(QStringLiteral("brelvan.INI")));
    const QString detail = QStringLiteral("Detail");
    Values iniValues = detailValues;
    if (business == StartingBusiness::Demo)
        iniValues.insert(iniValues.end(), demoDetail.begin(), demoDetail.end());
    for (const auto &[key, value] : iniValues) {
        bool ok = true;
        if (!ini.contains(detail, QLatin1String(key)))
            ini.writeString(detail, QLatin1String(key), QString::fromUtf8(value));
        // Each key is read back after any write, and a failed read ends the run with the file's
        // error text.
        ini.readString(detail, QLatin1String(key), {}, &ok);
        if (!ok)
            return ini.errorString();
    }
    if (!ini.save())
        return ini.errorString();

    std::vector<std::pair<QString, QString>> userValues;
    auto add = [&userValues](const Values &values) {
        for (const auto &[name, value] : values)
            userValues.emplace_back(QLatin1String(name), QString::fromUtf8(value));
    };
    add(configurationValues);
    if (business == StartingBusiness::Demo) {
        add(demoOwner);
    } else {
        // A new business gets the fallback prompt texts for its owner fields instead of sample
        // details.
        for (const char *name : ownerPrompts)
            userValues.emplace_back(QLatin1String(name),
                                    AppSettings::userValueFallback(QLatin1String(name)));
    }
    for (const auto &[name, value] : userValues) {
        QString held;
        // A failed read with no error text still returns a message naming the store's location.
        if (!store.read(name, &held))
            return store.errorString().isEmpty()
                       ? QStringLiteral("The per-user settings at %1 cannot be read.")
                             .arg(store.location())
                       : store.errorString();
        // Only an empty held value is replaced, so a user's own settings survive.
        if (held.isEmpty() && !store.write(name, value))
            return QStringLiteral("The per-user settings at %1 cannot be written.")
                .arg(store.location());
    }
    // A failed flush returns the store's own error text.
    if (!store.flush())
        return store.errorString();
    return {};
}

} // namespace Brelvan
