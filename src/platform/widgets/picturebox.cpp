#include "platform/widgets/picturebox.h"

namespace Brelvan {

void PictureBox::requestCut()
{
    emit cutRequested();
}

void PictureBox::requestPaste(const QImage &image)
{
    emit pasteRequested(image);
}

} // namespace Brelvan
