/*
 * A table view over a Dataset that edits through a single line edit of its own, laid over the
 * current cell, in place of Qt's item editors. The current cell is the dataset's current row with
 * the logical column m_column. syncCurrent pushes that cell to the view's index and reloads and
 * places the editor, while currentChanged sends index changes made by the view back to the record.
 * Typed text is written to the dataset as soon as it converts; otherwise m_dirty keeps it until
 * commitCell writes it when the cell is left, a moving key is pressed, or the dataset calls its
 * pending edit writers. The flags m_loading, m_writing, m_syncing and m_modelChanging stop the
 * grid's own writes and the view's own adjustments from being taken for the user's actions.
 */
#include "platform/widgets/datagrid.h"

#include "platform/widgets/editrefusal.h"

#include "platform/desktop/dialogs.h"
#include "platform/table/engineerror.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include <exception>

namespace Brelvan {

using Table::Dataset;
using Table::FieldDef;
using Table::FieldType;

namespace {

// An error met inside a focus change or a signal of Qt's own is raised again from a clean
// start of the event loop, where the application's handler reports it.
void raiseLater(QObject *context, std::exception_ptr error)
{
    // The exception_ptr is captured by value, so the error outlives the handler that caught it;
    // the timer is bound to context and does not fire once that object is destroyed.
    QTimer::singleShot(0, context, [error] { std::rethrow_exception(error); });
}

// Whether a key pressed in the editor would change its text: the edit shortcuts, Backspace and
// Delete, and any printable character typed without Ctrl, Alt or Meta.
bool changesText(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
        || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return !(e->modifiers() & Qt::ControlModifier) || e->key() == Qt::Key_Backspace;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    // Only the first character is looked at; a key with no text, such as an arrow, changes
    // nothing.
    return !t.isEmpty() && t.at(0).isPrint();
}

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_model(new DatasetModel(this)), m_editor(new QLineEdit(viewport()))
{
    m_editor->setObjectName(QStringLiteral("CellEditor"));
    m_editor->setFrame(false);
    // Has no size until placeEditor puts it over a cell.
    m_editor->setGeometry(0, 0, 0, 0);
    // The filter sends the editor's key presses, shortcut checks, double clicks and focus loss to
    // eventFilter.
    m_editor->installEventFilter(this);
    // a right click on the cell being edited opens the grid's menu, not the editor's own
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    // Focus given to the grid goes to the editor, so every key arrives through the filter.
    setFocusProxy(m_editor);
    // textEdited is emitted only for the user's edits, not for setText, so loading the editor
    // writes nothing.
    connect(m_editor, &QLineEdit::textEdited, this, &DataGrid::onTextEdited);
    // Counted before the view hears of a change, so the view's own current-index
    // adjustments during it are not taken for the user's moves.
    auto begin = [this] { ++m_modelChanging; };
    // qMax keeps the count from going below zero if an end arrives without its begin.
    auto end = [this] { m_modelChanging = qMax(0, m_modelChanging - 1); };
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, end);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, end);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(m_model, &QAbstractItemModel::modelReset, this, end);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, end);
    // Set after the counting connections, so the view's own slots on the model run after them.
    setModel(m_model);
    // After a reset the widths come from the column list again and the cell cursor is placed anew.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        syncCurrent();
    });

    setEditTriggers(NoEditTriggers); // the grid keeps its own editor on the current cell
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    // Tab and Shift+Tab are handled by handleKey, which moves across cells and rows.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);

    QHeaderView *h = horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setSortIndicatorShown(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // titleClicked reports the visual position, which differs from the logical index once sections
    // have been moved.
    connect(h, &QHeaderView::sectionClicked, this,
            [this](int logical) { emit titleClicked(horizontalHeader()->visualIndex(logical)); });
    // The editor has to follow its cell's rectangle whenever a column is resized or moved.
    connect(h, &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    connect(h, &QHeaderView::sectionMoved, this, [this] { placeEditor(); });

    QHeaderView *v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultSectionSize(fontMetrics().height() + 6);
    v->setFixedWidth(16);
    v->setHighlightSections(false);
    QFont marks = v->font();
    marks.setBold(true); // the edit mark is a single stroke
    v->setFont(marks);
    // A click on the row marker moves to that row and keeps the current column.
    connect(v, &QHeaderView::sectionClicked, this,
            [this](int row) { goToCell(row, m_column); });
}

DataGrid::~DataGrid()
{
    // Takes the grid off the pending edit writers it was added to in setDataset.
    if (dataset())
        removePendingEditWriter(dataset(), this);
}

void DataGrid::setDataset(Dataset *ds)
{
    if (dataset())
        removePendingEditWriter(dataset(), this);
    // Only the links to the old dataset go; the model's and the headers' connections stay.
    for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    // Text typed for the old dataset is dropped, not written.
    m_dirty = false;
    // the model hears the dataset first, so the grid always follows a model already current
    m_model->setDataset(ds);
    if (ds) {
        auto follow = [this] {
            // While the dataset's controls are disabled the viewport stops repainting; the
            // controlsEnabled handler below turns it on again and syncs.
            if (dataset()->controlsDisabled())
                viewport()->setUpdatesEnabled(false);
            syncCurrent();
        };
        m_links << connect(ds, &Dataset::rowsReset, this, follow)
                << connect(ds, &Dataset::currentChanged, this, follow)
                << connect(ds, &Dataset::rowChanged, this,
                           [this](int row) {
                               // Reloads only when someone else changed this cell's value in the
                               // current row: the grid's own writes run with m_writing set, and
                               // cellChanged compares with the last value the grid saw.
                               if (!m_writing && row == dataset()->row() && cellChanged())
                                   loadEditor();
                           })
                // a cancel from elsewhere also drops text the cell could not take
                << connect(ds, &Dataset::stateChanged, this,
                           [this](Dataset::State s) {
                               if (s == Dataset::State::Browse && m_dirty && !m_writing)
                                   loadEditor();
                           })
                << connect(ds, &Dataset::controlsEnabled, this, [this] {
                       viewport()->setUpdatesEnabled(true);
                       syncCurrent();
                   });
        // Lets the dataset have text left dirty in the editor written through commitCell.
        addPendingEditWriter(ds, this, [this] { commitCell(); });
    }
    syncCurrent();
}

Dataset *DataGrid::dataset() const
{
    return m_model->dataset();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
}

void DataGrid::setDateFormat(const QString &format)
{
    m_model->setDateFormat(format);
    // The shown text depends on the format, so the editor reloads unless it holds typed text not
    // yet written.
    if (!m_dirty)
        loadEditor();
}

QString DataGrid::dateFormat() const
{
    return m_model->dateFormat();
}

void DataGrid::setAlternateColor(const QColor &color)
{
    m_model->setAlternateColor(color);
    // The editor's background can come from the model, so it reloads, again only when no typed
    // text would be lost.
    if (!m_dirty)
        loadEditor();
}

QColor DataGrid::alternateColor() const
{
    return m_model->alternateColor();
}

void DataGrid::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    // setPalette brings a PaletteChange, which reloads the editor in changeEvent so it takes the
    // new base color.
    setPalette(p);
}

