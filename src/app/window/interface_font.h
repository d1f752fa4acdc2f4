#pragma once

#include <QFont>

namespace tabulo {

// The one face of the interface: menus, captions, boxes and the dialogs.
// Windows and menus are top-level widgets that do not take their parent's
// font, so each of them sets this one. The cells and the in-cell editor
// keep faces of their own.
QFont InterfaceFont();

}  // namespace tabulo
