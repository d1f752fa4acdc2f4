#include "app/input_dialog_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/interface_font.h"

namespace tabulo {

namespace {

// Size and first place on the screen, twips.
constexpr double kWidth = 3165;
constexpr double kHeight = 885;
constexpr double kScreenLeft = 2985;
constexpr double kScreenTop = 2715;

const QColor kDialogColour(0, 255, 255);

void place(QWidget& control, const PixelScale& scale, double left, double top, double width, double height)
{
    control.setGeometry(scale.toPixelsX(left), scale.toPixelsY(top), scale.toPixelsX(width), scale.toPixelsY(height));
}

}  // namespace

InputDialogWindow::InputDialogWindow(const PixelScale& scale, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("formInput"));
    setWindowTitle(QStringLiteral("文字入力"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(InterfaceFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kDialogColour);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(scale.toPixelsX(kWidth), scale.toPixelsY(kHeight));
    move(scale.toPixelsX(kScreenLeft), scale.toPixelsY(kScreenTop));

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    place(*m_text, scale, 120, 120, 1575, 405);

    m_check = new QCheckBox(QStringLiteral("縦書き"), this);
    m_check->setObjectName(QStringLiteral("Check1"));
    place(*m_check, scale, 1800, 120, 1095, 375);

    // Neither button is a default one: Enter in Text1 is ordinary editing,
    // not OK.
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1(0)"));
    m_ok->setAutoDefault(false);
    place(*m_ok, scale, 240, 600, 975, 270);

    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("Command1(1)"));
    m_cancel->setAutoDefault(false);
    place(*m_cancel, scale, 1680, 600, 975, 270);

    // `clicked` comes only from the user, never from setChecked when the
    // window is filled.
    connect(m_check, &QCheckBox::clicked, this, [this](bool ticked) {
        if (onVerticalWritingClicked)
            onVerticalWritingClicked(ticked);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (onOk)
            onOk();
        close();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    m_text->setFocus();
}

// A plain window with the dialog flag: nothing closes it on Escape unless
// it does so itself, as the other dialogs do.
void InputDialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tabulo
