#include "app/window/interface_font.h"

namespace tabulo {

QFont InterfaceFont()
{
    // The proportional Gothic; without the family list a window falls back
    // to whichever Japanese face the system offers first, often the
    // monospaced one.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(9);
    return font;
}

}  // namespace tabulo
