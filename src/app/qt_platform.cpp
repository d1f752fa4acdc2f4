/*
 * Converts text between Qt strings and the core's UTF-32 strings, and shows the core's message
 * boxes as Qt message boxes. Typed text also has its NUL characters replaced before it reaches the
 * core.
 */
#include "app/qt_platform.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "base/characters.h"

namespace tabulo {

QString toQString(std::u32string_view text)
{
    // The length is passed explicitly, so every character of the view is converted, NULs included.
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::u32string fromQString(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QString IndexedName(const char* name, int index)
{
    // Built by hand: the window makes about a hundred of these names at start.
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

std::u32string fromTypedText(const QString& text)
{
    std::u32string typed = fromQString(text);
    // A NUL typed or pasted into a box becomes kUnreadableSubstitute, so the core never receives a
    // raw NUL.
    std::replace(typed.begin(), typed.end(), U'\0', kUnreadableSubstitute);
    return typed;
}

Answer QtMessageBox::show(std::u32string_view text, std::u32string_view title, Buttons buttons)
{
    QString body = toQString(text);
    // Every carriage return becomes a line feed, so "\r\n" shows as two line breaks.
    body.replace(QChar('\r'), QChar('\n'));
    if (buttons == Buttons::SaveDiscardCancel) {
        QMessageBox box(QMessageBox::Warning, toQString(title), body, QMessageBox::NoButton, m_parent);
        QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QStringLiteral("破棄(&D)"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return Answer::Save;
        if (box.clickedButton() == discard)
            return Answer::Discard;
        // Escape, closing the box or any other way out answers Cancel.
        return Answer::Cancel;
    }
    // Ok alone gets the information icon and one button; any other choice gets the warning icon
    // with Ok and Cancel.
    QMessageBox box(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Warning, toQString(title), body,
                    buttons == Buttons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel), m_parent);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace tabulo
