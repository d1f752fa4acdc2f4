/*
 * Builds the worksheet-size window: one row box and one column box under a label that states the
 * range. On OK, the raw texts of both boxes go to ChangeWorksheetSize inside the main window's
 * operate wrapper, and the window then closes. Cancel closes without touching the worksheet.
 */
#include "app/dialogs/size_dialog_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid/qt_platform.h"
#include "app/window/main_window.h"
#include "worksheet/size_change.h"

namespace tabulo {

namespace {

const QColor kBackground(0xFF, 0xFF, 0x00);

}  // namespace

SizeDialogWindow::SizeDialogWindow(MainWindow& window)
    : DesignDialog(&window, window.scale(), QStringLiteral("formWSChange"), QStringLiteral("ﾜｰｸｼｰﾄｻｲｽﾞの変更"),
                   {2895, 1335}, kBackground),
      m_window(window)
{
    QLabel* range = addLabel(QStringLiteral("Label2"), QStringLiteral("指定範囲は10-79です"), {240, 120, 2535, 255});
    // The frame marks the range notice apart from the captions of the two boxes.
    range->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The framed box is barely a line high: from its top the text's leading
    // would push the glyphs onto the lower border, so the line is centred.
    range->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addLabel(QStringLiteral("Label1(0)"), QStringLiteral("行"), {120, 480, 375, 375});
    m_rows = addField(QStringLiteral("Text1(0)"), {480, 480, 855, 405}, QStringLiteral("行"));
    addLabel(QStringLiteral("Label1(1)"), QStringLiteral("列"), {1440, 480, 375, 375});
    m_columns = addField(QStringLiteral("Text1(1)"), {1920, 480, 855, 405}, QStringLiteral("列"));
    QPushButton* okButton = addDefaultButton(QStringLiteral("Command1(0)"), QStringLiteral("OK"), {120, 960, 855, 375});
    QPushButton* cancelButton =
        addButton(QStringLiteral("Command1(1)"), QStringLiteral("ｷｬﾝｾﾙ"), {1320, 960, 855, 375});
    connect(okButton, &QPushButton::clicked, this, &SizeDialogWindow::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

void SizeDialogWindow::ok()
{
    // No parsing or range check happens here: the core receives exactly what the user typed, as
    // UTF-32.
    const std::u32string rows = fromQString(m_rows->text());
    const std::u32string columns = fromQString(m_columns->text());
    // The core step runs inside operate with the main window's state; the texts are copied out
    // first, so the lambda reads no widget.
    m_window.operate([&] { ChangeWorksheetSize(m_window.state(), rows, columns); });
    // The window closes whatever ChangeWorksheetSize did with the input, unlike the table window,
    // which stays open when TableOk refuses.
    close();
}

}  // namespace tabulo
