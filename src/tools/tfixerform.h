#pragma once

#include "data/ui/page.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTextEdit;

namespace Brelvan {

class FlashingLabel;
class MainAccess;
class RecordPage;
class ShapeButton;

// Data management: one classification field of the Clients, Expenses or Income page changed
// from one value to another over the records the page shows, after tagging and showing
// those records and asking.
class TFixerForm : public QDialog
{
    Q_OBJECT

public:
    TFixerForm(MainAccess &main, RecordPage &page, QWidget *parent = nullptr);

    // The field-chooser items of a page and the table field each one changes.
    static QStringList fieldItems(Page page);
    static QString fieldOf(Page page, const QString &item);
    // The planned change as the Pending box shows it.
    static QString pendingText(const QString &field, const QString &from, const QString &to);

private:
    void fieldChosen();
    void showPending();
    // false when nothing could be tagged (no field, or the page filters by that field)
    bool tag();
    void go();
    void help();
    bool pageFiltersBy(const QString &item) const;

    MainAccess &m_main;
    RecordPage &m_page;
    Page m_id;
    FlashingLabel *m_flash = nullptr;
    QComboBox *m_fieldSel = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QTextEdit *m_pending = nullptr;
    ShapeButton *m_tagBtn = nullptr;
    ShapeButton *m_goBtn = nullptr;
    ShapeButton *m_helpBtn = nullptr;
};

} // namespace Brelvan
