#pragma once

#include <QProxyStyle>

namespace tabulo {

// Draws the menus' separators as a desktop menu does: a line in the middle
// of a strip of their own, so a separator at the top of a menu stands clear
// of the menu's border and the highlight of the item above never covers it.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The one instance the menus share; it lives as long as the application.
    static MenuStyle* instance();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    MenuStyle() = default;
};

}  // namespace tabulo
