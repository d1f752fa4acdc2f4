#pragma once

#include <QObject>

namespace tabulo {

struct CalcState;

// Hears every key that goes down in the operand box (Combo1), the modifier
// keys themselves included: Ctrl pressed alone is how the user asks for the
// operand to be remembered.
class OperandKeyFilter final : public QObject {
public:
    OperandKeyFilter(CalcState& calc, QObject* parent) : QObject(parent), m_calc(calc) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CalcState& m_calc;
};

}  // namespace tabulo
