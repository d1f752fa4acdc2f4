/*
 * Converts between the worksheet's UTF-32 strings and Qt's strings, builds control-array names,
 * and shows the program's message boxes with Qt. Three button sets are built from buttons of its
 * own through one helper. The plain Ok and OkCancel boxes use Qt's standard buttons.
 */
#include "app/grid/qt_platform.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/characters.h"

namespace tabulo {

QString toQString(std::u32string_view text)
{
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
    // NUL code points become kUnreadableSubstitute one for one, so the text keeps its length.
    std::replace(typed.begin(), typed.end(), U'\0', kUnreadableSubstitute);
    return typed;
}

Answer QtMessageBox::show(std::u32string_view text, std::u32string_view title, Buttons buttons)
{
    QString body = toQString(text);
    body.replace(QChar('\r'), QChar('\n'));
    // Boxes of our own buttons: each answer is the button that was clicked,
    // the escape button's when the box was closed some other way.
    struct Choice {
        QString caption;
        QMessageBox::ButtonRole role;
        Answer answer;
    };
    // `focused` and `escape` index into `choices`: the default button takes Enter, and the escape
    // button takes Esc.
    const auto ask = [&](std::initializer_list<Choice> choices, std::size_t focused, std::size_t escape) {
        QMessageBox box(QMessageBox::Warning, toQString(title), body, QMessageBox::NoButton, m_parent);
        std::vector<std::pair<QAbstractButton*, Answer>> made;
        for (const Choice& choice : choices)
            made.emplace_back(box.addButton(choice.caption, choice.role), choice.answer);
        // addButton with a caption makes a QPushButton, which the cast relies on.
        box.setDefaultButton(static_cast<QPushButton*>(made[focused].first));
        box.setEscapeButton(made[escape].first);
        box.exec();
        for (const auto& [button, answer] : made)
            if (box.clickedButton() == button)
                return answer;
        return made[escape].second;
    };
    switch (buttons) {
        case Buttons::SaveDiscardCancel:
            // Save is the default and Cancel the escape.
            return ask({{QStringLiteral("保存(&S)"), QMessageBox::AcceptRole, Answer::Save},
                        {QStringLiteral("破棄(&D)"), QMessageBox::DestructiveRole, Answer::Discard},
                        {QStringLiteral("キャンセル"), QMessageBox::RejectRole, Answer::Cancel}},
                       0, 2);
        case Buttons::YesNo:
            return ask({{QStringLiteral("はい(&Y)"), QMessageBox::YesRole, Answer::Yes},
                        {QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, Answer::No}},
                       1, 1);
        case Buttons::RestoreDeleteLater:
            // Restore is the default and Later the escape.
            return ask({{QStringLiteral("復元(&R)"), QMessageBox::AcceptRole, Answer::Restore},
                        {QStringLiteral("削除(&D)"), QMessageBox::DestructiveRole, Answer::Delete},
                        {QStringLiteral("後で(&L)"), QMessageBox::RejectRole, Answer::Later}},
                       0, 2);
        case Buttons::Ok:
        case Buttons::OkCancel:
            break;
    }
    // Ok shows as information and OkCancel as a warning. Any result but Ok, closing the box
    // included, answers Cancel.
    QMessageBox box(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Warning, toQString(title), body,
                    buttons == Buttons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel), m_parent);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace tabulo
