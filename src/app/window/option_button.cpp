#include "app/window/option_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace tabulo {

namespace {

// The indicator is 13 pixels wide at 96 dots per inch and the caption
// starts 3 pixels after it; both grow with the screen's resolution.
constexpr double kIndicatorTwips = 195;
constexpr double kCaptionLeftTwips = 240;

struct WrappedCaption {
    std::vector<QTextLine> lines;
    QSizeF size;
};

// Lays the caption out in lines no wider than the width; the layout must
// outlive the lines.
WrappedCaption wrap(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    WrappedCaption wrapped;
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        wrapped.lines.push_back(line);
    }
    layout.endLayout();
    wrapped.size = QSizeF(widest, height);
    return wrapped;
}

}  // namespace

OptionButton::OptionButton(const QString& caption, const PixelScale& scale, QWidget* parent)
    : QRadioButton(caption, parent),
      m_indicatorWidth(scale.toPixelsX(kIndicatorTwips)),
      m_captionLeft(scale.toPixelsX(kCaptionLeftTwips))
{
    // A button fills its background with the Button role: give it the
    // Window colour the button is given, so the whole box shows it.
    setBackgroundRole(QPalette::Window);
}

QRect OptionButton::captionRect() const
{
    return QRect(m_captionLeft, 0, std::max(0, width() - m_captionLeft), height());
}

QSizeF OptionButton::wrappedCaptionSize(const QFont& font, const QString& caption, qreal width)
{
    QTextLayout layout(caption, font);
    return wrap(layout, width).size;
}

void OptionButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    option.rect = QRect(0, (height() - m_indicatorWidth) / 2, m_indicatorWidth, m_indicatorWidth);
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);

    const QRect area = captionRect();
    QTextLayout layout(text(), font());
    const WrappedCaption wrapped = wrap(layout, area.width());
    const QPointF origin(area.left(), area.top() + (area.height() - wrapped.size.height()) / 2);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, origin);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRectF(origin, wrapped.size).toAlignedRect().adjusted(-1, 0, 1, 0) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool OptionButton::hitButton(const QPoint& pos) const
{
    // The whole box answers a click, the caption's empty corners too.
    return rect().contains(pos);
}

}  // namespace tabulo
