/*
 * Helpers for writing and describing trade records. setFitted stores a value in a field and
 * records any text longer than a text field's width. shortenedMessage turns those records into one
 * message for the user. clientDiaryLine builds the start of a diary entry from a record's name,
 * phone and company fields. setFitted and shortenedMessage are used as a pair: collect notes over
 * several fields, then show one message.
 */
#include "trade/tradefields.h"

#include "data/formats.h"
#include "platform/table/dataset.h"

namespace Brelvan {

void setFitted(Table::Dataset &ds, const QString &field, const QVariant &value,
               QStringList *shortened)
{
    const int f = ds.fieldIndex(field);
    const Table::FieldDef &def = ds.fieldDef(f);
    // Only string values bound for text fields with a set width are checked. For example, width 4
    // and "ABCDEF" note "ABCD". The value itself goes to setValue unchanged, and the note is
    // written only when shortened is non-null.
    if (def.type == Table::FieldType::Text && def.width > 0
        && value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() > def.width && shortened)
            *shortened << QStringLiteral("%1:  \"%2\"  is kept as  \"%3\"")
                              .arg(field, text, text.left(def.width));
    }
    ds.setValue(f, value);
}

QString shortenedMessage(const QStringList &shortened)
{
    if (shortened.isEmpty())
        return {};
    return QStringLiteral("These values are longer than their fields hold and were "
                          "shortened:\r\n\r\n")
           + shortened.join(QStringLiteral("\r\n"));
}

QString clientDiaryLine(const Table::Dataset &ds, const QDateTime &now)
{
    auto text = [&ds](const char *field) { return ds.text(QLatin1String(field)); };
    // The phones and the company are appended only when not empty, in the order home phone,
    // company, work phone, giving for example "... FirstName Surname  Hph: 1 of Co  Wph: 2".
    QString line = dateTimeText(now) + QStringLiteral("  ") + text("FirstName") + QLatin1Char(' ')
                   + text("Surname");
    if (!text("Hphone").isEmpty())
        line += QStringLiteral("  Hph: ") + text("Hphone");
    if (!text("Company").isEmpty())
        line += QStringLiteral(" of ") + text("Company");
    if (!text("Wphone").isEmpty())
        line += QStringLiteral("  Wph: ") + text("Wphone");
    return line;
}

} // namespace Brelvan
