/*
 * Provides a context menu offering Copy, Cut and Paste on whichever control last opened it. attach
 * makes the menu a control's custom context menu and stores that control in m_target when it is
 * right-clicked. Each action then branches on the target's type. Text editors use their own
 * clipboard methods, and item views move the current cell's display text to or from the clipboard,
 * writing through writeCell. A PictureBox copies its picture, and hands cuts and pastes to the
 * box's request methods. The predicates registered by attach gate only the item-view branches.
 */
#include "diary/clipboardmenu.h"

#include "data/guard.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/picturebox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Brelvan {

ClipboardMenu::ClipboardMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    // each action runs guarded, as every handler: a refused paste is logged and shown
    QAction *c = addAction(QStringLiteral("Copy"), this, guardedSlot([this] { copy(); }));
    c->setObjectName(QStringLiteral("PopUpCopy"));
    QAction *x = addAction(QStringLiteral("Cut"), this, guardedSlot([this] { cut(); }));
    x->setObjectName(QStringLiteral("PopUpCut"));
    QAction *p = addAction(QStringLiteral("Paste"), this, guardedSlot([this] { paste(); }));
    p->setObjectName(QStringLiteral("PopUpPaste"));
}

void ClipboardMenu::attach(QWidget *control, std::function<bool()> allowed)
{
    // A null control is ignored.
    if (!control)
        return;
    // With no predicate no entry is stored, and allowed() then treats the control as always
    // permitted; a later attach with a predicate replaces the stored one.
    if (allowed)
        m_allowed.insert(control, std::move(allowed));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // Storing the control in m_target at request time lets one menu serve many controls.
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) {
        m_target = control;
        // A scroll area reports the request position in its viewport's coordinates, so the point
        // is mapped from the viewport; mapping from the control itself would offset the menu by
        // the frame and any header.
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        popup((area ? area->viewport() : control)->mapToGlobal(at));
    });
}

void ClipboardMenu::writeCell(QAbstractItemView *view, const QModelIndex &index,
                              const QVariant &value)
{
    // A DataGrid writes through its own writeCell, which takes only the value and acts on its
    // current cell; any other view sets the model's EditRole data at the index.
    if (auto *grid = qobject_cast<DataGrid *>(view))
        grid->writeCell(value);
    else
        view->model()->setData(index, value, Qt::EditRole);
}

bool ClipboardMenu::allowed() const
{
    // m_target is a QPointer, so a deleted target reads as null, and value() returns an empty
    // function for a control with no entry; an empty function means allowed.
    const auto f = m_allowed.value(m_target.data());
    return !f || f();
}

void ClipboardMenu::copy()
{
    QClipboard *clip = QApplication::clipboard();
    // A null target, where the menu was never opened or the control was deleted, matches no
    // branch, and nothing happens.
    if (auto *e = qobject_cast<QPlainTextEdit *>(m_target)) {
        e->copy();
    } else if (auto *t = qobject_cast<QTextEdit *>(m_target)) {
        t->copy();
    } else if (auto *l = qobject_cast<QLineEdit *>(m_target)) {
        l->copy();
    } else if (auto *v = qobject_cast<QAbstractItemView *>(m_target)) {
        // the cell's text as the grid shows it
        if (allowed() && v->currentIndex().isValid())
            clip->setText(v->currentIndex().data(Qt::DisplayRole).toString());
    } else if (auto *box = qobject_cast<PictureBox *>(m_target)) {
        // An empty picture leaves the clipboard unchanged.
        if (!box->picture().isNull())
            clip->setImage(box->picture());
    }
}

void ClipboardMenu::cut()
{
    if (auto *e = qobject_cast<QPlainTextEdit *>(m_target)) {
        e->cut();
    } else if (auto *t = qobject_cast<QTextEdit *>(m_target)) {
        t->cut();
    } else if (auto *l = qobject_cast<QLineEdit *>(m_target)) {
        l->cut();
    } else if (auto *v = qobject_cast<QAbstractItemView *>(m_target)) {
        const QModelIndex i = v->currentIndex();
        // When the predicate refuses or there is no current cell, nothing is copied and the cell
        // is not cleared.
        if (!allowed() || !i.isValid())
            return;
        QApplication::clipboard()->setText(i.data(Qt::DisplayRole).toString());
        // The cell is cleared with a null QVariant only after its text has reached the clipboard.
        writeCell(v, i, QVariant());
    } else if (auto *box = qobject_cast<PictureBox *>(m_target)) {
        if (box->picture().isNull())
            return;
        // copy() still targets this box, so it puts the picture on the clipboard; requestCut then
        // leaves removing it to the box.
        copy();
        box->requestCut();
    }
}

void ClipboardMenu::paste()
{
    QClipboard *clip = QApplication::clipboard();
    if (auto *e = qobject_cast<QPlainTextEdit *>(m_target)) {
        e->paste();
    } else if (auto *t = qobject_cast<QTextEdit *>(m_target)) {
        t->paste();
    } else if (auto *l = qobject_cast<QLineEdit *>(m_target)) {
        l->paste();
    } else if (auto *v = qobject_cast<QAbstractItemView *>(m_target)) {
        const QModelIndex i = v->currentIndex();
        // the field converts the text, raising the conversion error when it cannot
        if (allowed() && i.isValid())
            writeCell(v, i, clip->text());
    } else if (auto *box = qobject_cast<PictureBox *>(m_target)) {
        // Only a non-null image is pasted into a picture box; clipboard text is ignored there.
        const QImage image = clip->image();
        if (!image.isNull())
            box->requestPaste(image);
    }
}

} // namespace Brelvan
