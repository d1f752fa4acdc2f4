#include "app/dialogs/design_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/window/fixed_colours.h"
#include "app/window/interface_font.h"

namespace tabulo {

DesignDialog::DesignDialog(QWidget* parent, const PixelScale& scale, const QString& name, const QString& caption,
                           Size size, const QColor& background)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_scale(scale)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(false);
    setFont(InterfaceFont());
    if (background.isValid())
        PaintSurface(*this, background);
    // The designed size serves as the inner size: its lowest controls reach
    // its bottom edge, and taking the title bar off would cut them.
    setFixedSize(m_scale.toPixelsX(size.width), m_scale.toPixelsY(size.height));
}

void DesignDialog::bringToFront()
{
    if (isHidden())
        show();
    raise();
    activateWindow();
}

QLabel* DesignDialog::addLabel(const QString& name, const QString& caption, Place where)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    // Labels show their caption from the top left corner of their box.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, where);
    return label;
}

QLineEdit* DesignDialog::addField(const QString& name, Place where, const QString& spokenName)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAccessibleName(spokenName);
    PaintTextBox(*field, Qt::white);
    place(field, where);
    return field;
}

QPushButton* DesignDialog::addButton(const QString& name, const QString& caption, Place where)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // A button that gets the focus does not become the default one: Enter
    // presses the focused button anyway (form_keys), and in a field the
    // dialog's own default, if it has one.
    button->setAutoDefault(false);
    place(button, where);
    return button;
}

QPushButton* DesignDialog::addDefaultButton(const QString& name, const QString& caption, Place where)
{
    QPushButton* button = addButton(name, caption, where);
    button->setDefault(true);
    return button;
}

void DesignDialog::keyPressEvent(QKeyEvent* event)
{
    // A list opens its item on Enter and passes the key on; the key is the
    // default button's only from a single-line field.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QLineEdit*>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QCheckBox* DesignDialog::addCheck(const QString& name, const QString& caption, Place where)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(name);
    place(check, where);
    return check;
}

void DesignDialog::moveFrom(QPoint origin, int left, int top)
{
    move(origin + QPoint(m_scale.toPixelsX(left), m_scale.toPixelsY(top)));
}

void DesignDialog::place(QWidget* widget, Place where)
{
    widget->setGeometry(m_scale.toPixelsX(where.left), m_scale.toPixelsY(where.top), m_scale.toPixelsX(where.width),
                        m_scale.toPixelsY(where.height));
}

}  // namespace tabulo
