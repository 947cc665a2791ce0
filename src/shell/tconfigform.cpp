/*
 * Builds a fixed-size configuration dialog from two static tables, one of text boxes and one of
 * drop-down lists. Each row names the widget, its label, the AppSettings key it edits and its
 * hint. The constructor runs build, which creates and places the widgets keyed by object name,
 * then load, which fills them from the shared settings and writes defaults into empty text
 * settings. Only after loading does it connect the lists, so loading fires no change handlers. A
 * user's list change is written to the settings at once, and done copies every box and list into
 * the settings and then writes the per-user store and the INI file.
 */
#include "shell/tconfigform.h"

#include "data/appsettings.h"
#include "platform/desktop/dialogs.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace Brelvan {

namespace {

// A text box, its label, the setting it edits, its hint and the default an empty setting is
// given on opening (none where nullptr).
struct TextBox
{
    // name is the object name and the key in m_boxes. setting is the AppSettings key, which for
    // many rows differs from name (Qday edits QdayStr).
    const char *name;
    const char *label;
    const char *setting;
    const char *hint;
    // When the held value is empty, load writes this into the setting itself, not only into the
    // box.
    const char *whenEmpty;
};

// Shared by the six expense rows and the four income rows. The character limits are advice only,
// since build sets no maximum length on any box.
const char *const expenseHint =
    "Allocate a SHORT user defined Expense Grid field name. [8 Characters Max]";
const char *const incomeHint =
    "Allocate a SHORT user defined Income Grid field name. [9 Characters Max]";
// The three report footer defaults. load puts each in only when its setting is empty.
const char *const r1Default = "Payable upon reciept of invoice  -  No Statement will be issued.";
const char *const r2Default = "Thankyou for this payment.";
const char *const r3Default = "Payment is now overdue.";

const TextBox textBoxes[] = {
    {"E1", "Expense grid, 7th from last field name", "E1", expenseHint, "100%"},
    {"E2", "Expense grid, 6th from last field name", "E2", expenseHint, "80%"},
    {"E3", "Expense grid, 5th from last field name", "E3", expenseHint, "60%"},
    {"E4", "Expense grid 4th from last field name", "E4", expenseHint, "40%"},
    {"E5", "Expense grid 3rd from last field name", "E5", expenseHint, "20%"},
    {"E6", "Expense grid 2nd from last field name", "E6", expenseHint, "Capital"},
    {"I1", "Income grid, 5th from last field name.", "I1", incomeHint, "100"},
    {"I2", "Income grid, 4th from last field name.", "I2", incomeHint, "SubCon"},
    {"I3", "Income grid, 3rd from last field name.", "I3", incomeHint, "Capital"},
    {"I4", "Income grid, 2nd from last field name.", "I4", incomeHint, "Sundry"},
    {"N1", "Client Spare Alpha field", "Alpha",
     "Heading for spare Alpha field in Client database. (35 characters maximum width)", "Alpha"},
    {"N2", "Client Spare Number field", "Number",
     "Heading for spare Number field in Client database.", "Number"},
    {"N3", "Client Spare Money field", "Money",
     "Heading for spare Money field in Client database.", "Money"},
    {"Qday", "Number of days a quote is valid", "QdayStr", "", nullptr},
    {"SuperFund", "SuperFund", "SuperFundStr",
     "Heading: Australia use \"Super Fund\", Philippines leave blank.", nullptr},
    {"I6", "Replicated Income - Code field data", "I6Str",
     "Default entry to be allocated within Code field when transferring income from Client "
     "to Income database.",
     "Product"},
    {"I7", "Replicated Income - Cat field data", "I7Str",
     "Default entry to be allocated within Cat field when transferring income from Client to "
     "Income database.",
     "Sale"},
    {"I8", "Replicated Income - Income field data", "I8Str",
     "Default entry to be allocated within Income field when transferring income from Client "
     "to Income database.",
     "Product Sale"},
    {"I9", "Money per Hr or Day (excluding Tax)", "I9Str",
     "Value / Hr (Tax excluded) used to calculate client Pay for services rendered.", "50"},
    {"R1", "Income Rpt", "R1Str", "Income Report footer content - leave empty for no footer.",
     r1Default},
    {"R2", "Receipt Rpt", "R2Str", "Receipt Report footer content - leave empty for no footer.",
     r2Default},
    {"R3", "Statement", "R3Str", "Receipt Report footer content - leave empty for no footer.",
     r3Default},
    {"MailBody", "E-mail message", "MailBodyStr",
     "The text of an e-mail that sends a document from the preview.", nullptr},
};
// With 23 rows, indexes 0 to 14 (E1 through SuperFund) fill the left column. Indexes 15 to 22 (I6
// through MailBody) take grid rows 0 to 7 on the right, so the lists start at grid row 8.
constexpr int firstColumnBoxes = 15; // titles, Qday and SuperFund; the rest beside the lists

// A list, its label, the setting it sets, its items with their values one to one, the
// item chosen at design and its hint.
struct ListBox
{
    const char *name;
    const char *label;
    const char *setting;
    // Three slots. A two-item list ends items and values with nullptr, where build's loop stops.
    // designItem indexes items and is the fallback in load.
    const char *items[3];
    const char *values[3];
    int designItem;
    const char *hint;
};

// PeriodSel starts on "3 Months" and FiscalSel on "June - July", while the rest start on their
// first item. values are what is stored under setting and what load matches with findData.
const ListBox listBoxes[] = {
    {"PeriodSel", "Grids:  \"Period\"  field - required group", "Period",
     {"1 Month", "3 Months", "6 Months"}, {"1", "3", "6"}, 1,
     "PERIOD column: monthly, quarterly, or half-yearly analysis. Aust=Quaterly, "
     "Philippines=Monthly"},
    {"FiscalSel", "Calendar or June-July Financial Year", "FiscalYr",
     {"Calendar", "June - July", nullptr}, {"Cal", "Fin", nullptr}, 1,
     "Select Financial Year required for automated grid entries."},
    {"DFormat", "Select Date Format ( Then Re-Start )", "DateFormat",
     {"dd/mm/yyyy", "mm/dd/yyyy", nullptr}, {"dd/mm/yyyy", "mm/dd/yyyy", nullptr}, 0,
     "DATE FORMAT - You must re - start the program for new settings to take effect."},
    {"TinSel", "Taxation Identification No.", "TIN/ABN#", {"ABN", "TIN", nullptr},
     {"ABN", "TIN", nullptr}, 0, "Heading: Australia use \"ABN\", Philippines use \"TIN\"."},
    {"VatSel", "Value Added Tax Identification", "VAT", {"GST", "Tax", nullptr},
     {"GST", "Tax", nullptr}, 0, "Heading: Australia use GST, Philippines use Tax."},
    {"HealthSel", "Health Fund", "Health", {"MediBank", "PhilHealth", nullptr},
     {"MediBank", "PhilHealth", nullptr}, 0,
     "Heading: Australia use \"MediBank\", Philippines use \"PhilHealth\"."},
    {"LevySel", "Levy (or SSS)", "Levy", {"Levy", "SSS", nullptr}, {"Levy", "SSS", nullptr}, 0,
     "Heading: Australia use \"Levy\", Philippines use \"SSS\"."},
    {"SuperSel", "Super (or PAG-IBIG)", "Super", {"Super", "PAG-IBIG", nullptr},
     {"Super", "PAG-IBIG", nullptr}, 0,
     "Heading: Australia use \"Super\", Philippines use \"PAG-IBIG\"."},
    {"TFNsel", "Tax File Number", "TaxFileNo", {"TFN", "TIN", nullptr}, {"TFN", "TIN", nullptr},
     0, "Australia use \"TFN\", Philippines use \"TIN\"."},
};

// Shown by listChanged after each user change of the date-format list.
const QString dateFormatWarning = QStringLiteral(
    "The Program will need to be CLOSED and RE-STARTED if the Date Format has been changed."
    "\r\n\r\n(Set all preferences, close this form, then close and re-start the software.)");

// Every table string goes through UTF-8 conversion.
QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// Linear search of listBoxes by object name. The names come from the table itself through the
// constructor's connections, so the exception is reached only with a name the table lacks.
const ListBox &listBox(const QString &name)
{
    for (const ListBox &l : listBoxes) {
        if (name == QLatin1String(l.name))
            return l;
    }
    throw std::logic_error("no such list");
}

// Each call makes a new parentless label, which the grid layout reparents to m_body when it is
// added.
QLabel *label(const char *caption)
{
    auto *l = new QLabel(text(caption));
    // readable on any part of the gradient
    l->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 255, 255, 200); "
                                    "border-radius: 3px; padding: 1px 4px; }"));
    return l;
}

} // namespace

