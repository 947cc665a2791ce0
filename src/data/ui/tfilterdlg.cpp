/*
 * Builds a modal two-stage filter dialog and runs it once for each stage. The constructor lays out
 * three parts: a gradient heading, a read-only help box, and a footer holding the field chooser,
 * the value box and OK/Cancel. runStage then rewrites the caption, heading and help text from a
 * DualFilterStage and shows the dialog modally. field() and value() read whatever the controls
 * hold once exec returns, so a caller runs stage one, reads both, runs stage two on the same
 * dialog and reads again. dualFilterFirstStage and dualFilterSecondStage supply the wording of the
 * two stages, with the example second value put into their lines.
 */
#include "data/ui/tfilterdlg.h"

#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brelvan {

TFilterDlg::TFilterDlg(const QStringList &fields, const QColor &grad1, const QColor &grad2,
                       const QColor &grad3, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFilterDlg"));
    setWindowTitle(QStringLiteral(" Dual Field Filtering Stage 1"));
    // The outer layout has no margins or spacing, so the heading, help box and footer sit edge to
    // edge and the gradient panels reach the dialog's borders.
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_head = new GradientPanel;
    m_head->setObjectName(QStringLiteral("HeadPanel"));
    m_head->setGradient(grad1, grad2);
    m_head->setMinimumHeight(34);
    m_head->setCaptionColor(Qt::white);
    // The heading font is the panel's own font, made bold and two points larger; a 9-point default
    // becomes 11 points.
    QFont hf = m_head->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 2);
    m_head->setFont(hf);
    m_head->setCaption(QStringLiteral("Filter the   FIRST   field (Grid column)"));
    v->addWidget(m_head);

    // The help box is read-only, so the stage lines cannot be edited, and its base colour comes
    // from grad3 rather than the gradient pair.
    m_hinter = new QPlainTextEdit;
    m_hinter->setObjectName(QStringLiteral("Hinter"));
    m_hinter->setReadOnly(true);
    QPalette p = m_hinter->palette();
    p.setColor(QPalette::Base, grad3);
    m_hinter->setPalette(p);
    // Stretch factor 1 gives the help box all the height that the heading and footer leave within
    // the fixed 400-pixel height.
    v->addWidget(m_hinter, 1);

    auto *foot = new GradientPanel;
    foot->setObjectName(QStringLiteral("FootPanel"));
    foot->setGradient(grad1, grad2);
    auto *h = new QHBoxLayout(foot);
    h->setContentsMargins(8, 6, 8, 6);
    m_second = new QLabel(QStringLiteral("Second"));
    m_second->setObjectName(QStringLiteral("SecondLab"));
    // The "Second" label starts hidden; runStage shows it only for a stage whose second flag is
    // set.
    m_second->hide();
    h->addWidget(m_second);
    m_sel = new QComboBox;
    m_sel->setObjectName(QStringLiteral("ExpSel"));
    m_sel->setMaxVisibleItems(30);
    m_sel->addItems(fields);
    // Index -1 leaves the chooser blank until the user picks, so field() returns an empty string
    // when no field was chosen.
    m_sel->setCurrentIndex(-1);
    setHint(m_sel, QStringLiteral("Field (Grid column) to search - Where to look."));
    h->addWidget(m_sel);
    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("ExpFilter"));
    setHint(m_filter, QStringLiteral("Records (grid rows) to show - What to look for."));
    // The value box takes the footer's spare width, leaving the chooser and buttons at their
    // natural sizes.
    h->addWidget(m_filter, 1);
    auto *ok = new QPushButton(QStringLiteral("&OK   "));
    ok->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is pressed by Enter in the value box.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel  "));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addWidget(foot);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel has no action of its own: the dialog takes what it shows however it closes
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The fixed size keeps the 560 by 400 layout; the user cannot resize the dialog.
    setFixedSize(560, 400);
}

void TFilterDlg::runStage(const DualFilterStage &stage)
{
    // An empty caption or heading keeps the text already shown, whether it was set by the
    // constructor or by an earlier stage.
    if (!stage.caption.isEmpty())
        setWindowTitle(stage.caption);
    if (!stage.heading.isEmpty())
        m_head->setCaption(stage.heading);
    // The caption colour changes only for a second stage; a first stage leaves whatever colour is
    // already set.
    if (stage.second)
        m_head->setCaptionColor(Qt::black);
    m_second->setVisible(stage.second);
    // Joining on newlines turns each empty string in lines into a blank line in the help box.
    m_hinter->setPlainText(stage.lines.join(QLatin1Char('\n')));
    // exec blocks until OK or Cancel closes the dialog; its result is not used, so the caller
    // reads the controls either way.
    exec();
}

QString TFilterDlg::field() const
{
    // Returns the empty string while the chooser is still at index -1.
    return m_sel->currentText();
}

QString TFilterDlg::value() const
{
    return m_filter->text();
}

DualFilterStage dualFilterFirstStage(const QString &exampleValue2)
{
    DualFilterStage s;
    // The caption and heading are the same as those the constructor sets, so running the first
    // stage on a fresh dialog changes only the help text.
    s.caption = QStringLiteral(" Dual Field Filtering Stage 1");
    s.heading = QStringLiteral("Filter the   FIRST   field (Grid column)");
    // Only the %1 placeholder varies: with the default argument the line ends "a \"Cat\"
    // (category) of Interest."
    s.lines = {QStringLiteral("Complex filtering will isolate records (Grid rows) on two distinct "
                              "fields (Grid columns)."),
               QString(),
               QStringLiteral("As an example, say you want to find all the records in field "
                              "\"Year\" = 9900 with a \"Cat\" (category) of %1.")
                   .arg(exampleValue2),
               QString(),
               QStringLiteral("You are at  STAGE 1"),
               QString(),
               QStringLiteral("Select the first set of Criteria here"),
               QString(),
               QStringLiteral("Select the first field ( eg \"Year\" ) from the dropdown selector "
                              "(on the left) below."),
               QStringLiteral("Place the first desired information in the Filter box to its "
                              "right.  ( eg 9900 ) CASE SENSITIVE !"),
               QString(),
               QStringLiteral("Click the OK button - go to stage 2.")};
    return s;
}

DualFilterStage dualFilterSecondStage(const QString &exampleValue2, const QString &caption)
{
    DualFilterStage s;
    // The second stage's caption comes from the caller, with its default given in the header.
    s.caption = caption;
    s.heading = QStringLiteral("Filter the   SECOND   field  (Grid column)");
    // second makes runStage turn the heading black and show the "Second" label.
    s.second = true;
    // The example value is substituted twice in this stage, in the example line and in the
    // filter-box instruction.
    s.lines = {QStringLiteral("The example :- say you want to find all the records in field "
                              "\"Year\" 9900 with a \"Cat\" (category) of %1")
                   .arg(exampleValue2),
               QString(),
               QStringLiteral("You are at STAGE 2"),
               QString(),
               QStringLiteral("You have already select the first Criteria  ( eg \"Year = 9900\" )."),
               QString(),
               QStringLiteral("Now select the second field  eg \"Cat\"  from the drop-down "
                              "selector."),
               QString(),
               QStringLiteral("Place the second desired information in the Filter box to its "
                              "right.  ( eg %1 ) CASE SENSITIVE !")
                   .arg(exampleValue2),
               QStringLiteral("Click the OK button to finish."),
               QString(),
               QStringLiteral("All records fulfilling BOTH sets of conditions will now be given "
                              "a \"Tag = y\""),
               QStringLiteral("and the database will be filtered on  \"Tag = y\".")};
    return s;
}

} // namespace Brelvan
