#include "app/qt_platform.h"

#include <QMessageBox>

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

Answer QtMessageBox::show(std::u32string_view text, std::u32string_view title, Buttons buttons)
{
    QString body = toQString(text);
    body.replace(QChar('\r'), QChar('\n'));
    QMessageBox box(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Warning, toQString(title), body,
                    buttons == Buttons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel), m_parent);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace tabulo
