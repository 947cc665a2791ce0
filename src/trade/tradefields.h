#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QDateTime;

namespace Brelvan {

namespace Table {
class Dataset;
}

// Sets a field of the record being edited. A text longer than a text field takes is cut to
// the field's width, as typed text is, and noted in *shortened ("Pcode1: ...") so the user
// can be told; nothing is cut silently.
void setFitted(Table::Dataset &ds, const QString &field, const QVariant &value,
               QStringList *shortened);

// The message that tells which values were shortened; empty when none were.
QString shortenedMessage(const QStringList &shortened);

// The start of the diary line of a quote or job: when, who, and the phones and company
// where the record has them.
QString clientDiaryLine(const Table::Dataset &ds, const QDateTime &now);

} // namespace Brelvan
