#include "app/window/caption_frame.h"

#include <QPainter>

namespace tabulo {

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

int CaptionFrame::borderTop() const
{
    return fontMetrics().height() / 2;
}

QRect CaptionFrame::captionRect() const
{
    if (title().isEmpty())
        return {};
    // A little in from the left, with a narrow margin of the frame's own
    // colour on either side.
    const QFontMetrics metrics = fontMetrics();
    const int inset = metrics.averageCharWidth();
    const int padding = std::max(1, metrics.averageCharWidth() / 4);
    return QRect(inset, 0, metrics.horizontalAdvance(title()) + 2 * padding, metrics.height());
}

void CaptionFrame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // An etched line: a shadow and a light line inside it.
    const QRect border = rect().adjusted(0, borderTop(), -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, 0, 0));

    if (title().isEmpty())
        return;
    // The caption stands on the frame's own colour, cutting the line.
    const QRect caption = captionRect();
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace tabulo
