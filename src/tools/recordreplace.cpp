// The search and replace walk that runs after its window closed with Go.

#include "data/datasession.h"
#include "data/ui/mainaccess.h"
#include "data/ui/recordpage.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "tools/toolpages.h"
#include "tools/tselectionform.h"


namespace Brelvan {

namespace {

const QString walkError = QStringLiteral("Error - Check Help On Selection Form.");

// The step for one record: the field read as text, compared exactly, set from text.
int replaceStep(Table::Dataset &ds, int field, const FieldReplacement &r)
{
    const QVariant v = ds.value(field);
    const QString text = !v.isValid() ? QString()
                         : v.typeId() == QMetaType::QDate
                             ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                             : v.toString();
    if (text != r.find)
        return 0;
    ds.edit();
    ds.setValue(field, r.replace.isEmpty() ? QVariant() : QVariant(r.replace));
    ds.post();
    return 1;
}

} // namespace

void applyReplacement(MainAccess &main, const FieldReplacement &r)
{
    Table::Dataset *ds = main.session().dataset(r.dataset);
    int changed = 0;
    try {
        if (!ds || !ds->isOpen())
            throw std::runtime_error("The table " + r.dataset.toStdString() + " is not open.");
        const int field = ds->fieldIndex(r.field);
        if (field < 0)
            throw std::runtime_error("The table has no field " + r.field.toStdString() + ".");
        const auto page = pageOfDataset(r.dataset);
        RecordPage *rp = page ? recordPageOf(main, *page) : nullptr;
        if (!rp)
            throw std::runtime_error("No page shows " + r.dataset.toStdString() + ".");
        // the page's own walk: hourglass, grid suspended, progress, one transaction
        RecordPage::WalkGuard guard(*rp);
        rp->walkRecords(QStringLiteral("Replacing ..."),
                        [&] { changed += replaceStep(*ds, field, r); });
        if (!ds->isEmpty())
            ds->first();
    } catch (const std::exception &e) {
        // the records changed before the failure keep their change
        dialogs().error(walkError, QStringLiteral("%1 records were changed before: %2")
                                       .arg(changed)
                                       .arg(QString::fromUtf8(e.what())));
        return;
    }
    dialogs().information(QString::number(changed) + QStringLiteral("  Records Changed."));
}

} // namespace Brelvan
