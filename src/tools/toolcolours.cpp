/*
 * Reads the four scheme colours from the settings once at construction, then uses them to dress
 * tool windows. Boxes get the third colour as their background, and buttons get a gradient from
 * the second colour to the first.
 */
#include "tools/toolcolours.h"

#include "data/appsettings.h"
#include "platform/widgets/shapebutton.h"

#include <QWidget>

namespace Brelvan {

ToolColours::ToolColours(const AppSettings &settings)
    : grad1(settings.color(QStringLiteral("Grad1Str"))),
      grad2(settings.color(QStringLiteral("Grad2Str"))),
      grad3(settings.color(QStringLiteral("Grad3Str"))),
      grad4(settings.color(QStringLiteral("Grad4Str")))
{
}

void ToolColours::paintBox(QWidget *box) const
{
    // Only the Base role is replaced, so the box keeps its own text and other palette colours.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, grad3);
    box->setPalette(p);
}

void ToolColours::paintButton(ShapeButton *button) const
{
    button->setGradient(grad2, grad1);
    button->setCaptionColor(Qt::white);
}

} // namespace Brelvan
