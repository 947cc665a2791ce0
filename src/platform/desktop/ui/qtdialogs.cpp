/*
 * Implements the program's Dialogs interface with Qt's standard dialogs. Each public method first
 * makes an ArrowWhileAsking guard, then opens its dialog modally over parentWindow(), so a dialog
 * raised while another dialog is open sits on top of that dialog. Captions fall back to the
 * program's name through captionOr. File dialogs get their start path from startPath and their
 * filter from qtFileFilter, which turns the program's pipe-separated form into Qt's. A cancelled
 * dialog comes back as std::nullopt, an empty string or false, depending on the method.
 */
#include "platform/desktop/ui/qtdialogs.h"

#include "platform/desktop/ui/fontcolourdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Brelvan {

namespace {

QString captionOr(const QString &caption)
{
    // An empty caption becomes the program's name, so no dialog shows a blank title bar.
    return caption.isEmpty() ? QStringLiteral("Brelvan") : caption;
}

// Builds the path a file dialog starts at. For example, folder "/home/a/Reports" with name
// "Invoice 36.pdf" gives "/home/a/Reports/Invoice 36.pdf". An absolute name is used as it is, and
// an empty name leaves just the folder.
QString startPath(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty())
        return folder;
    if (folder.isEmpty() || QDir::isAbsolutePath(fileName))
        return fileName;
    return QDir(folder).filePath(fileName);
}

// A long walk shows the hourglass; a question asked in the middle of one should not.
class ArrowWhileAsking
{
public:
    // The arrow is pushed only when an override cursor is already in place. With none, nothing is
    // pushed and the destructor pops nothing, so the override cursor stack stays balanced.
    ArrowWhileAsking()
        : m_pushed(QApplication::overrideCursor() != nullptr)
    {
        if (m_pushed)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (m_pushed)
            QApplication::restoreOverrideCursor();
    }
    // Copying is forbidden because each copy would restore the cursor again.
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool m_pushed;
};

} // namespace

// A filter without '|' is taken to be in Qt's form already and passes through unchanged. Otherwise
// the parts are read in pairs, so "Text|*.Txt|All|*.*" becomes "Text (*.Txt);;All (*)".
QString qtFileFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        // A description with no pattern part after it, as happens with an odd number of parts,
        // gets an empty list here, which becomes "*" below.
        QStringList patterns = i + 1 < parts.size()
                                   ? parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                   : QStringList();
        for (QString &p : patterns) {
            p = p.trimmed();
            // "*.*" means every file on Windows; Qt would want a dot in the name.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        // A description that already ends in ')' is taken to carry its own pattern list and is
        // kept as it is.
        if (description.endsWith(QLatin1Char(')')))
            filters.append(description);
        else
            filters.append(QStringLiteral("%1 (%2)").arg(description, patterns.join(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

QWidget *QtDialogs::parentWindow()
{
    // The modal dialog comes first, so a question asked while another dialog is open is parented
    // to that dialog and stays above it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void QtDialogs::message(Kind kind, const QString &text, const QString &caption)
{
    showMessage(kind, text, caption, {});
}

void QtDialogs::detailedMessage(Kind kind, const QString &text, const QString &detail)
{
    showMessage(kind, text, {}, detail);
}

// Only OK is offered. The Kind picks just the icon, Confirmation included; a caller that needs a
// yes or no answer uses confirm.
void QtDialogs::showMessage(Kind kind, const QString &text, const QString &caption,
                            const QString &detail)
{
    const ArrowWhileAsking arrow;
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case Kind::Information: icon = QMessageBox::Information; break;
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, captionOr(caption), text, QMessageBox::Ok, parentWindow());
    // The details button appears only when there is detail text to show.
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.exec();
}

bool QtDialogs::confirm(const QString &text, const QString &caption)
{
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, captionOr(caption), text,
                    QMessageBox::Yes | QMessageBox::No, parentWindow());
    // Yes is the default button, so Enter confirms.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// Returns the index in choices of the button that was clicked.
std::optional<int> QtDialogs::choose(const QString &text, const QStringList &choices,
                                    const QString &caption)
{
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::NoButton,
                    parentWindow());
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    // closing the box (Escape, the title bar) answers nothing
    QAbstractButton *cancel = box.addButton(QMessageBox::Cancel);
    // The hidden Cancel button is still the escape button, so Escape or closing the window clicks
    // it. It is not in buttons, so indexOf gives -1 and the result is nullopt.
    cancel->hide();
    box.setEscapeButton(cancel);
    // With no choices there is no default button, and the box can only be closed, which gives
    // nullopt.
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton *>(buttons.first()));
    box.exec();
    const int index = int(buttons.indexOf(box.clickedButton()));
    if (index < 0)
        return std::nullopt;
    return index;
}

std::optional<QString> QtDialogs::input(const QString &caption, const QString &prompt,
                                        const QString &preset)
{
    const ArrowWhileAsking arrow;
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), captionOr(caption), prompt,
                                               QLineEdit::Normal, preset, &ok);
    // ok is false only when the user cancelled. Accepted empty text comes back as an empty string,
    // not nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::openFile(const QString &caption, const QString &folder,
                            const QString &filter, const QString &fileName)
{
    const ArrowWhileAsking arrow;
    // An empty string back means the user cancelled; this holds for saveFile too.
    return QFileDialog::getOpenFileName(parentWindow(), captionOr(caption),
                                        startPath(folder, fileName), qtFileFilter(filter));
}

QString QtDialogs::saveFile(const QString &caption, const QString &folder,
                            const QString &filter, const QString &fileName)
{
    const ArrowWhileAsking arrow;
    return QFileDialog::getSaveFileName(parentWindow(), captionOr(caption),
                                        startPath(folder, fileName), qtFileFilter(filter));
}

std::optional<FontChoice> QtDialogs::font(const FontChoice &initial)
{
    const ArrowWhileAsking arrow;
    // The whole FontChoice goes in, and choice() is read only after the dialog was accepted.
    FontColourDialog dialog(initial, parentWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QColor> QtDialogs::colour(const QColor &initial)
{
    const ArrowWhileAsking arrow;
    const QColor chosen = QColorDialog::getColor(initial, parentWindow());
    // QColorDialog returns an invalid colour when cancelled, which becomes nullopt.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString QtDialogs::folder(const QString &caption, const QString &start)
{
    const ArrowWhileAsking arrow;
    // An empty string back means no folder was chosen.
    return QFileDialog::getExistingDirectory(parentWindow(), captionOr(caption), start);
}

} // namespace Brelvan
