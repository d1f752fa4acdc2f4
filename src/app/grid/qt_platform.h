#pragma once

#include <QString>
#include <string>

#include "worksheet/platform.h"

class QWidget;

namespace tabulo {

QString toQString(std::u32string_view text);
std::u32string fromQString(const QString& text);
// The text of a box whose text can end up in cells. A paste can carry a NUL
// into a line edit; it becomes "〓", as in an import, so that no cell and no
// saved file ever holds one.
std::u32string fromTypedText(const QString& text);

// A member of a control array by its design name: "Option1(3)".
QString IndexedName(const char* name, int index);

// Message boxes with the Japanese standard buttons; a carriage return in the
// text shows as a line break.
class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent) : m_parent(parent) {}
    Answer show(std::u32string_view text, std::u32string_view title, Buttons buttons) override;

private:
    QWidget* m_parent;
};

}  // namespace tabulo
