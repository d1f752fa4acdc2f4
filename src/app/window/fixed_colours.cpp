#include "app/window/fixed_colours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tabulo {

namespace {

const QColor kInk(0, 0, 0);
// A disabled caption greys out on the light grounds, as the desktop
// draws it on its own light grounds.
const QColor kDisabledInk(128, 128, 128);

void fix(QWidget& widget, QPalette::ColorRole groundRole, QPalette::ColorRole inkRole, const QColor& ground)
{
    QPalette palette = widget.palette();
    palette.setColor(groundRole, ground);
    palette.setColor(QPalette::Active, inkRole, kInk);
    palette.setColor(QPalette::Inactive, inkRole, kInk);
    palette.setColor(QPalette::Disabled, inkRole, kDisabledInk);
    widget.setPalette(palette);
}

}  // namespace

void PaintSurface(QWidget& widget, const QColor& ground)
{
    fix(widget, QPalette::Window, QPalette::WindowText, ground);
    widget.setAutoFillBackground(true);
}

void PaintTextBox(QWidget& box, const QColor& ground)
{
    fix(box, QPalette::Base, QPalette::Text, ground);
}

}  // namespace tabulo
