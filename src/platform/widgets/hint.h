#pragma once

#include <QString>

class QStatusBar;
class QWidget;

namespace Brelvan {

// A control's hint shows as its tool tip and on the main window's status bar.
void setHint(QWidget *widget, const QString &hint);
// A window that is no main window shows the hints of the controls under the mouse on its
// own status bar (only a main window does so by itself).
void showHintsOn(QWidget *window, QStatusBar *bar);

} // namespace Brelvan
