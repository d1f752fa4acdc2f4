/*
 * Builds the table window. It has four fields for row count, row height, column count and column
 * width, two labels for the largest height and width the core reports for the typed counts, and OK
 * and Cancel. Each edit of a count asks the core, through the main window's operate wrapper, for
 * the matching maximum. OK passes all four raw texts and the message shower to TableOk. The window
 * closes only when TableOk returns true, so refused input stays in the fields to be corrected.
 */
#include "app/dialogs/table_dialog_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/grid/qt_platform.h"
#include "app/window/main_window.h"
#include "table/table_dialog.h"

namespace tabulo {

namespace {

const QColor kBackground(0xC0, 0xFF, 0xC0);

}  // namespace

TableDialogWindow::TableDialogWindow(MainWindow& window)
    : DesignDialog(&window, window.scale(), QStringLiteral("formTable"), QStringLiteral("表作成"), {3225, 2145},
                   kBackground),
      m_window(window)
{
    addLabel(QStringLiteral("Label6"), QStringLiteral("半角文字を使って下さい"), {120, 120, 2775, 255});
    QLabel* rowsCaption = addLabel(QStringLiteral("Label1"), QStringLiteral("行x高さ"), {120, 480, 855, 495});
    rowsCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rowsCaption->setWordWrap(true);
    // m_fields is indexed 0 rows, 1 height, 2 columns, 3 width; ok() reads them back in the same
    // order into TableFields.
    m_fields[0] = addField(QStringLiteral("Text1(0)"), {1080, 600, 735, 405}, QStringLiteral("行"));
    addLabel(QStringLiteral("Label3(0)"), QStringLiteral("x"), {1920, 720, 255, 255});
    m_fields[1] = addField(QStringLiteral("Text1(1)"), {2160, 600, 735, 405}, QStringLiteral("高さ"));
    addLabel(QStringLiteral("Label5(0)"), QStringLiteral("最大値"), {1800, 360, 735, 255});
    // Label4(1) starts empty and only the row count's handler below ever writes to it.
    QLabel* largestHeight = addLabel(QStringLiteral("Label4(1)"), QString(), {2640, 360, 375, 255});
    QLabel* columnsCaption = addLabel(QStringLiteral("Label2"), QStringLiteral("列x幅"), {120, 1320, 975, 375});
    columnsCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_fields[2] = addField(QStringLiteral("Text1(2)"), {1200, 1320, 735, 405}, QStringLiteral("列"));
    addLabel(QStringLiteral("Label3(1)"), QStringLiteral("x"), {2040, 1440, 255, 255});
    m_fields[3] = addField(QStringLiteral("Text1(3)"), {2280, 1320, 735, 405}, QStringLiteral("幅"));
    addLabel(QStringLiteral("Label5(1)"), QStringLiteral("最大値"), {1800, 1080, 735, 255});
    QLabel* largestWidth = addLabel(QStringLiteral("Label4(3)"), QString(), {2640, 1080, 375, 255});
    QPushButton* okButton =
        addDefaultButton(QStringLiteral("Command1(0)"), QStringLiteral("OK"), {120, 1800, 855, 270});
    QPushButton* cancelButton =
        addButton(QStringLiteral("Command1(1)"), QStringLiteral("ｷｬﾝｾﾙ"), {1080, 1800, 855, 270});

    // The maxima follow the counts; the core leaves a label standing when
    // the count gives no answer.
    connect(m_fields[0], &QLineEdit::textChanged, this, [this, largestHeight](const QString& text) {
        m_window.operate([&] {
            // An empty result leaves the label unchanged, so it can still show the maximum of an
            // earlier count.
            if (const auto shown = TableMaximumHeight(fromQString(text), m_window.state()))
                largestHeight->setText(toQString(*shown));
        });
    });
    // Only Text1(2) drives Label4(3); edits to the height or width fields update neither maximum.
    connect(m_fields[2], &QLineEdit::textChanged, this, [this, largestWidth](const QString& text) {
        m_window.operate([&] {
            if (const auto shown = TableMaximumWidth(fromQString(text), m_window.state()))
                largestWidth->setText(toQString(*shown));
        });
    });
    connect(okButton, &QPushButton::clicked, this, &TableDialogWindow::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

void TableDialogWindow::ok()
{
    const std::u32string rows = fromQString(m_fields[0]->text());
    const std::u32string height = fromQString(m_fields[1]->text());
    const std::u32string columns = fromQString(m_fields[2]->text());
    const std::u32string width = fromQString(m_fields[3]->text());
    // built stays false unless TableOk itself returns true inside operate; the window then stays
    // open.
    bool built = false;
    m_window.operate([&] {
        built = TableOk(m_window.state(), TableFields{rows, height, columns, width}, m_window.messages());
    });
    // On failure the dialog remains as it was, and TableOk has had the messages object to tell the
    // user why.
    if (built)
        close();
}

}  // namespace tabulo
