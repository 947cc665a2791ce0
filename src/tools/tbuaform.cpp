/*
 * Builds the BackUp dialog: a head with the destination and the Always choice, a file-system tree
 * beside a grid over the Lists table, a row of buttons, and a footer with status, destination and
 * progress. create decides which database holds the list (the session's, or a separate one in the
 * program folder when the session is remote), opens the dataset and hands it to the form, which
 * parents it. The buttons, the tree's double click and the grid's mouse events run their handlers
 * through guarded wrappers that edit the list dataset. done posts any pending edit and saves the
 * tree folder and the destination in the settings. The destination text is always read through
 * destinationRoot, so the field may hold a letter or a folder.
 */
#include "tools/tbuaform.h"

#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/guard.h"
#include "data/schema.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"
#include "tools/foldercopy.h"
#include "tools/toolcolours.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

const QString yes = QStringLiteral("Yes");
const QString folderField = QStringLiteral("Folder");
const QString backUpField = QStringLiteral("BackUp");

const QString helpText = QStringLiteral(
    " ERRORS :\r\n\r\n  This software may only \"drill down\"  1 Folder level, that is: each "
    "entry of the list is copied as one whole folder (or one file) into the same path below "
    "the destination folder, and the folders above it are made there as needed.\r\n\r\n"
    "  Every copy is checked when it is done: a manifest of the SHA-256 of each file "
    "(\"Data.sha256\" beside the folder \"Data\", say) is written beside the copy, and the "
    "copy is read back from the destination and checked against it; a copied set of tables "
    "must also pass its own check. Before the tables are copied they are written out whole "
    "and held still, so other copies of Brelvan may go on working. When a copy fails (the "
    "destination is full, read-only or was unplugged) the window says which entry failed "
    "and why, and the other entries are still copied.\r\n\r\n"
    "  If a folder above an entry cannot be made on the destination, BackUp the parent "
    "folder first, then the entry.\r\n\r\n"
    "  Restore: choose the BackUp copy of the data folder. It is checked against its "
    "manifest first; then its tables take the place of the tables in use, which are kept "
    "in a folder \"Replaced\" and the date in the data folder.\r\n\r\n"
    "  On the LAN server the tables are not in a folder: each BackUp also writes a dump of "
    "the server's tables into the folder \"Brelvan Server\" of the destination. A dump is "
    "put back on the server by its keeper with PostgreSQL's psql, never from here while "
    "others work on the tables. The BackUp list on the LAN server is this computer's own.");

// On the LAN server the tables are every computer's, and the list names folders of this
// one: it is kept in a set of tables of its own in the program folder, made when first used.
std::unique_ptr<Table::Database> openOwnList(const QString &programFolder)
{
    // Holds only the Lists table, taken from the program's schema, so the own list folder has no
    // other tables; built once and shared.
    static const Table::Schema listOnly{1, {*brelvanSchema().table(QStringLiteral("Lists"))}};
    const QString folder = QDir(programFolder).filePath(QStringLiteral("BackUp List"));
    // Opens the folder when its tables file exists, else creates it; either may throw, which
    // create reports.
    if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(Table::Database::FileName))))
        return Table::Database::openFolder(folder, listOnly);
    return Table::Database::createFolder(folder, listOnly);
}

} // namespace

// Returns null after showing an error when no list can be opened; otherwise a form holding the
// opened list.
TBUAForm *TBUAForm::create(MainAccess &main, QWidget *parent)
{
    std::unique_ptr<Table::Database> own;
    Table::Database *db = main.session().database();
    try {
        // In Remote mode the list lives in a local database owned here, so db points into own;
        // otherwise it is the session's database, null when no tables are open.
        if (main.session().mode() == DataSession::Mode::Remote) {
            own = openOwnList(main.values().programFolder);
            db = own.get();
        }
    } catch (const std::exception &e) {
        dialogs().error(QStringLiteral("The BackUp list cannot be opened."),
                        QString::fromUtf8(e.what()));
        return nullptr;
    }
    if (!db) {
        dialogs().error(QStringLiteral("The BackUp list is kept with the tables, and no tables "
                                       "are open.\r\n\r\nChoose a data folder first "
                                       "(Configure, Data Folder)."));
        return nullptr;
    }
    // Made without a parent so it can be deleted when open throws; the form takes it over through
    // setParent.
    auto *list = new Table::Dataset(QStringLiteral("Easy"));
    list->setDatabase(db);
    list->setTableName(QStringLiteral("Lists"));
    try {
        list->open();
    } catch (const std::exception &e) {
        delete list;
        dialogs().error(QStringLiteral("The BackUp list cannot be opened."),
                        QString::fromUtf8(e.what()));
        return nullptr;
    }
    // own moves into the form, so the local database lives as long as the dataset on it.
    auto *form = new TBUAForm(main, list, std::move(own), parent);
    list->setParent(form);
    return form;
}

