#pragma once

#include <QImage>
#include <QLabel>

namespace Brelvan {

// A box that shows a stored picture. Cut and Paste on it are asked of whoever stores the
// picture, so the box never shows a picture that is not the stored one.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The clipboard has the picture already: the owner removes the stored one.
    void requestCut();
    void requestPaste(const QImage &image);

signals:
    void cutRequested();
    void pasteRequested(const QImage &image);
};

} // namespace Brelvan
