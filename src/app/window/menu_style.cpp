/*
 * Gives each menu separator a strip of its own: sizeFromContents sets the strip's height from the
 * font, and drawControl paints a two-pixel etched line in its middle. Every other element and size
 * goes through to the base proxy style unchanged, and instance() hands out the single shared
 * style.
 */
#include "app/window/menu_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

namespace tabulo {

namespace {

bool isSeparator(const QStyleOption* option)
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return item && item->menuItemType == QStyleOptionMenuItem::Separator;
}

}  // namespace

MenuStyle* MenuStyle::instance()
{
    // QPointer turns null if the style is ever deleted, so the next call builds a fresh one
    // instead of returning a dangling pointer.
    static QPointer<MenuStyle> style;
    if (!style) {
        style = new MenuStyle;
        style->setParent(qApp);
    }
    return style;
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    if (type == CT_MenuItem && isSeparator(option)) {
        // Three quarters of a line: 9 pixels with a 12-pixel face.
        const int height = std::max(5, option->fontMetrics.height() * 3 / 4);
        // The base style's width is kept, so only the height changes.
        return QSize(QProxyStyle::sizeFromContents(type, option, size, widget).width(), height);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element != CE_MenuItem || !isSeparator(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // An etched line across the strip's middle, a little in from both sides.
    const QRect strip = option->rect;
    // For a 9-pixel strip at top 0, middle is 0+4-1=3, so the lines fall on rows 3 and 4, inset
    // max(1,3)=3 pixels from each side.
    const int middle = strip.top() + strip.height() / 2 - 1;
    const int inset = std::max(1, strip.height() / 3);
    painter->fillRect(QRect(strip.left() + inset, middle, strip.width() - 2 * inset, 1),
                      option->palette.color(QPalette::Mid));
    painter->fillRect(QRect(strip.left() + inset, middle + 1, strip.width() - 2 * inset, 1),
                      option->palette.color(QPalette::Light));
}

}  // namespace tabulo
