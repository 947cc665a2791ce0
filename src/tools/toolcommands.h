#pragma once

#include "data/ui/page.h"

namespace Brelvan {

class MainAccess;

// The maintenance tools as the main menu opens them; each window is shown modally over
// the main window and freed when it closes.

// Configure > "Colors".
void showColours(MainAccess &main);
// "Tools" on the Clients, Expenses or Income page: data management of that page.
void showDataManagement(MainAccess &main, Page page);
// Configure > "Modify Records": search and replace, then the change when closed with Go.
void modifyRecords(MainAccess &main);
// File > "Backup Folders" (the caller has posted every pending edit).
void showBackup(MainAccess &main);

} // namespace Brelvan