TConfigForm::TConfigForm(AppSettings &settings, const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("TConfigForm"));
    setWindowTitle(QStringLiteral(" Configuration"));
    // The custom hint keeps only the title and close button. The fixed-size hint pairs with
    // setFixedSize at the end of the constructor.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setHint(this, QStringLiteral("New configuration settings become fixed when the program is "
                                 "restarted."));
    // build must come first, because load finds the widgets in m_boxes and m_lists by name.
    build();
    load();
    // the lists act on the user's changes only, not on the values loaded above
    for (const ListBox &l : listBoxes) {
        const QString name = text(l.name);
        // name is captured by value, so each lambda keeps its own list name. build inserted every
        // table name, so the lookup finds a list.
        connect(m_lists.value(name), &QComboBox::currentIndexChanged, this,
                [this, name] { listChanged(name); });
    }
    // Done accepts, which goes through done(Accepted). The title bar's close rejects, which also
    // reaches done.
    connect(m_done, &QAbstractButton::clicked, this, &QDialog::accept);
    // Fixed after build so the preferred size counts every widget.
    setFixedSize(sizeHint());
}

void TConfigForm::build()
{
    auto *v = new QVBoxLayout(this);
    // No outer margins, so the head panel runs edge to edge above the body.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_head = new GradientPanel;
    m_head->setObjectName(QStringLiteral("ConfigHead"));
    m_head->setMinimumHeight(40);
    m_head->setCaption(QStringLiteral("Configuration  Settings"));
    m_head->setCaptionColor(Qt::white);
    QFont hf = m_head->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    m_head->setFont(hf);
    auto *h = new QHBoxLayout(m_head);
    h->setContentsMargins(8, 4, 8, 4);
    // The stretch pushes Done to the right end of the head.
    h->addStretch(1);
    m_done = new ShapeButton(QStringLiteral("Done"));
    m_done->setObjectName(QStringLiteral("CloseBtn"));
    m_done->setCaptionColor(Qt::white);
    m_done->setMinimumWidth(80);
    h->addWidget(m_done);
    v->addWidget(m_head);

    m_body = new GradientPanel;
    m_body->setObjectName(QStringLiteral("ConfigBody"));
    auto *grid = new QGridLayout(m_body);
    grid->setContentsMargins(12, 10, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    // Column 2 is an empty 16-pixel gap between the left pair (label 0, box 1) and the right pair
    // (label 3, box 4).
    grid->setColumnMinimumWidth(2, 16);
    int row = 0;
    for (const TextBox &t : textBoxes) {
        auto *e = new QLineEdit;
        e->setObjectName(text(t.name));
        e->setMinimumWidth(170);
        // Qday's hint is empty and gets no hint, while every other row has one.
        if (*t.hint)
            setHint(e, text(t.hint));
        m_boxes.insert(text(t.name), e);
        const bool first = row < firstColumnBoxes;
        // Example: index 16 (I7) is past the first column, so it lands at grid row 1, columns 3
        // and 4.
        const int r = first ? row : row - firstColumnBoxes;
        grid->addWidget(label(t.label), r, first ? 0 : 3);
        grid->addWidget(e, r, first ? 1 : 4);
        ++row;
    }
    // After the loop row is 23, so this leaves 8, the first free grid row on the right.
    row -= firstColumnBoxes;
    for (const ListBox &l : listBoxes) {
        auto *c = new QComboBox;
        c->setObjectName(text(l.name));
        // Stops at the first nullptr item. Each item carries its stored value as user data.
        for (int i = 0; i < 3 && l.items[i]; ++i)
            c->addItem(text(l.items[i]), text(l.values[i]));
        // Set before load and before the connections exist, so no handler runs.
        c->setCurrentIndex(l.designItem);
        setHint(c, text(l.hint));
        m_lists.insert(text(l.name), c);
        grid->addWidget(label(l.label), row, 3);
        grid->addWidget(c, row, 4);
        ++row;
    }
    // A stretch row below the last list keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    v->addWidget(m_body, 1);
}

void TConfigForm::load()
{
    const QColor g1 = m_settings.color(QStringLiteral("Grad1Str"));
    const QColor g2 = m_settings.color(QStringLiteral("Grad2Str"));
    // Head and body take the gradient one way and Done takes it reversed, so the button stands out
    // against the head.
    m_head->setGradient(g1, g2);
    m_body->setGradient(g1, g2);
    m_done->setGradient(g2, g1);
    for (const TextBox &t : textBoxes) {
        const QString key = text(t.setting);
        // Only rows with a default are touched, so an empty Qday, SuperFund or MailBody stays
        // empty.
        if (t.whenEmpty && m_settings.value(key).isEmpty())
            m_settings.setValue(key, text(t.whenEmpty));
        QLineEdit *box = m_boxes.value(text(t.name));
        box->setText(m_settings.value(key));
        box->setCursorPosition(0); // a long remark shows its beginning
    }
    for (const ListBox &l : listBoxes) {
        QComboBox *c = m_lists.value(text(l.name));
        // findData matches the stored value, not the caption. A held Period of "6" selects index
        // 2, while an empty or unknown value gives -1.
        const int i = c->findData(m_settings.value(text(l.setting)));
        // a held value that is none of the items leaves the list at its design choice
        c->setCurrentIndex(i >= 0 ? i : l.designItem);
    }
}

void TConfigForm::listChanged(const QString &name)
{
    const ListBox &l = listBox(name);
    // currentData is the item's value. For example PeriodSel stores "1", "3" or "6", and DFormat
    // stores the pattern itself.
    QString value = m_lists.value(name)->currentData().toString();
    // the first health item is spelled so until the window closes
    if (name == QLatin1String("HealthSel") && value == QLatin1String("MediBank"))
        value = QStringLiteral("Medibank");
    m_settings.setValue(text(l.setting), value);
    // Warns on every user change of the date list, including a change back to the held format.
    if (name == QLatin1String("DFormat"))
        dialogs().warning(dateFormatWarning);
}

void TConfigForm::store()
{
    // Runs at close, after any listChanged writes, so each setting ends with the widget's current
    // value. A box the user emptied is stored empty, and the next load refills it if its row has a
    // default.
    for (const TextBox &t : textBoxes)
        m_settings.setValue(text(t.setting), m_boxes.value(text(t.name))->text());
    for (const ListBox &l : listBoxes)
        m_settings.setValue(text(l.setting),
                            m_lists.value(text(l.name))->currentData().toString());
}

void TConfigForm::writeStores()
{
    // Each store is written and reported on its own, so a user-store failure still lets the INI
    // file be written. failureDetail is read straight after each failure.
    QString failure = m_settings.writeUserStoreConfiguration(userStore());
    if (!failure.isEmpty())
        dialogs().error(failure, m_settings.failureDetail());
    // The INI file is the one whose path the constructor was given.
    const auto ini = openIniFile(m_settingsFile);
    failure = m_settings.writeIniConfiguration(*ini);
    if (!failure.isEmpty())
        dialogs().error(failure, m_settings.failureDetail());
}

void TConfigForm::done(int result)
{
    // m_closed keeps a second done from storing and writing again.
    if (!m_closed) {
        m_closed = true;
        store();
        writeStores();
    }
    // The base done sets the result and hides the dialog, which ends exec.
    QDialog::done(result);
}

} // namespace Brelvan
