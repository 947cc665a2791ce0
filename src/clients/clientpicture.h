#pragma once

#include <QObject>
#include <QUrl>

class QImage;
class QWidget;

namespace Brelvan {

class AppSettings;
class PictureBox;

inline const QString unsupportedPictureText =
    QStringLiteral("Unsupported image file, or not an image!");
inline const QString onePictureText =
    QStringLiteral("You can drop only one image file at a time!");

namespace Table {
class Dataset;
}

// The client's picture: the Pix box beside the notes, shown with each client when
// auto-display is on and on a click otherwise. An image file dropped on the panel of notes
// and picture, or a picture pasted on the box, is stored in the client's Pix field as PNG
// (lossless); Cut on the box empties the field.
class ClientPicture : public QObject
{
    Q_OBJECT

public:
    // Watches panel, the box and the drop targets inside the panel (the notes memo's
    // viewport, say) for dropped files.
    ClientPicture(Table::Dataset &names, AppSettings &settings, QWidget *panel, PictureBox *box,
                  const QList<QWidget *> &dropTargets, QObject *parent = nullptr);

    // Start-up: auto-display by the Pix setting.
    void readSetting();
    // The box shows the current client's stored picture (a click on the box).
    void showStored();
    // The double click: asks whether pictures show by themselves, and keeps the answer.
    void askAutoDisplay();
    // Files dropped from the desktop: one image file is stored, more only warn.
    void dropFiles(const QList<QUrl> &files);
    // Cut and Paste on the box.
    void cut();
    void paste(const QImage &image);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followRecord();
    void show(const QByteArray &bytes);
    // Stores bytes (empty: no picture) in the current client's Pix, posted, and shows them.
    void store(const QByteArray &bytes);

    Table::Dataset &m_names;
    AppSettings &m_settings;
    QWidget *m_panel;
    PictureBox *m_box;
    QList<QWidget *> m_targets;
    bool m_auto = true;
};

} // namespace Brelvan
