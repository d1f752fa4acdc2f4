#include <QComboBox>
#include <QLineEdit>

#include "app/grid/qt_platform.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "app/window/operand_key_filter.h"
#include "calc/calculator.h"
#include "calc/sum.h"

namespace tabulo {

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
            w.state().calc.OperandText = fromTypedText(combo->currentText());
        if (result)
            w.state().calc.ResultText = fromTypedText(result->text());
    };

    for (int n = 0; n < 5; ++n) {
        w.onClicked(IndexedName("Command6", n), [&w, takeBoxes, n] {
            takeBoxes();
            RunCalcButton(w.state(), n);
        });
        w.onAction(IndexedName("mnKeisan", n), [&w, takeBoxes, n] {
            takeBoxes();
            RunCalcMenu(w.state(), n);
        });
    }
    const auto clear = [&w, takeBoxes] {
        takeBoxes();
        ClearTotal(w.state().calc);
    };
    w.onClicked(QStringLiteral("Command7"), clear);
    w.onAction(QStringLiteral("mnAllClear"), clear);
    const auto sum = [&w, takeBoxes] {
        takeBoxes();
        SumSelection(w.state().worksheet, w.state().calc);
    };
    w.onClicked(QStringLiteral("Command8"), sum);
    w.onAction(QStringLiteral("mnSum"), sum);

    if (combo) {
        auto* filter = new OperandKeyFilter(w.state().calc, combo);
        combo->installEventFilter(filter);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(filter);
    }
}

}  // namespace tabulo
