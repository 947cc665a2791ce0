/*
 * Each command builds its tool window on the stack, parented to the main window, and runs it
 * modally. Only the search and replace window's result is acted on afterwards, through
 * applyReplacement.
 */
#include "tools/toolcommands.h"

#include "data/ui/mainaccess.h"
#include "data/ui/recordpage.h"
#include "tools/tbuaform.h"
#include "tools/tcolourform.h"
#include "tools/tfixerform.h"
#include "tools/toolpages.h"
#include "tools/tselectionform.h"

#include <memory>

namespace Brelvan {

void showColours(MainAccess &main)
{
    TColourForm form(main, main.window());
    form.exec();
}

void showDataManagement(MainAccess &main, Page page)
{
    RecordPage *rp = recordPageOf(main, page);
    // A page whose tab holds no record page opens nothing.
    if (!rp)
        return;
    TFixerForm form(main, *rp, main.window());
    form.exec();
}

void modifyRecords(MainAccess &main)
{
    TSelectionForm form(main, main.window());
    if (form.exec() != QDialog::Accepted)
        return; // closed other than with Go: nothing changes
    applyReplacement(main, form.replacement());
}

void showBackup(MainAccess &main)
{
    // The factory may return null, and then nothing is shown. The unique_ptr frees the window once
    // exec returns.
    std::unique_ptr<TBUAForm> form(TBUAForm::create(main, main.window()));
    if (form)
        form->exec();
}

} // namespace Brelvan
