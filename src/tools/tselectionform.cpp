/*
 * Builds the search and replace window. The user picks a table, which loads that dataset's field
 * names into the field chooser, then picks a field and types the find and replace texts. Go
 * requires a field, saves both texts in the settings and fills the FieldReplacement before
 * accepting. The caller applies the change only after an Accepted close. FixIt writes the chosen
 * table's field names to a text file in the program folder, and Cancel rejects so the caller
 * changes nothing.
 */
#include "tools/tselectionform.h"

#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"
#include "tools/toolcolours.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QStatusBar>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

// Shown through the main window's help when Help is pressed.
const QString helpText = QStringLiteral(
    "This Utility should only be used for changes to \"String Fields\".\r\nCurrency, Date, "
    "Number and Memo fields are listed but should NOT be changed with this Tool.\r\n\r\nThe "
    "First Few Fields (which are not in alphabetical order are Primary Index Fields.)\r\n\r\n"
    "Alterations to Primary Index Fields may cause records to change their order in the "
    "database - thus skipping some changes.\r\n\r\nConsequently, Primary Index Fields may "
    "have to be processed twice.");

// Kept in the same order and length as tableCaptions, because datasetOf pairs the two lists by
// index.
const QStringList datasets = {QStringLiteral("Names"),  QStringLiteral("Expend"),
                              QStringLiteral("Income"), QStringLiteral("Paint"),
                              QStringLiteral("Quote"),  QStringLiteral("Jobs")};

} // namespace

const QStringList &TSelectionForm::tableCaptions()
{
    static const QStringList captions = {QStringLiteral("Clients"),  QStringLiteral("Expenses"),
                                         QStringLiteral("Income"),   QStringLiteral("Paint"),
                                         QStringLiteral("Quote"),    QStringLiteral("Jobs")};
    return captions;
}

QString TSelectionForm::datasetOf(const QString &caption)
{
    // A caption not in the list gives index -1 and an empty dataset. For example, "Expenses" is at
    // index 1 and gives "Expend".
    const int i = int(tableCaptions().indexOf(caption));
    return i < 0 ? QString() : datasets.at(i);
}

QString TSelectionForm::fieldListFile(const QString &programFolder, const QString &dataset)
{
    // For example, the dataset "Jobs" gives the file "_Jobs.Txt" inside the program folder.
    return QDir(programFolder).filePath(QStringLiteral("_") + dataset + QStringLiteral(".Txt"));
}

TSelectionForm::TSelectionForm(MainAccess &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("TSelectionForm"));
    setWindowTitle(QStringLiteral(" Search and Replace"));
    // The colours are read once, here, so a later scheme change does not repaint an open window.
    const ToolColours c(main.settings());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new GradientPanel;
    head->setObjectName(QStringLiteral("HeadPanel"));
    head->setGradient(c.grad1, c.grad2);
    head->setCaption(QStringLiteral("Search  and  Replace  Multiple  Records"));
    head->setCaptionColor(Qt::white);
    head->setMinimumHeight(38);
    QFont hf = head->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 2);
    head->setFont(hf);
    v->addWidget(head);

    auto *body = new GradientPanel;
    body->setObjectName(QStringLiteral("BodyPanel"));
    body->setGradient(c.grad1, c.grad2);
    auto *g = new QGridLayout(body);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(4);
    auto caption = [](const QString &text, const char *colour = "white") {
        auto *l = new QLabel(text);
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;")
                             .arg(QLatin1String(colour)));
        return l;
    };
    m_db = new QComboBox;
    m_db->setObjectName(QStringLiteral("DBcombo"));
    m_db->addItems(tableCaptions());
    // Index -1 leaves no table chosen. The placeholder shows, and the field list stays empty until
    // the user activates a table.
    m_db->setCurrentIndex(-1);
    m_db->setPlaceholderText(QStringLiteral("Select"));
    setHint(m_db, QStringLiteral("The table whose shown records are changed."));
    m_fields = new QComboBox;
    m_fields->setObjectName(QStringLiteral("FieldCombo"));
    m_fields->setPlaceholderText(QStringLiteral("Select"));
    m_fields->setMaxVisibleItems(24);
    setHint(m_fields, QStringLiteral("The field to change."));
    // Both boxes start from the texts saved by the last Go, so repeating a change needs no
    // retyping.
    m_find = new QLineEdit(main.settings().value(QStringLiteral("FindStr")));
    m_find->setObjectName(QStringLiteral("EdFind"));
    setHint(m_find, QStringLiteral("Records whose field holds exactly this are changed (empty: "
                                   "those whose field is empty)."));
    m_replace = new QLineEdit(main.settings().value(QStringLiteral("ReplaceStr")));
    m_replace->setObjectName(QStringLiteral("EdReplace"));
    setHint(m_replace, QStringLiteral("The new contents of the field."));
    // The casts give the initializer list a single element type, so all four boxes get the box
    // colour.
    for (QWidget *w : {static_cast<QWidget *>(m_db), static_cast<QWidget *>(m_fields),
                       static_cast<QWidget *>(m_find), static_cast<QWidget *>(m_replace)})
        c.paintBox(w);
    int row = 0;
    auto *filterFirst = caption(QStringLiteral("SET  FILTER  FIRST  !"), "yellow");
    filterFirst->setObjectName(QStringLiteral("FilterWarning"));
    g->addWidget(filterFirst, row++, 0, Qt::AlignHCenter);
    g->addWidget(caption(QStringLiteral("1. Select the Database")), row++, 0);
    g->addWidget(m_db, row++, 0);
    g->addWidget(caption(QStringLiteral("2. Select Field to change")), row++, 0);
    g->addWidget(m_fields, row++, 0);
    g->addWidget(caption(QStringLiteral("3. Data to Find and Replace")), row++, 0);
    g->addWidget(m_find, row++, 0);
    g->addWidget(caption(QStringLiteral("4. Replacement Data to be Inserted")), row++, 0);
    g->addWidget(m_replace, row++, 0);
    auto *backUp = caption(QStringLiteral("Warning :  BackUp Data Before using this Utility"),
                           "yellow");
    backUp->setObjectName(QStringLiteral("BackUpWarning"));
    g->addWidget(backUp, row++, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    auto *goBtn = new ShapeButton(QStringLiteral("Go"));
    goBtn->setObjectName(QStringLiteral("GoBtn"));
    setHint(goBtn, QStringLiteral("Close and Change Selected Records"));
    auto *fixBtn = new ShapeButton(QStringLiteral("FixIt"));
    fixBtn->setObjectName(QStringLiteral("FixItBtn"));
    setHint(fixBtn, QStringLiteral("Write the field names of the table to a text file in the "
                                   "program folder."));
    auto *helpBtn = new ShapeButton(QStringLiteral("Help"));
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    setHint(helpBtn, QStringLiteral("Which fields this tool should change."));
    auto *cancel = new ShapeButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    setHint(cancel, QStringLiteral("Close without changing anything."));
    for (ShapeButton *b : {goBtn, fixBtn, helpBtn, cancel}) {
        c.paintButton(b);
        b->setMinimumWidth(64);
        buttons->addWidget(b);
    }
    // The buttons take the row after the last warning caption.
    g->addLayout(buttons, row, 0);
    v->addWidget(body, 1);
    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status);
    showHintsOn(this, status);

    // activated fires only on a user's choice, not on setCurrentIndex(-1), so the field list
    // reloads only when a table is picked.
    connect(m_db, &QComboBox::activated, this, [this] { tableChosen(); });
    connect(goBtn, &QAbstractButton::clicked, this, [this] { go(); });
    connect(fixBtn, &QAbstractButton::clicked, this, guardedSlot([this] { fixIt(); }));
    connect(helpBtn, &QAbstractButton::clicked, this,
            [this] { m_main.showHelp(helpText); });
    // Rejecting makes exec return something other than Accepted, so modifyRecords applies nothing.
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(380, 420);
}