QColor DataGrid::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The editor's read-only state is set in loadEditor, so it takes the new setting at the next
    // load when text is pending.
    if (!m_dirty)
        loadEditor();
}

int DataGrid::currentVisualColumn() const
{
    // -1 when m_column is not a column of the model; otherwise its position on screen.
    if (m_column < 0 || m_column >= m_model->columnCount())
        return -1;
    return horizontalHeader()->visualIndex(m_column);
}

void DataGrid::setCurrentVisualColumn(int visualColumn)
{
    const int logical = horizontalHeader()->logicalIndex(visualColumn);
    // A visual position with no section is ignored.
    if (logical < 0)
        return;
    // The text is written before the column changes, so a refusal leaves the grid on its cell.
    commitCell();
    enterColumn(logical);
}

void DataGrid::setCurrentCell(int row, int visualColumn)
{
    goToCell(row, horizontalHeader()->logicalIndex(visualColumn));
}

QString DataGrid::currentFieldName() const
{
    if (m_column < 0 || m_column >= m_model->columnCount())
        return {};
    const FieldDef *f = m_model->fieldDef(m_column);
    // The field's own name when the column is bound to a known field, else the field name as
    // written in the column.
    return f ? f->name : m_model->column(m_column).field;
}

int DataGrid::lastVisualColumn() const
{
    return visibleVisual(m_model->columnCount() - 1, -1);
}

