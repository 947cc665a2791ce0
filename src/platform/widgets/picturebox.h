#pragma once

#include <QImage>
#include <QLabel>

namespace Brelvan {

// A box that shows a stored picture, made smaller to fit when it is larger than the box.
// Copy takes the picture itself, not what the box shows of it. Cut and Paste on it are asked
// of whoever stores the picture, so the box never shows a picture that is not the stored one.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows image (a null image: none).
    void setPicture(const QImage &image);
    QImage picture() const { return m_picture; }

    // The clipboard has the picture already: the owner removes the stored one.
    void requestCut();
    void requestPaste(const QImage &image);

signals:
    void cutRequested();
    void pasteRequested(const QImage &image);

private:
    QImage m_picture;
};

} // namespace Brelvan
