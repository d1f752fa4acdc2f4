#pragma once

#include <QDialog>
#include <QPointer>

#include "worksheet/pixel_scale.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tabulo {

// A small fixed dialog laid out in twips the way it was designed: a size, a
// background colour and controls at fixed places. It works beside the main
// window without blocking it, Escape closes it as Cancel would, Enter in a
// single-line field presses its default button if it has one, and it is
// gone once closed.
class DesignDialog : public QDialog {
    Q_OBJECT
public:
    struct Size {
        int width, height;
    };
    struct Place {
        int left, top, width, height;
    };

    // Without a background colour the dialog keeps the style's.
    DesignDialog(QWidget* parent, const PixelScale& scale, const QString& name, const QString& caption, Size size,
                 const QColor& background = {});

    // Brings the dialog to the front, showing it first if it is hidden.
    void bringToFront();

protected:
    QLabel* addLabel(const QString& name, const QString& caption, Place where);
    // `spokenName`: what a screen reader calls the field, the caption of
    // the label that stands for it.
    QLineEdit* addField(const QString& name, Place where, const QString& spokenName);
    QPushButton* addButton(const QString& name, const QString& caption, Place where);
    // The OK of a dialog whose fields are filled in and sent off, as a
    // desktop dialog's OK is its default button: Enter in any single-line
    // field presses it. A focused button still takes Enter itself.
    QPushButton* addDefaultButton(const QString& name, const QString& caption, Place where);
    QCheckBox* addCheck(const QString& name, const QString& caption, Place where);
    // Any other control, named and placed.
    template <class Control>
    Control* addControl(const QString& name, Place where)
    {
        auto* control = new Control(this);
        control->setObjectName(name);
        place(control, where);
        return control;
    }
    // Puts the dialog `left`, `top` twips from `origin`, a point on the
    // screen.
    void moveFrom(QPoint origin, int left, int top);
    const PixelScale& scale() const { return m_scale; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    void place(QWidget* widget, Place where);

    PixelScale m_scale;
};

// The one open instance of a dialog: a command that finds one open brings
// it forward instead of making another. One that has closed and waits to
// be deleted does not count.
template <class Dialog>
class SingleDialog {
public:
    Dialog* open() const { return m_dialog && m_dialog->isVisible() ? m_dialog.data() : nullptr; }

    // The open one, or a new one made by `make` (not yet shown).
    template <class Make>
    Dialog& openOr(Make make)
    {
        if (Dialog* dialog = open())
            return *dialog;
        m_dialog = make();
        return *m_dialog;
    }

private:
    QPointer<Dialog> m_dialog;
};

}  // namespace tabulo