// Walks the visual positions from 'from' by step, 1 or -1, and returns the first whose section is
// not hidden, or -1 once it runs off either end. Example: with position 2 hidden, visibleVisual(2,
// 1) gives 3 and visibleVisual(2, -1) gives 1.
int DataGrid::visibleVisual(int from, int step) const
{
    const QHeaderView *h = horizontalHeader();
    for (int v = from; v >= 0 && v < h->count(); v += step) {
        if (!h->isSectionHidden(h->logicalIndex(v)))
            return v;
    }
    return -1;
}

QList<int> DataGrid::columnWidths() const
{
    QList<int> out;
    // Indexed by logical column, the order setColumnWidths takes them in.
    for (int c = 0; c < m_model->columnCount(); ++c)
        out << columnWidth(c);
    return out;
}

void DataGrid::setColumnWidths(const QList<int> &widths)
{
    // A shorter list leaves the remaining columns as they are; entries past the last column are
    // ignored.
    for (int c = 0; c < widths.size() && c < m_model->columnCount(); ++c)
        setColumnWidth(c, widths.at(c));
}

// Gives width * newWidth / oldWidth rounded half away from zero: the denominator's sign moves onto
// the numerator, then (2n + d) / (2d) rounds the magnitude. Example: width 5, new 3, old 2 gives
// 15/2 = 7.5, and (30 + 2) / 4 = 8; width -5 gives -8. An old width of 0 returns the width
// unchanged.
int DataGrid::scaledWidth(int width, int newWidth, int oldWidth)
{
    if (oldWidth == 0)
        return width;
    // 64-bit, so the product of two int widths cannot overflow.
    qint64 num = qint64(width) * newWidth;
    qint64 den = oldWidth;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // integer arithmetic, so a half is exactly a half
    return num >= 0 ? int((2 * num + den) / (2 * den)) : -int((-2 * num + den) / (2 * den));
}

void DataGrid::scaleColumnWidths(int newWidth, int oldWidth)
{
    // An old width of zero or less leaves every column as it is.
    if (oldWidth <= 0)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, scaledWidth(columnWidth(c), newWidth, oldWidth));
}

// Room for a count of characters set by the field's type, or the title's width when that is wider.
// Text uses the field's own width bounded to 1..40, so a width of 50 gives 40; a column with no
// field takes 10.
int DataGrid::defaultWidth(int column) const
{
    const QFontMetrics fm = fontMetrics();
    const FieldDef *f = m_model->fieldDef(column);
    int chars = 10;
    if (f) {
        switch (f->type) {
        case FieldType::Text:
            chars = qBound(1, f->width, 40);
            break;
        case FieldType::Float:
            chars = 8;
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
            chars = 6;
            break;
        case FieldType::Memo:
            chars = 20;
            break;
        default:
            break;
        }
    }
    // figures are wider than the average letter
    const bool figures = f && (f->isNumber() || f->type == FieldType::Date);
    const int charWidth = figures ? fm.horizontalAdvance(QLatin1Char('0')) : fm.averageCharWidth();
    const int byValue = chars * charWidth + 10;
    const int byTitle = fm.horizontalAdvance(m_model->column(column).title) + 12;
    return qMax(byValue, byTitle);
}

void DataGrid::applyColumnWidths()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int w = m_model->column(c).width;
        // A positive width set on the column wins; zero or less asks for defaultWidth.
        setColumnWidth(c, w > 0 ? w : defaultWidth(c));
    }
}

// Enter moves to the next visible column on the right; past the last one the text is written, the
// record moves down, and the first visible column is entered. Shift+Enter does the same to the
// left, ending on the last visible column of the record above.
void DataGrid::moveByEnter(bool shift)
{
    Dataset *ds = dataset();
    const int v = currentVisualColumn();
    if (!shift) {
        const int right = visibleVisual(v + 1, 1);
        if (right >= 0) {
            setCurrentVisualColumn(right);
            return;
        }
        // Written before the record moves, so the text lands in the record it was typed into.
        commitCell();
        if (ds && ds->isOpen())
            ds->next();
        setCurrentVisualColumn(visibleVisual(0, 1));
        return;
    }
    const int left = v > 0 ? visibleVisual(v - 1, -1) : -1;
    if (left >= 0) {
        setCurrentVisualColumn(left);
        return;
    }
    commitCell();
    if (ds && ds->isOpen())
        ds->prior();
    setCurrentVisualColumn(lastVisualColumn());
}

void DataGrid::ensureEditing()
{
    Dataset *ds = dataset();
    if (ds && !ds->isEditing())
        ds->edit(); // an empty dataset appends instead
}

bool DataGrid::canChangeRecords() const
{
    const Dataset *ds = dataset();
    // Records may change only when the dataset is open and live and the grid is not read-only.
    return ds && ds->isOpen() && ds->isLive() && !m_readOnly;
}

void DataGrid::commitCell()
{
    // Does nothing unless the editor holds text not yet written.
    if (!m_dirty)
        return;
    Dataset *ds = dataset();
    const int f = m_model->fieldOf(m_column);
    // With no dataset, a closed one, or a column bound to no field, the text is dropped.
    if (!ds || !ds->isOpen() || f < 0) {
        m_dirty = false;
        return;
    }
    // m_writing keeps the rowChanged handler from reloading the editor during the grid's own
    // write.
    ensureEditing();
    QScopedValueRollback writing(m_writing, true);
    // the engine's conversion error goes to the caller; the text stays for correcting
    ds->setValue(f, m_model->parseText(m_editor->text(), ds->fieldDef(f)));
    // Reached only when the write succeeds, so after a refusal m_dirty stays set and the next
    // commit tries again. m_cellValue is what cellChanged compares with.
    m_cellValue = ds->value(f);
    m_dirty = false;
}

void DataGrid::onTextEdited(const QString &text)
{
    Dataset *ds = dataset();
    // m_loading guards against text set while loadEditor runs.
    if (m_loading || !ds)
        return;
    // Marks that this cell was typed into since it was loaded, which revertCell uses.
    m_cellTouched = true;
    if (!ds->isEditing()) {
        try {
            // When the dataset will not start editing, the stored text is put back and the error
            // is raised from the event loop rather than out of the signal.
            ensureEditing();
        } catch (...) {
            loadEditor();
            raiseLater(this, std::current_exception());
            return;
        }
    }
    const int f = m_model->fieldOf(m_column);
    // Editing may still not have started, and a column bound to no field has nothing to write.
    if (f < 0 || !ds->isEditing())
        return;
    const FieldDef &def = ds->fieldDef(f);
    QVariant value;
    try {
        // A keystroke that leaves a complete value writes it at once; parseText or convert throws
        // for text that is not one yet.
        value = Dataset::convert(def, m_model->parseText(text, def));
    } catch (const Table::EngineError &) {
        // half a number or date: written, and refused, when the cell is left
        m_dirty = true;
        return;
    }
    QScopedValueRollback writing(m_writing, true);
    ds->setValue(f, value);
    m_cellValue = ds->value(f);
    m_dirty = false;
}

