#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Brelvan {

class GradientPanel;

// One stage of the dual-field filter: the window's caption, its heading and help lines
// (an empty line stands for a blank line).
struct DualFilterStage
{
    QString caption;
    QString heading;
    QStringList lines;
    bool second = false; // the "Second" label shows and the heading turns black
};

// The two fields and values the user chose; a stage closed with nothing chosen leaves its
// pair empty.
struct DualFilterChoice
{
    QString field1, value1, field2, value2;
    bool complete() const
    {
        return !field1.isEmpty() && !value1.isEmpty() && !field2.isEmpty() && !value2.isEmpty();
    }
};

// The two-stage filter dialog the record pages share: a field chooser filled from the
// page's own, a value, and help lines that lead the user through both stages. Closing it
// by any means takes what it shows.
class TFilterDlg : public QDialog
{
    Q_OBJECT

public:
    TFilterDlg(const QStringList &fields, const QColor &grad1, const QColor &grad2,
               const QColor &grad3, QWidget *parent = nullptr);

    // Shows one stage modally; the choices of an earlier stage stay in the controls.
    void runStage(const DualFilterStage &stage);
    QString field() const;
    QString value() const;

private:
    GradientPanel *m_head = nullptr;
    QPlainTextEdit *m_hinter = nullptr;
    QComboBox *m_sel = nullptr;
    QLineEdit *m_filter = nullptr;
    QLabel *m_second = nullptr;
};

// The help lines of both stages as the bookkeeping, wages and inventory pages word them,
// with the example's first field and value and second value ("Year", "9900", "Interest").
DualFilterStage dualFilterFirstStage(const QString &exampleValue2 = QStringLiteral("Interest"));
DualFilterStage dualFilterSecondStage(const QString &exampleValue2 = QStringLiteral("Interest"),
                                      const QString &caption =
                                          QStringLiteral(" Dual Field Filtering  - STAGE 2"));

} // namespace Brelvan
