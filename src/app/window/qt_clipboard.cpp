/*
 * Converts between UTF-32 strings and QString, always using the Clipboard mode rather than the
 * selection.
 */
#include "app/window/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/grid/qt_platform.h"

namespace tabulo {

std::u32string QtClipboard::text()
{
    return fromQString(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void QtClipboard::setText(const std::u32string& text)
{
    QGuiApplication::clipboard()->setText(toQString(text), QClipboard::Clipboard);
}

void QtClipboard::setTextAndHtml(const std::u32string& text, const std::u32string& html)
{
    // setMimeData takes ownership of this object; one object carries both forms, so a paste target
    // can pick either.
    auto* data = new QMimeData;
    data->setText(toQString(text));
    data->setHtml(toQString(html));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

}  // namespace tabulo
