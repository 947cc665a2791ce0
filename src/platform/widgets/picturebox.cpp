/*
 * Shows a stored picture shrunk to fit the box, and passes Cut and Paste to the owner as signals
 * without changing the stored picture.
 */
#include "platform/widgets/picturebox.h"

#include <QPixmap>

namespace Brelvan {

void PictureBox::setPicture(const QImage &image)
{
    m_picture = image;
    if (image.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Scales only when the box has a size and the image is larger. Example: 800x400 into 200x200
    // gives 200x100.
    if (room.width() > 0 && room.height() > 0
        && (pixmap.width() > room.width() || pixmap.height() > room.height()))
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

void PictureBox::requestCut()
{
    emit cutRequested();
}

void PictureBox::requestPaste(const QImage &image)
{
    emit pasteRequested(image);
}

} // namespace Brelvan
