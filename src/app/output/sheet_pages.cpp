/*
 * Prints a worksheet area on a paged device. The area's cells are measured in screen pixels and
 * laid out into pages. Each page is then painted with optional title and page-number bands,
 * through the same cell painting that the pictures use.
 */
#include "app/output/sheet_pages.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include "app/grid/qt_platform.h"
#include "app/grid/worksheet_renderer.h"
#include "app/output/sheet_picture.h"

namespace tabulo {

namespace {

// The screen the cells are measured on: 96 dpi, 15 twips a pixel.
constexpr double kScreenDpi = 96;

QFont bandFont()
{
    QFont font(QString::fromLatin1(WorksheetRenderer::kFontFamily));
    font.setPixelSize(12);
    return font;
}

}  // namespace

PageLayout PaintPages(QPagedPaintDevice& device, const Worksheet& ws, const CellRect& area, const PageOptions& options,
                      const QString& title, const WorksheetRenderer& renderer)
{
    const AreaCells cells(ws, area, PixelScale{});
    QPainter painter(&device);
    // A device that cannot be painted on ends the call at once, with an empty list of pages.
    if (!painter.isActive())
        return {1, {}};
    // The painter starts at the paper's printable area, in device pixels.
    const double toDevice = device.logicalDpiX() / kScreenDpi;
    const double pageWidth = device.width() / toDevice;
    const double pageHeight = device.height() / toDevice;
    const int band = options.headerFooter ? kPageBandPixels : 0;
    PageLayout layout =
        LayOutPages(cells.columnWidths(), cells.rowHeights(), pageWidth, pageHeight - 2 * band, options.fit);
    const int pages = static_cast<int>(layout.pages.size());
    for (int i = 0; i < pages; ++i) {
        // The painter starts on the first page; each later page asks the device for a new one.
        if (i > 0)
            device.newPage();
        const OutputPage& page = layout.pages[static_cast<std::size_t>(i)];
        // Saving and restoring around each page keeps the scaling and translation from adding up
        // from one page to the next.
        painter.save();
        painter.scale(toDevice, toDevice);
        if (options.headerFooter) {
            painter.setPen(renderer.colours().text);
            painter.setFont(bandFont());
            const QRectF header(0, 0, pageWidth, band);
            const QRectF footer(0, pageHeight - band, pageWidth, band);
            painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, title);
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, toQString(PageFooterText(i + 1, pages)));
        }
        // The cells start below the header band, at zero when there is none, and then take the
        // layout's scale.
        painter.translate(0, band);
        painter.scale(layout.scale, layout.scale);
        PaintAreaCells(painter, ws, cells, page.columns, page.rows, QPoint(0, 0), Ground::White, renderer);
        painter.restore();
    }
    return layout;
}

}  // namespace tabulo