// Escape first undoes only this cell: when it was typed into and the record already had other
// changes on entry, the field gets back the value it had when the cell was loaded. Otherwise the
// whole edit is cancelled. A second Escape finds m_cellTouched cleared by loadEditor and cancels
// the record.
void DataGrid::revertCell()
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen())
        return;
    const int f = m_model->fieldOf(m_column);
    if (m_cellTouched && m_entryModified && f >= 0 && ds->isEditing()) {
        // only this cell's typing goes; the record keeps its other changes
        {
            QScopedValueRollback writing(m_writing, true);
            ds->setValue(f, m_cellOriginal);
        }
        loadEditor();
        return;
    }
    m_dirty = false;
    if (ds->isEditing())
        ds->cancel();
    loadEditor();
}

void DataGrid::moveToRow(int row)
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen())
        return;
    if (ds->state() == Dataset::State::Insert && !ds->isModified() && row != ds->row()) {
        // the untouched new row goes, and the rows below it move up one
        const int at = ds->row();
        ds->cancel();
        if (row > at)
            --row;
    }
    // The target is kept between the first and the last row.
    row = qBound(0, row, ds->rowCount() - 1);
    if (row >= 0 && row != ds->row())
        ds->moveTo(row);
}

// Moves down one row. On the last row a record is appended only when asked, when records may
// change, and when that row is not itself an untouched new one, so Down held on the last row adds
// one blank record, not many.
void DataGrid::nextRow(bool appendAtEnd)
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen())
        return;
    if (ds->row() < ds->rowCount() - 1) {
        moveToRow(ds->row() + 1);
        return;
    }
    const bool untouchedNew = ds->state() == Dataset::State::Insert && !ds->isModified();
    if (appendAtEnd && canChangeRecords() && !untouchedNew)
        ds->append();
}

void DataGrid::goToCell(int row, int logicalColumn)
{
    // The text is written first, so a refusal stops the move.
    commitCell();
    Dataset *ds = dataset();
    if (ds && ds->isOpen() && row >= 0 && row != ds->row())
        moveToRow(row);
    // A column out of range, such as the -1 from a visual position with no section, only resyncs.
    if (logicalColumn >= 0 && logicalColumn < m_model->columnCount())
        enterColumn(logicalColumn);
    else
        syncCurrent();
}

void DataGrid::enterColumn(int logicalColumn)
{
    if (logicalColumn == m_column) {
        syncCurrent();
        return;
    }
    m_column = logicalColumn;
    syncCurrent();
    // Emitted only when the column really changes.
    emit columnEntered(currentVisualColumn());
}

void DataGrid::syncCurrent()
{
    // Stops reentry: setting the view's index calls currentChanged, which would otherwise lead
    // back into goToCell.
    if (m_syncing)
        return;
    QScopedValueRollback syncing(m_syncing, true);
    const int cols = m_model->columnCount();
    if (m_column < 0 || m_column >= cols) {
        const int first = visibleVisual(0, 1);
        // An unknown column falls back to the first visible one, or to 0 when none is visible.
        m_column = first >= 0 ? horizontalHeader()->logicalIndex(first) : 0;
    }
    const Dataset *ds = dataset();
    const int row = ds && ds->isOpen() ? ds->row() : -1;
    // A row the model does not have gives no index; row -1, with no open dataset, gives an invalid
    // one.
    const QModelIndex idx = row < m_model->rowCount() ? m_model->index(row, m_column)
                                                      : QModelIndex();
    if (selectionModel() && selectionModel()->currentIndex() != idx)
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    // No scrolling while the dataset's controls are disabled.
    if (idx.isValid() && !ds->controlsDisabled())
        scrollTo(idx);
    loadEditor();
    placeEditor();
}

