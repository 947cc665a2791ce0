#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace Brelvan {

class MainAccess;
class ShapeButton;

// What the search and replace window was closed with Go for: in one dataset, the shown
// records whose field reads exactly find get replace.
struct FieldReplacement
{
    QString dataset;   // "Names", "Expend", "Income", "Paint", "Quote", "Jobs"
    QString field;
    QString find;
    QString replace;
};

// Search and replace over the records a page shows, in any field of six tables. Closing it
// other than with Go changes nothing.
class TSelectionForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSelectionForm(MainAccess &main, QWidget *parent = nullptr);

    // Valid after Go closed the window.
    const FieldReplacement &replacement() const { return m_replacement; }

    // The table captions of DBcombo and the datasets they stand for, in order.
    static const QStringList &tableCaptions();
    static QString datasetOf(const QString &caption);
    // The file FixIt writes the field names of a dataset to.
    static QString fieldListFile(const QString &programFolder, const QString &dataset);

private:
    void tableChosen();
    void go();
    void fixIt();
    QStringList fieldNames() const;

    MainAccess &m_main;
    QComboBox *m_db = nullptr;
    QComboBox *m_fields = nullptr;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    FieldReplacement m_replacement;
};

// Replaces, in the dataset as its page shows it, the field of every record whose text is
// exactly r.find by r.replace, with the page's progress and hourglass; then says how many
// records changed, or that the walk stopped.
void applyReplacement(MainAccess &main, const FieldReplacement &r);

} // namespace Brelvan
