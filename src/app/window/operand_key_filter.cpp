/*
 * Passes the modifier state of each key press in the box to the calculator's OperandKeyDown.
 */
#include "app/window/operand_key_filter.h"

#include <QKeyEvent>
#include <cstdint>

#include "app/grid/virtual_keys.h"
#include "calc/calculator.h"

namespace tabulo {

bool OperandKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        OperandKeyDown(m_calc, static_cast<std::int16_t>(ModifierBits(key->modifiers())));
    }
    // Returns the base result, so the key still reaches the box.
    return QObject::eventFilter(watched, event);
}

}  // namespace tabulo
