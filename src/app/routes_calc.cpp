#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/routes.h"
#include "app/virtual_keys.h"
#include "calc/calculator.h"
#include "calc/sum.h"

namespace tabulo {

namespace {

// Hears every key that goes down in the operand box, the modifier keys
// themselves included: Ctrl pressed alone is how the user asks for the
// operand to be remembered.
class OperandKeyFilter : public QObject {
public:
    OperandKeyFilter(ProgramState& state, QObject* parent) : QObject(parent), m_state(state) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            OperandKeyDown(m_state, static_cast<std::int16_t>(ModifierBits(key->modifiers())));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ProgramState& m_state;
};

}  // namespace

// The calculator (Command6, Command7, mnKeisan, mnAllClear, Combo1) and the sum (Command8, mnSum).
void connectCalcRoutes(MainWindow& w)
{
    auto* combo = w.control<QComboBox>(QStringLiteral("Combo1"));
    auto* result = w.control<QLineEdit>(QStringLiteral("Text2"));
    // The boxes follow the user's typing already; taking their texts once
    // more right before an operation keeps it true whatever way the text
    // got there (a paste, an input method, a list pick).
    const auto takeBoxes = [&w, combo, result] {
        if (combo)
            w.state().OperandText = fromTypedText(combo->currentText());
        if (result)
            w.state().ResultText = fromTypedText(result->text());
    };

    for (int n = 0; n < 5; ++n) {
        w.onClicked(QStringLiteral("Command6(%1)").arg(n), [&w, takeBoxes, n] {
            takeBoxes();
            RunCalcButton(w.state(), n);
        });
        w.onAction(QStringLiteral("mnKeisan(%1)").arg(n), [&w, takeBoxes, n] {
            takeBoxes();
            RunCalcMenu(w.state(), n);
        });
    }
    const auto clear = [&w, takeBoxes] {
        takeBoxes();
        ClearTotal(w.state());
    };
    w.onClicked(QStringLiteral("Command7"), clear);
    w.onAction(QStringLiteral("mnAllClear"), clear);
    const auto sum = [&w, takeBoxes] {
        takeBoxes();
        SumSelection(w.state());
    };
    w.onClicked(QStringLiteral("Command8"), sum);
    w.onAction(QStringLiteral("mnSum"), sum);

    if (combo) {
        auto* filter = new OperandKeyFilter(w.state(), combo);
        combo->installEventFilter(filter);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(filter);
    }
}

}  // namespace tabulo