TBUAForm::TBUAForm(MainAccess &main, Table::Dataset *list,
                   std::unique_ptr<Table::Database> ownList, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_main(main), m_list(list), m_ownList(std::move(ownList))
{
    setObjectName(QStringLiteral("TBUAForm"));
    setWindowTitle(QStringLiteral(" BackUp"));
    // build must come before connectButtons, which finds the buttons by object name.
    build();
    connectButtons();
    resize(960, 600);
}

TBUAForm::~TBUAForm()
{
    // the list's own tables go before the dataset on them
    m_list->close();
    // The dataset is deleted later as a child of the form, after m_ownList is destroyed, so it is
    // detached from the database here.
    m_list->setDatabase(nullptr);
}

void TBUAForm::build()
{
    const ToolColours c(m_main.settings());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // head: the destination and the "Always" choice
    auto *head = new GradientPanel;
    head->setObjectName(QStringLiteral("HeadPanel"));
    head->setGradient(c.grad1, c.grad2);
    auto *hg = new QGridLayout(head);
    hg->setContentsMargins(10, 6, 10, 6);
    auto white = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        return l;
    };
    hg->addWidget(white(QStringLiteral("BackUp  To :")), 0, 0);
    // The saved Drive setting goes through destinationRoot: a letter shows as "D:/" on Windows,
    // and a value naming nothing leaves the field empty.
    m_drive = new QLineEdit(destinationRoot(m_main.settings().value(QStringLiteral("Drive"))));
    m_drive->setObjectName(QStringLiteral("EdDrive"));
    m_drive->setPlaceholderText(QStringLiteral("Choose the destination folder"));
    setHint(m_drive, QStringLiteral("The destination: a folder (a USB drive, say). Each entry "
                                    "is copied to the same path inside it."));
    c.paintBox(m_drive);
    hg->addWidget(m_drive, 0, 1);
    auto *choose = new ShapeButton(QStringLiteral("Choose ..."));
    choose->setObjectName(QStringLiteral("DriveBtn"));
    setHint(choose, QStringLiteral("Choose the destination folder."));
    m_buttons << choose;
    hg->addWidget(choose, 0, 2);
    hg->addWidget(white(QStringLiteral("Always")), 0, 3);
    m_always = new QComboBox;
    m_always->setObjectName(QStringLiteral("Always"));
    m_always->addItems({yes, QStringLiteral("No")});
    setHint(m_always, QStringLiteral("Always BackUp folders with y in the Always field."));
    hg->addWidget(m_always, 0, 4);
    auto *note = white(QStringLiteral(
        "On this computer the destination \"drive\" is a folder: the destination folder "
        "stands for the drive, and each entry is copied to the same path inside it."));
    note->setObjectName(QStringLiteral("DriveNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: white;"));
    hg->addWidget(note, 1, 0, 1, 5);
    hg->setColumnStretch(1, 1);
    v->addWidget(head);

    // body: the folder tree and the list
    auto *body = new GradientPanel;
    body->setObjectName(QStringLiteral("BodyPanel"));
    body->setGradient(c.grad1, c.grad2);
    auto *bv = new QVBoxLayout(body);
    bv->setContentsMargins(6, 6, 6, 6);
    auto *split = new QSplitter(Qt::Horizontal);
    auto *left = new QWidget;
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    auto *treeHead = new GradientPanel;
    treeHead->setObjectName(QStringLiteral("TreeHead"));
    treeHead->setGradient(c.grad1, c.grad2);
    treeHead->setCaption(QStringLiteral("Folders / Items"));
    treeHead->setCaptionColor(Qt::white);
    treeHead->setMinimumHeight(24);
    lv->addWidget(treeHead);
    m_model = new QFileSystemModel(this);
    // Drives brings the drive list at the root on Windows; Hidden lets hidden folders be added
    // too.
    m_model->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree = new QTreeView;
    m_tree->setObjectName(QStringLiteral("STV"));
    m_tree->setModel(m_model);
    // Only the name column stays; size, type and date are hidden.
    for (int col = 1; col < m_model->columnCount(); ++col)
        m_tree->hideColumn(col);
    m_tree->header()->hide();
    c.paintBox(m_tree);
    setHint(m_tree, QStringLiteral("Select Folder / Item\r\nDouble click or click Add button"));
    lv->addWidget(m_tree, 1);
    split->addWidget(left);

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("Easygrid"));
    m_grid->setDataset(m_list);
    GridColumn always{QStringLiteral("Always"), {}, Qt::AlignHCenter, false, {}, 60};
    GridColumn backUp{backUpField, {}, Qt::AlignHCenter, true, {}, 60};
    GridColumn folder{folderField, {}, {}, true, {}, 460};
    m_grid->setColumns({always, backUp, folder});
    m_grid->setBackgroundColor(c.grad3);
    m_grid->setAlternateColor(c.grad4);
    setHint(m_grid, QStringLiteral("Set of Folders / items for backup when BackUp = \"Yes\"\r\n"
                                   "Double click Toggles  Yes / No\r\nRight click Deletes"));
    // The filter is on both the viewport and the cell editor, so a double click or right click
    // toggles or deletes whether or not a cell is being edited.
    for (QWidget *w : {m_grid->viewport(), static_cast<QWidget *>(m_grid->cellEditor())})
        w->installEventFilter(this);
    split->addWidget(m_grid);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    bv->addWidget(split, 1);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const char *caption, const char *hint) {
        auto *b = new ShapeButton(QString::fromLatin1(caption));
        b->setObjectName(QString::fromLatin1(name));
        setHint(b, QString::fromLatin1(hint));
        b->setMinimumWidth(58);
        buttons->addWidget(b);
        m_buttons << b;
        return b;
    };
    button("AddBtn", "Add", "Add Selected Folder / Item");
    buttons->addSpacing(10);
    button("SelectBtn", "Select ", "Activate Selected Item");
    button("SelectAllBtn", "All ", "Activate ALL Items");
    buttons->addSpacing(10);
    button("IgnoreBtn", "Ignore ", "Deactivate currently selected Item in BackUp Field");
    button("IgnoreAllBtn", "All ", "Deactivate ALL Items in BackUp Field");
    buttons->addSpacing(10);
    button("RemoveBtn", "Remove ", "Remove currently selected Item from Grid");
    button("ClearBtn", "Clear ", "Clear ALL Folders / Items from Grid");
    buttons->addStretch(1);
    m_backUpBtn = button("BackUpBtn", "BackUp", "Copy the chosen entries to the destination.");
    button("RestoreBtn", "Restore", "Put the tables of a BackUp copy of the data folder back "
                                    "in place of the tables in use.");
    button("HelpBtn", "Help", "When a copy fails.");
    button("CloseBtn", "Close", "Close this window.");
    bv->addLayout(buttons);
    v->addWidget(body, 1);
    // Painted once all are made, since m_buttons also holds the Choose button from the head.
    for (ShapeButton *b : std::as_const(m_buttons))
        c.paintButton(b);

    // footer: what is happening, and how far it has come
    auto *foot = new GradientPanel;
    foot->setObjectName(QStringLiteral("FootPanel"));
    foot->setGradient(c.grad1, c.grad2);
    auto *fh = new QHBoxLayout(foot);
    fh->setContentsMargins(10, 4, 10, 4);
    m_status = new FlashingLabel;
    m_status->setObjectName(QStringLiteral("DriveX"));
    m_destLabel = new FlashingLabel;
    m_destLabel->setObjectName(QStringLiteral("DestLabel"));
    for (FlashingLabel *l : {m_status, m_destLabel}) {
        l->setTextColor(Qt::white);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // An ignored horizontal policy lets a long path be cut rather than widen the footer.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fh->addWidget(m_status, 3);
    fh->addWidget(m_destLabel, 2);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("CopyProgress"));
    // A range of 0 to 1000 shows progress in tenths of a percent.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setMaximumWidth(220);
    fh->addWidget(m_progress, 1);
    v->addWidget(foot);
    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status);
    showHintsOn(this, status);
}

