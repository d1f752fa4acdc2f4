/*
 * Builds the 文字入力 window and wires its controls to the two callbacks. A user click on Check1
 * reports its new state, OK runs onOk when one is set and then closes, and Cancel only closes.
 */
#include "app/dialogs/input_dialog_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

namespace {

const QColor kBackground(0, 255, 255);
// Its first place, on the screen.
constexpr int kScreenLeft = 2985;
constexpr int kScreenTop = 2715;

}  // namespace

InputDialogWindow::InputDialogWindow(const PixelScale& scale, QWidget* parent)
    : DesignDialog(parent, scale, QStringLiteral("formInput"), QStringLiteral("文字入力"), {3165, 885}, kBackground)
{
    moveFrom(QPoint(0, 0), kScreenLeft, kScreenTop);
    m_text = addField(QStringLiteral("Text1"), {120, 120, 1575, 405}, QStringLiteral("文字入力"));
    m_check = addCheck(QStringLiteral("Check1"), QStringLiteral("縦書き"), {1800, 120, 1095, 375});
    QPushButton* ok = addButton(QStringLiteral("Command1(0)"), QStringLiteral("OK"), {240, 600, 975, 270});
    QPushButton* cancel = addButton(QStringLiteral("Command1(1)"), QStringLiteral("ｷｬﾝｾﾙ"), {1680, 600, 975, 270});

    // `clicked` comes only from the user, never from setChecked when the
    // window is filled.
    connect(m_check, &QCheckBox::clicked, this, [this](bool ticked) {
        // Either callback may be left empty: the tick then just changes the box, and OK just
        // closes.
        if (onVerticalWritingClicked)
            onVerticalWritingClicked(ticked);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (onOk)
            onOk();
        // close() comes after onOk, so the handler can still read Text1 and Check1 from the open
        // window.
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Focus starts in Text1 so typing goes straight into it.
    m_text->setFocus();
}

}  // namespace tabulo
