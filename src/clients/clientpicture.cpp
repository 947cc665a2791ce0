/*
 * Keeps a picture box in step with the current client of the names dataset, and lets the user
 * replace or clear that client's stored picture. Every dataset signal it listens to (open, reset,
 * controls enabled, current change, close, and a change to the current row) leads to followRecord.
 * followRecord either decodes the Pix field into the box or blanks the box, depending on the
 * auto-display flag. All user input arrives through one event filter: a press on the box shows the
 * stored picture, a double click asks about auto-display, and local files dropped on the panel or
 * its targets are read as images. Dropped and pasted images are encoded as PNG and go through
 * store, which opens and edits the dataset as needed, posts, and redisplays.
 */
#include "clients/clientpicture.h"

#include "data/appsettings.h"
#include "data/guard.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/picturebox.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace Brelvan {

using Table::Dataset;

namespace {

// askAutoDisplay shows this text; the \r\n pairs are the dialog's line breaks.
const QString autoDisplayQuestion = QStringLiteral(
    "Automatically showing pictures slows access time - especially across a busy LAN.  If "
    "Auto-Display is off, users may still view a picture by clicking on the Image box.\r\n\r\n"
    "Drag and Drop a JPG picture from Windows Explorer.\r\nDouble Click to select Auto-Display "
    "Mode, click \"Yes\" to Auto-Display Photographs.");

// Only local file URLs count, so a drag that carries only text or remote links gives an empty
// list, and eventFilter then leaves the event to the watched widget. A null mime pointer also
// gives an empty list.
QList<QUrl> droppedFiles(const QMimeData *mime)
{
    QList<QUrl> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files << url;
    }
    return files;
}

} // namespace

ClientPicture::ClientPicture(Dataset &names, AppSettings &settings, QWidget *panel,
                             PictureBox *box,
                             const QList<QWidget *> &dropTargets, QObject *parent)
    : QObject(parent), m_names(names), m_settings(settings), m_panel(panel), m_box(box),
      m_targets(dropTargets)
{
    // The panel must accept drops itself, or DragEnter and Drop never reach the filter. Each
    // target also gets the filter, so a drop on a child widget inside the panel is seen here
    // before that widget handles it.
    m_panel->setAcceptDrops(true);
    m_panel->installEventFilter(this);
    for (QWidget *w : std::as_const(m_targets))
        w->installEventFilter(this);
    m_box->installEventFilter(this);
    connect(m_box, &PictureBox::cutRequested, this, &ClientPicture::cut);
    connect(m_box, &PictureBox::pasteRequested, this, &ClientPicture::paste);

    // followRecord does nothing while controls are disabled, so controlsEnabled is what brings the
    // box up to date once they come back.
    for (auto sig : {&Dataset::opened, &Dataset::rowsReset, &Dataset::controlsEnabled})
        connect(&m_names, sig, this, &ClientPicture::followRecord);
    connect(&m_names, &Dataset::currentChanged, this, &ClientPicture::followRecord);
    connect(&m_names, &Dataset::closed, this, &ClientPicture::followRecord);
    // rowChanged fires for any row, but only an edit to the row the dataset stands on can change
    // the picture shown.
    connect(&m_names, &Dataset::rowChanged, this, [this](int row) {
        if (row == m_names.row())
            followRecord();
    });
}

// m_auto starts true, so until this runs, followRecord shows stored pictures.
void ClientPicture::readSetting()
{
    m_auto = m_settings.showPictures();
    followRecord();
}

void ClientPicture::followRecord()
{
    if (m_names.controlsDisabled())
        return; // a walk: shown again when it ends
    if (m_auto)
        showStored();
    else
        m_box->setPicture({});
}

void ClientPicture::showStored()
{
    // An open but empty dataset that is editing a new record still has a Pix value to show. A
    // closed dataset, or an empty one not editing, passes an empty array, which clears the box.
    const bool has = m_names.isOpen() && (!m_names.isEmpty() || m_names.isEditing());
    show(has ? m_names.value(QStringLiteral("Pix")).toByteArray() : QByteArray());
}

void ClientPicture::show(const QByteArray &bytes)
{
    // Bytes that fail to decode leave the image null, so the box is cleared just as it is for
    // empty bytes.
    QImage image;
    if (!bytes.isEmpty())
        image.loadFromData(bytes);
    m_box->setPicture(image);
}

void ClientPicture::askAutoDisplay()
{
    // A refusal turns auto-display off and stores "No"; followRecord then blanks the box until a
    // click on it shows the picture.
    m_auto = dialogs().confirm(autoDisplayQuestion);
    // one value in both stores: the INI file's Pix and the per-user PixStr
    m_settings.setValue(QStringLiteral("Pix"), m_auto ? QStringLiteral("Yes")
                                                      : QStringLiteral("No"));
    followRecord();
}

void ClientPicture::dropFiles(const QList<QUrl> &files)
{
    if (files.isEmpty())
        return;
    if (files.size() > 1) {
        dialogs().warning(onePictureText);
        return;
    }
    QImageReader reader(files.first().toLocalFile());
    // Auto-transform applies the file's own orientation tag before the image is encoded, so the
    // stored PNG stands as the file is meant to be viewed.
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image)) {
        dialogs().warning(unsupportedPictureText);
        return;
    }
    paste(image);
}

void ClientPicture::cut()
{
    // a client must be there to lose its picture
    if (m_names.isOpen() && !m_names.isEmpty())
        store({});
}

void ClientPicture::paste(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode throws rather than calling store with empty bytes, which store would take as
    // clearing the picture.
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("The picture could not be stored.");
    store(png);
}

void ClientPicture::store(const QByteArray &bytes)
{
    // store may be reached while the dataset is closed or browsing, so it opens the dataset and
    // enters edit first. Empty bytes are written as a null QVariant, so the field is cleared
    // rather than holding an empty value. show then uses the bytes passed in, without rereading
    // the field.
    if (!m_names.isOpen())
        m_names.open();
    if (!m_names.isEditing())
        m_names.edit();
    m_names.setValue(QStringLiteral("Pix"), bytes.isEmpty() ? QVariant() : QVariant(bytes));
    m_names.post();
    show(bytes);
}

bool ClientPicture::eventFilter(QObject *watched, QEvent *event)
{
    // Clicks on the box are never consumed (the filter returns false), so the box still gets them;
    // the handlers run inside guarded.
    if (watched == m_box) {
        if (event->type() == QEvent::MouseButtonPress)
            guarded([this] { showStored(); });
        else if (event->type() == QEvent::MouseButtonDblClick)
            guarded([this] { askAutoDisplay(); });
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (droppedFiles(drag->mimeData()).isEmpty())
            return false; // text dragged into the notes is the memo's
        // Accepting DragEnter and DragMove marks the widget as a drop target; returning true stops
        // the watched widget from handling the same drag.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QUrl> files = droppedFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        drop->acceptProposedAction();
        // files is captured by value because the lambda outlives the local list.
        guarded([this, files] { dropFiles(files); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace Brelvan
