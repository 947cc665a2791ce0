#pragma once

#include <QDialog>

class QLabel;

namespace Brelvan {

class ColorBox;
class GradientPanel;
class MainAccess;
class ShapeButton;

// The colour configuration window: the four colours of the scheme with a live sample.
// Save applies them to the whole program at once and stores them; Quit changes nothing.
class TColourForm : public QDialog
{
    Q_OBJECT

public:
    explicit TColourForm(MainAccess &main, QWidget *parent = nullptr);

    ColorBox *box(int n) const { return m_boxes[n - 1]; }

private:
    void showSample();
    void save();

    MainAccess &m_main;
    GradientPanel *m_head = nullptr;
    QLabel *m_gridNotes = nullptr;
    QLabel *m_alternate = nullptr;
    ColorBox *m_boxes[4] = {};
    ShapeButton *m_save = nullptr;
    ShapeButton *m_quit = nullptr;
};

} // namespace Brelvan