void TBUAForm::connectButtons()
{
    // Each button is looked up by object name, so the names here must match those given in build.
    auto on = [this](const char *name, auto handler) {
        auto *b = findChild<ShapeButton *>(QString::fromLatin1(name));
        connect(b, &QAbstractButton::clicked, this, guardedSlot(handler));
    };
    on("AddBtn", [this] { addSelected(); });
    on("SelectBtn", [this] { setCurrent(true); });
    on("SelectAllBtn", [this] { setAll(true); });
    on("IgnoreBtn", [this] { setCurrent(false); });
    on("IgnoreAllBtn", [this] { setAll(false); });
    on("RemoveBtn", [this] { removeCurrent(); });
    on("ClearBtn", [this] { clear(); });
    on("BackUpBtn", [this] { backUp(); });
    on("RestoreBtn", [this] { restore(); });
    on("HelpBtn", [this] { help(); });
    on("DriveBtn", [this] { chooseDestination(); });
    on("CloseBtn", [this] { accept(); });
    connect(m_tree, &QTreeView::doubleClicked, this, guardedSlot([this] { addSelected(); }));
    connect(m_always, &QComboBox::activated, this, guardedSlot([this] { alwaysChanged(); }));
    // Recomputed on each edit, so text naming no destination shows an empty label.
    connect(m_drive, &QLineEdit::textChanged, this, [this] {
        m_destLabel->setText(destination().isEmpty()
                                 ? QString()
                                 : QStringLiteral("To  ") + QDir::toNativeSeparators(destination()));
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showStatus(QDir::toNativeSeparators(treePath())); });
}

