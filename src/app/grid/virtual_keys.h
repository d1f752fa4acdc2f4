#pragma once

#include <Qt>

class QKeyEvent;

namespace tabulo {

// The worksheet reports keys as Windows virtual-key codes and modifier bits
// (1 Shift, 2 Ctrl, 4 Alt) on every platform; this is the one table that
// turns Qt's keys into them. A key without a code of its own gives 0.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int VirtualKeyCode(const QKeyEvent& event);
int ModifierBits(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle, 0 for any other button.
int MouseButtonBits(Qt::MouseButton button);

}  // namespace tabulo