// Shows the stored value of the current cell and starts its editing state afresh: the entry value
// kept for revertCell and cellChanged, m_dirty and m_cellTouched cleared, and whether the record
// was already modified.
void DataGrid::loadEditor()
{
    QScopedValueRollback loading(m_loading, true);
    const Dataset *ds = dataset();
    const QModelIndex idx = currentIndex();
    // True only when the view's index is on the dataset's current row.
    const bool valid = ds && idx.isValid() && idx.row() == ds->row();
    const FieldDef *f = m_model->fieldDef(m_column);
    // typing into an empty grid makes its first record
    const bool empty = ds && ds->isOpen() && ds->rowCount() == 0;
    // An open dataset with no rows leaves the editor writable without a cell, so the first key can
    // start a record through ensureEditing.
    const bool editable = f && (valid || empty) && canChangeRecords()
                          && m_model->isColumnEditable(m_column);
    m_cellOriginal = valid && f ? ds->valueAt(idx.row(), m_model->fieldOf(m_column)) : QVariant();
    m_cellValue = m_cellOriginal;
    // Text fields are held to their width; every other field gets 32767.
    m_editor->setMaxLength(f && f->type == FieldType::Text && f->width > 0 ? f->width : 32767);
    m_editor->setText(valid && f ? m_model->displayText(m_cellOriginal, *f) : QString());
    m_editor->setAlignment(m_model->alignment(m_column) & Qt::AlignHorizontal_Mask);
    m_editor->setReadOnly(!editable);
    QPalette p = palette();
    const QColor bg = valid ? m_model->cellBackground(idx.row(), idx.column()) : QColor();
    // The editor takes the cell's own background when the model gives one, and the grid's
    // otherwise.
    if (bg.isValid())
        p.setColor(QPalette::Base, bg);
    m_editor->setPalette(p);
    m_editor->setCursorPosition(m_editor->text().size());
    // The caret goes to the end and all the text is chosen, so typing replaces the value and Left
    // or Right leaves the cell at once.
    m_editor->selectAll();
    m_dirty = false;
    m_cellTouched = false;
    m_entryModified = ds && ds->isModified();
}

// True when the stored value differs from the one the grid last loaded or wrote; with no dataset
// or no bound field it always reports a change. The isValid comparison keeps an empty value and a
// set one apart before their contents are compared.
bool DataGrid::cellChanged() const
{
    const Dataset *ds = dataset();
    const int f = m_model->fieldOf(m_column);
    if (!ds || f < 0)
        return true;
    const QVariant now = ds->valueAt(ds->row(), f);
    return now.isValid() != m_cellValue.isValid() || now != m_cellValue;
}

void DataGrid::placeEditor()
{
    const QModelIndex idx = currentIndex();
    QRect r = idx.isValid() ? visualRect(idx) : QRect();
    // Shrunk by one pixel on the right and bottom when grid lines are drawn, so they stay visible.
    if (r.isValid() && showGrid())
        r.adjust(0, 0, -1, -1);
    // kept shown when there is no cell, so the grid can still take the focus and keys
    m_editor->setGeometry(r.isValid() ? r : QRect(0, 0, 0, 0));
}

bool DataGrid::deleteRecord()
{
    Dataset *ds = dataset();
    // False when records may not change, there is no current row, or the user declines.
    if (!canChangeRecords() || ds->row() < 0)
        return false;
    if (!dialogs().confirm(QStringLiteral("Delete record?")))
        return false;
    m_dirty = false; // the record goes, and the text typed into it
    ds->remove();
    return true;
}

bool DataGrid::canWriteCell() const
{
    return canChangeRecords() && m_model->fieldDef(m_column)
           && m_model->isColumnEditable(m_column);
}

