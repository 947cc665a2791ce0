#pragma once

#include <QColor>

class QWidget;

namespace Brelvan {

class AppSettings;
class ShapeButton;

// The scheme's four colours as the tool windows dress themselves in them when they open.
struct ToolColours
{
    explicit ToolColours(const AppSettings &settings);

    // Input and output boxes on the grid and notes colour.
    void paintBox(QWidget *box) const;
    // Buttons from Grad2Str to Grad1Str with a white caption.
    void paintButton(ShapeButton *button) const;

    QColor grad1, grad2, grad3, grad4;
};

} // namespace Brelvan
