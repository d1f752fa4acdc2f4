#pragma once

#include <QRect>
#include <algorithm>

namespace tabulo {

// Where a window whose outer frame is `frame` goes so that it is whole on a
// screen whose free area is `screen`: moved in from every edge it crosses,
// and made smaller only where it is larger than the screen; its top left
// corner stays on the screen in any case, with the title bar and the menus.
inline QRect KeepOnScreen(const QRect& frame, const QRect& screen)
{
    const QSize size = frame.size().boundedTo(screen.size());
    const int x = std::clamp(frame.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(frame.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

}  // namespace tabulo