// Looks up the chosen caption's dataset in the session and lists its fields in table order. A
// missing dataset, or one without a table definition, gives an empty list.
QStringList TSelectionForm::fieldNames() const
{
    QStringList names;
    const Table::Dataset *ds = m_main.session().dataset(datasetOf(m_db->currentText()));
    if (!ds)
        return names;
    if (const Table::TableDef *def = ds->table()) {
        for (const Table::FieldDef &f : def->fields)
            names << f.name;
    }
    return names;
}

void TSelectionForm::tableChosen()
{
    // Clearing first drops the previous table's fields, so a field of another table cannot stay
    // selected.
    m_fields->clear();
    m_fields->addItems(fieldNames());
    m_fields->setCurrentIndex(-1); // shows "Select"
}

void TSelectionForm::go()
{
    // With no field chosen (which includes no table chosen), Go warns and keeps the window open.
    // Find and replace may both be empty.
    if (m_fields->currentIndex() < 0) {
        dialogs().information(QStringLiteral("You Must Select A Field"));
        return;
    }
    AppSettings &s = m_main.settings();
    // The texts are saved before accepting, so they come back the next time the window opens.
    s.setValue(QStringLiteral("FindStr"), m_find->text());
    s.setValue(QStringLiteral("ReplaceStr"), m_replace->text());
    // The dataset comes from the current caption and the field from the chooser's text, as they
    // stand when Go is pressed.
    m_replacement = {datasetOf(m_db->currentText()), m_fields->currentText(), m_find->text(),
                     m_replace->text()};
    // Accepted is the result modifyRecords checks before it calls applyReplacement with this
    // replacement.
    accept();
}

void TSelectionForm::fixIt()
{
    const QString dataset = datasetOf(m_db->currentText());
    // With no table chosen the dataset is empty, and the user is told to select one; nothing is
    // written.
    if (dataset.isEmpty()) {
        dialogs().information(QStringLiteral("Select the Database first."));
        return;
    }
    const QString path = fieldListFile(m_main.values().programFolder, dataset);
    // QSaveFile writes to a temporary file and commit replaces the target, so a failed write
    // leaves any earlier list in place.
    QSaveFile file(path);
    // Each name ends with CRLF, including the last; fields A and B give "A\r\nB\r\n". A dataset
    // with no fields writes just "\r\n".
    const QByteArray text = fieldNames().join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    // A failed open, a short write or a failed commit all report the native path with the file's
    // error string, and no success message follows.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        dialogs().error(QStringLiteral("The field list could not be written."),
                        QDir::toNativeSeparators(path) + QStringLiteral(": ")
                            + file.errorString());
        return;
    }
    // On success, the message names the dataset and the file's native path.
    dialogs().information(QStringLiteral("The fields of ") + dataset
                          + QStringLiteral(" are listed in ") + QDir::toNativeSeparators(path));
}

} // namespace Brelvan