// Writes a value into the current cell from outside typing and posts it at once. A string goes
// through the same parsing as typed text; any other value is stored as it is. On any error the
// edit is cancelled and the error passed on.
void DataGrid::writeCell(const QVariant &value)
{
    if (!canWriteCell())
        return;
    Dataset *ds = dataset();
    ds->checkBrowseMode(); // the record's pending edit, typed text included, is posted first
    const int f = m_model->fieldOf(m_column);
    ds->edit();
    try {
        const FieldDef &def = ds->fieldDef(f);
        {
            QScopedValueRollback writing(m_writing, true);
            ds->setValue(f, value.typeId() == QMetaType::QString
                                ? m_model->parseText(value.toString(), def)
                                : value);
        }
        ds->post();
    } catch (...) {
        ds->cancel();
        throw;
    }
    // Reached only after a successful post; the editor then shows the stored value.
    loadEditor();
}

// Returns true when the grid has used the key, so the editor does not see it.
bool DataGrid::handleKey(QKeyEvent *e)
{
    Dataset *ds = dataset();
    // The keypad modifier is dropped so the keypad's Enter and arrows act like the main keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const int rows = ds && ds->isOpen() ? ds->rowCount() : 0;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitCell();
        // When set, m_enterHandler replaces moving by Enter; the text is written first either way.
        if (m_enterHandler)
            m_enterHandler(shift);
        else
            moveByEnter(shift);
        return true;
    case Qt::Key_Tab: {
        commitCell();
        const int right = visibleVisual(currentVisualColumn() + 1, 1);
        if (right >= 0) {
            setCurrentVisualColumn(right);
        } else {
            // Past the last column, Tab goes to the next row, appending one at the end, and to its
            // first visible column.
            nextRow(true);
            setCurrentVisualColumn(visibleVisual(0, 1));
        }
        return true;
    }
    case Qt::Key_Backtab: {
        commitCell();
        const int v = currentVisualColumn();
        const int left = v > 0 ? visibleVisual(v - 1, -1) : -1;
        if (left >= 0) {
            setCurrentVisualColumn(left);
        } else if (ds && ds->isOpen() && ds->row() > 0) {
            moveToRow(ds->row() - 1);
            setCurrentVisualColumn(lastVisualColumn());
        }
        return true;
    }
    case Qt::Key_Up:
        commitCell();
        if (ds && ds->isOpen())
            moveToRow(ds->row() - 1);
        return true;
    case Qt::Key_Down:
        commitCell();
        nextRow(true);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        commitCell();
        // A page is the rows that fit in the viewport less one, at least one. Example: 300 pixels
        // at 22 a row gives 13 - 1 = 12.
        const int page = qMax(1, viewport()->height() / qMax(1, rowHeight(0)) - 1);
        if (ds && ds->isOpen())
            moveToRow(ds->row() + (e->key() == Qt::Key_PageUp ? -page : page));
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home and End without Ctrl are left to the editor's caret.
        if (!ctrl)
            return false;
        commitCell();
        moveToRow(e->key() == Qt::Key_Home ? 0 : rows - 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // inside the text the caret moves; at its edge, or with all of it chosen, the cell
        const bool left = e->key() == Qt::Key_Left;
        const QString t = m_editor->text();
        const bool all = m_editor->hasSelectedText() && m_editor->selectedText() == t;
        const bool edge = !m_editor->hasSelectedText()
                          && m_editor->cursorPosition() == (left ? 0 : int(t.size()));
        // Shift and Ctrl arrows are left to the editor, as is a caret inside the text.
        if (shift || ctrl || !(all || edge || t.isEmpty()))
            return false;
        commitCell();
        const int v = currentVisualColumn();
        const int to = left ? (v > 0 ? visibleVisual(v - 1, -1) : -1) : visibleVisual(v + 1, 1);
        if (to >= 0)
            setCurrentVisualColumn(to);
        return true;
    }
    case Qt::Key_Escape:
        revertCell();
        return true;
    case Qt::Key_Insert:
        // Only a plain Insert adds a record.
        if (mods != Qt::NoModifier)
            return false;
        commitCell();
        if (canChangeRecords())
            ds->insert();
        return true;
    case Qt::Key_Delete:
        if (ctrl) {
            deleteRecord();
            return true;
        }
        // A plain Delete goes on to the text check below.
        break;
    default:
        break;
    }
    // A key that would change the text of a record not yet being edited starts the edit first, so
    // a refusal stops the key before the text changes.
    if (!m_editor->isReadOnly() && changesText(e)) {
        const Dataset *ds = dataset();
        if (ds && !ds->isEditing()) {
            // While EditRefusal::swallowing() is true the key is eaten without a new attempt.
            if (EditRefusal::swallowing())
                return true;
            try {
                ensureEditing();
            } catch (const std::exception &refused) {
                // the key stops here and the cell keeps the stored text
                EditRefusal::report(QString::fromUtf8(refused.what()));
                return true;
            }
        }
    }
    return false;
}

