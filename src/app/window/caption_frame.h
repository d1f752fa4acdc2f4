#pragma once

#include <QGroupBox>

namespace tabulo {

// A frame around a group of option buttons whose border runs through the
// middle of its caption, as a desktop group box draws it, rather than
// below the caption's line: the buttons stand at fixed places just under
// the frame's top edge and must not cover the caption or the border.
class CaptionFrame : public QGroupBox {
    Q_OBJECT
public:
    CaptionFrame(const QString& caption, QWidget* parent);

    // How far the border line runs below the frame's top edge.
    int borderTop() const;
    // Where the caption stands, cutting the border; empty without one.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabulo
