#pragma once

#include <QRadioButton>
#include <QSizeF>

#include "worksheet/pixel_scale.h"

namespace tabulo {

// An option button drawn the way the band was designed for: the round
// indicator of its usual width at the left, the caption beside it wrapped
// within the button's box (a small square button shows "無し" on two lines
// rather than cutting it), and the whole box in the button's own colour.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, const PixelScale& scale, QWidget* parent);

    // The part of the box beside the indicator that the caption may fill.
    QRect captionRect() const;

    // The size the caption takes when wrapped to this width: at word
    // boundaries where it can, anywhere within a word that is too long.
    static QSizeF wrappedCaptionSize(const QFont& font, const QString& caption, qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int m_indicatorWidth;
    int m_captionLeft;
};

}  // namespace tabulo