QString TBUAForm::destination() const
{
    return destinationRoot(m_drive->text());
}

QString TBUAForm::treePath() const
{
    const QModelIndex i = m_tree->currentIndex();
    return i.isValid() ? m_model->filePath(i) : QString();
}

void TBUAForm::showStatus(const QString &text)
{
    m_status->setText(text);
    // repaint rather than update, so the text shows at once even inside a long loop that does not
    // return to the event loop.
    m_status->repaint();
}

void TBUAForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only while nothing is current in the tree, as on the first show: it starts at the saved
    // FolderStr, or the home folder when that is not a folder. textChanged is emitted by hand
    // because the field's text was set in build, before the connection existed.
    if (!m_tree->currentIndex().isValid()) {
        QString start = QDir::fromNativeSeparators(
            m_main.settings().value(QStringLiteral("FolderStr")));
        if (!QFileInfo(start).isDir())
            start = QDir::homePath();
        const QModelIndex i = m_model->index(start);
        m_tree->setCurrentIndex(i);
        m_tree->scrollTo(i);
        showStatus(QDir::toNativeSeparators(treePath()));
        emit m_drive->textChanged(m_drive->text());
    }
    // Each show reloads Always from the program values and warns when it is off.
    const bool always = m_main.values().backupAlways;
    m_always->setCurrentIndex(always ? 0 : 1);
    if (!always)
        dialogs().information(QStringLiteral("Records Marked \"Always\" will NOT be Copied"));
}

void TBUAForm::done(int result)
{
    // an Always value typed in the grid is kept, and the folder and destination remembered
    guarded([this] { m_list->postIfEditing(); });
    AppSettings &s = m_main.settings();
    // Empty values are not saved, so a cleared field or tree keeps the last setting.
    if (!treePath().isEmpty())
        s.setValue(QStringLiteral("FolderStr"), QDir::toNativeSeparators(treePath()));
    if (!destination().isEmpty())
        s.setValue(QStringLiteral("Drive"), QDir::toNativeSeparators(destination()));
    // Close, Escape and the window's close button all reach this, since QDialog routes accept and
    // reject through done.
    QDialog::done(result);
}

bool TBUAForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Any double click on the viewport or editor toggles the current row's BackUp field and is
        // not passed on.
        guarded([this] { toggleCurrent(); });
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("PopupMenu1"));
        QAction *del = menu.addAction(QStringLiteral("Delete"));
        connect(del, &QAction::triggered, this, guardedSlot([this] { removeCurrent(); }));
        // The menu runs modally at the click; its Delete action removes the current row.
        menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TBUAForm::addSelected()
{
    // Adds whatever the tree has current, a file or a folder.
    add(treePath());
}

