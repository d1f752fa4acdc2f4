#pragma once

#include <QDialog>

#include "worksheet/layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tabulo {

// A small fixed dialog laid out in twips the way it was designed: a size, a background colour and controls at
// fixed places. It works beside the main window without blocking it and is
// gone once closed.
class DesignDialog : public QDialog {
    Q_OBJECT
public:
    DesignDialog(QWidget* parent, const PixelScale& scale, const QString& name, const QString& caption, int width,
                 int height, const QColor& background);

    // Brings the dialog to the front, showing it first if it is hidden.
    void bringToFront();

protected:
    struct Place {
        int left, top, width, height;
    };
    QLabel* addLabel(const QString& name, const QString& caption, Place place);
    QLineEdit* addField(const QString& name, Place place);
    QPushButton* addButton(const QString& name, const QString& caption, Place place);

private:
    void place(QWidget* widget, Place place);

    PixelScale m_scale;
};

}  // namespace tabulo
