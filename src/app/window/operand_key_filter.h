#pragma once

#include <QObject>

namespace tabulo {

struct ProgramState;

// Hears every key that goes down in the operand box (Combo1), the modifier
// keys themselves included: Ctrl pressed alone is how the user asks for the
// operand to be remembered.
class OperandKeyFilter final : public QObject {
public:
    OperandKeyFilter(ProgramState& state, QObject* parent) : QObject(parent), m_state(state) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramState& m_state;
};

}  // namespace tabulo