// Writes pending text as the focus leaves the grid. On a refusal the error is raised from the
// event loop and nothing else happens; only after a successful write is an untouched new record
// cancelled and focusLeft emitted.
void DataGrid::handleFocusLeft()
{
    try {
        commitCell();
    } catch (...) {
        raiseLater(this, std::current_exception());
        return;
    }
    Dataset *ds = dataset();
    if (ds && ds->state() == Dataset::State::Insert && !ds->isModified())
        ds->cancel();
    emit focusLeft();
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleKey(static_cast<QKeyEvent *>(event));
        case QEvent::ShortcutOverride: {
            // keys the grid acts on are not the window's shortcuts while it has the focus
            auto *ke = static_cast<QKeyEvent *>(event);
            const bool ctrl = ke->modifiers() & Qt::ControlModifier;
            if ((ke->key() == Qt::Key_Delete && ctrl) || ke->key() == Qt::Key_Insert
                || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter
                || ke->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // the editor covers the current cell: a double click on the cell lands here
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                && currentIndex().isValid())
                emit doubleClicked(currentIndex());
            break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus lost to a popup or to another window does not leave the cell.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                break;
            QWidget *now = QApplication::focusWidget();
            // Focus moving to the grid or to one of its children, such as a header, is not a
            // leave.
            if (!now || (now != this && !isAncestorOf(now)))
                handleFocusLeft();
            break;
        }
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    // Accepted and never passed to QTableView, so the view selects nothing itself; the press moves
    // the cell cursor through goToCell.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    // the right button, too, puts the cell cursor on the cell its menu is to work on
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid())
        goToCell(idx.row(), idx.column());
}

void DataGrid::mouseMoveEvent(QMouseEvent *event)
{
    // no drag selection: the grid has one current cell and nothing else
    event->accept();
}

void DataGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && idx.isValid()) {
        emit clicked(idx);
        // cellClicked gives the visual column, unlike the logical index in clicked.
        emit cellClicked(idx.row(), horizontalHeader()->visualIndex(idx.column()));
    }
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Runs the press handling first, so a double click also moves to the cell.
    mousePressEvent(event);
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && idx.isValid())
        emit doubleClicked(idx);
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The editor is laid over its cell again after every scroll.
    placeEditor();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // And again after the headers or viewport change geometry.
    placeEditor();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Changes made during syncCurrent or a model change are the grid's or the view's own.
    if (m_syncing || m_modelChanging > 0)
        return;
    // the view's index was set from outside the grid's own moves: the record follows
    try {
        if (current.isValid())
            goToCell(current.row(), current.column());
        else
            syncCurrent();
    } catch (...) {
        // When the move is refused, the view goes back to the record's cell and the error is
        // raised from the event loop.
        syncCurrent();
        raiseLater(this, std::current_exception());
    }
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A palette change reloads the editor so it takes the new colors, unless typed text would be
    // lost; a font change sets the row height the way the constructor does.
    if (event->type() == QEvent::PaletteChange && !m_dirty && !m_loading)
        loadEditor();
    else if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

} // namespace Brelvan