void TBUAForm::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString root = destination();
    // Checked only when a destination is set.
    if (!root.isEmpty() && copiesToSelf(path, root)) {
        dialogs().error(QStringLiteral("Exception1 :  Can NOT copy folder to self !"));
        return;
    }
    const QString entry = QDir::toNativeSeparators(QDir::cleanPath(path));
    // the list holds 240 characters: a longer path would be kept cut, naming another folder
    if (entry.size() > m_list->fieldDef(m_list->fieldIndex(folderField)).width) {
        dialogs().error(QStringLiteral("This path is longer than the list can hold.\r\n\r\n"
                                       "Add a folder above it instead."));
        return;
    }
    // A duplicate path, or any other failure of append or post, cancels the pending insert so the
    // grid is not left with a half-made row.
    try {
        m_list->append();
        m_list->setValue(backUpField, yes);
        m_list->setValue(folderField, entry);
        m_list->post();
    } catch (const std::exception &e) {
        if (m_list->isEditing())
            m_list->cancel();
        dialogs().error(QStringLiteral("Exception2 : Check for duplicate Paths !"),
                        QString::fromUtf8(e.what()));
    }
}

void TBUAForm::setCurrent(bool chosen)
{
    // A row being edited is posted first, so the change below starts from saved data.
    m_list->postIfEditing();
    if (m_list->isEmpty())
        return;
    m_list->edit();
    // Not chosen is stored as null, not "No"; toggleCurrent treats any value other than "Yes" as
    // not chosen.
    m_list->setValue(backUpField, chosen ? QVariant(yes) : QVariant());
    m_list->post();
    // Moves to the next row, so repeated clicks go down the list.
    m_list->next();
}

void TBUAForm::setAll(bool chosen)
{
    m_list->postIfEditing();
    if (m_list->isEmpty())
        return;
    // Remembered and restored, since the loop moves through every row.
    const int at = m_list->row();
    m_list->disableControls();
    // Turns the controls back on when the scope ends, whether the loop finishes or a post throws.
    struct Enable
    {
        Table::Dataset *ds;
        ~Enable() { ds->enableControls(); }
    } enable{m_list};
    // All the edits go into one Walk, committed only after the last row; a throwing post skips the
    // commit.
    Table::Dataset::Walk walk(*m_list);
    for (int r = 0; r < m_list->rowCount(); ++r) {
        m_list->moveTo(r);
        m_list->edit();
        m_list->setValue(backUpField, chosen ? QVariant(yes) : QVariant());
        m_list->post();
    }
    walk.commit();
    m_list->moveTo(at);
}

void TBUAForm::toggleCurrent()
{
    m_list->postIfEditing();
    if (m_list->isEmpty())
        return;
    // Any other value, null included, toggles to "Yes".
    const bool chosen = m_list->text(backUpField) == yes;
    m_list->edit();
    m_list->setValue(backUpField, chosen ? QVariant() : QVariant(yes));
    m_list->post();
}

void TBUAForm::removeCurrent()
{
    // An unposted new row is dropped rather than posted and then deleted.
    if (m_list->state() == Table::Dataset::State::Insert) {
        m_list->cancel();
        return;
    }
    m_list->postIfEditing();
    // Removes only when a row exists.
    if (!m_list->isEmpty())
        m_list->remove();
}

void TBUAForm::clear()
{
    if (!dialogs().confirm(QStringLiteral("This will totally remove all selected folders !"
                                          "\r\n\r\nAre you SURE ?")))
        return;
    // A pending edit is cancelled, since its row is about to go.
    if (m_list->isEditing())
        m_list->cancel();
    m_list->disableControls();
    struct Enable
    {
        Table::Dataset *ds;
        ~Enable() { ds->enableControls(); }
    } enable{m_list};
    Table::Dataset::Walk walk(*m_list);
    // Always removes the first row until none is left, so no row position is relied on while rows
    // go.
    while (!m_list->isEmpty()) {
        m_list->first();
        m_list->remove();
    }
    walk.commit();
}

void TBUAForm::alwaysChanged()
{
    const bool always = m_always->currentIndex() == 0;
    // Written to the program values at once, so it holds for later backups and the next show of
    // this dialog.
    m_main.values().backupAlways = always;
    if (!always)
        dialogs().information(QStringLiteral("Records Marked \"Always\" will NOT be Copied"));
}

void TBUAForm::chooseDestination()
{
    const QString chosen = dialogs().folder(QStringLiteral("Choose the BackUp destination folder"),
                                            destination());
    // A cancelled dialog gives an empty string and leaves the field as it was; a chosen folder
    // fires textChanged, which updates the label.
    if (!chosen.isEmpty())
        m_drive->setText(QDir::toNativeSeparators(QDir::cleanPath(chosen)));
}

void TBUAForm::help()
{
    dialogs().error(helpText);
}

} // namespace Brelvan
