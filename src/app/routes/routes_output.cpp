#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <memory>
#include <optional>

#include "app/grid/qt_platform.h"
#include "app/grid/worksheet_renderer.h"
#include "app/output/output_dialogs.h"
#include "app/output/sheet_pages.h"
#include "app/output/sheet_picture.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "exchange/sheet_output.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"

namespace tabulo {

namespace {

// The printer and the paper chosen last in the print dialog, which PDF
// files take too; the options the user chose are the state's (and so
// remembered from run to run).
struct OutputChoices {
    std::unique_ptr<QPrinter> printer;
    WorksheetRenderer renderer;

    QPrinter& thePrinter()
    {
        if (!printer) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setPageSize(QPageSize(QPageSize::A4));
            // A printer's own margins can be a few points: 15 mm keeps the
            // cells clear of what many printers cannot reach.
            printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        }
        return *printer;
    }
};

PageOptions pageOptions(const OutputOptions& o)
{
    return {o.fitWidth ? PageFit::FitWidth : PageFit::Actual, o.headerFooter};
}

ImageOptions imageOptions(const OutputOptions& o)
{
    return {o.imageFactor, o.transparent ? Ground::Transparent : Ground::White};
}

std::optional<CellRect> areaOrSay(MainWindow& w)
{
    std::optional<CellRect> area = OutputArea(w.state().worksheet);
    if (!area)
        w.messages().show(msg::kNothingToOutput, msg::kTitleError, Buttons::Ok);
    return area;
}

QString documentTitle(MainWindow& w)
{
    return toQString(PageHeaderText(w.state().file.document.fileName));
}

// The document's name with the output's suffix, beside the document (in
// the current directory for a sheet of no file).
QString suggestedPath(MainWindow& w, const QString& suffix)
{
    const DocumentState& document = w.state().file.document;
    const QString directory = document.directory.empty()
                                  ? QDir::currentPath()
                                  : QFile::decodeName(QByteArray::fromStdString(document.directory));
    return QDir(directory).filePath(QFileInfo(documentTitle(w)).completeBaseName() + QLatin1Char('.') + suffix);
}

// Opened window-modal, and in front with the keyboard's focus also where no
// window manager gives it (a bare X server).
void openInFront(QDialog& dialog)
{
    dialog.open();
    dialog.raise();
    dialog.activateWindow();
}

// Qt's save dialog: file types are its filters, it asks before it
// replaces a file and it adds the chosen type's suffix.
void chooseFile(MainWindow& w, const QString& caption, const QStringList& filters, const QString& path,
                const std::function<void(const QString& file, int filter)>& chosen)
{
    auto* dialog = new QFileDialog(&w, caption, path);
    dialog->setObjectName(QStringLiteral("outputFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QFileInfo(path).suffix());
    dialog->selectFile(QFileInfo(path).fileName());
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, filters](const QString& filter) {
        // The suffix follows the type: *.svg after choosing SVG.
        const QString pattern = filter.section(QLatin1String("(*."), 1).section(QLatin1Char(')'), 0, 0);
        dialog->setDefaultSuffix(pattern);
    });
    QObject::connect(dialog, &QFileDialog::fileSelected, &w, [dialog, filters, chosen](const QString& file) {
        chosen(file, std::max(0, static_cast<int>(filters.indexOf(dialog->selectedNameFilter()))));
    });
    openInFront(*dialog);
}

// Written whole or not at all: a failed write leaves the old file.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void sayFileError(MainWindow& w)
{
    w.messages().show(msg::kFileError, msg::kTitleError, Buttons::Ok);
}

void askPageOptions(MainWindow& w, const std::function<void()>& then)
{
    auto* dialog = new PageOptionsDialog(&w, pageOptions(w.state().output));
    QObject::connect(dialog, &QDialog::accepted, &w, [&w, dialog, then] {
        const PageOptions chosen = dialog->options();
        w.state().output.fitWidth = chosen.fit == PageFit::FitWidth;
        w.state().output.headerFooter = chosen.headerFooter;
        then();
    });
    openInFront(*dialog);
}

void askImageOptions(MainWindow& w, const std::function<void()>& then)
{
    auto* dialog = new ImageOptionsDialog(&w, imageOptions(w.state().output));
    QObject::connect(dialog, &QDialog::accepted, &w, [&w, dialog, then] {
        const ImageOptions chosen = dialog->options();
        w.state().output.imageFactor = chosen.factor;
        w.state().output.transparent = chosen.ground == Ground::Transparent;
        then();
    });
    openInFront(*dialog);
}

void print(MainWindow& w, const std::shared_ptr<OutputChoices>& choices, const CellRect& area)
{
    auto* dialog = new QPrintDialog(&choices->thePrinter(), &w);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &w, [&w, choices, area] {
        PaintPages(choices->thePrinter(), w.state().worksheet, area, pageOptions(w.state().output), documentTitle(w),
                   choices->renderer);
    });
    openInFront(*dialog);
}

void preview(MainWindow& w, const std::shared_ptr<OutputChoices>& choices, const CellRect& area)
{
    auto* dialog = new QPrintPreviewDialog(&choices->thePrinter(), &w);
    dialog->setObjectName(QStringLiteral("printPreviewDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"));
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, &w, [&w, choices, area](QPrinter* printer) {
        PaintPages(*printer, w.state().worksheet, area, pageOptions(w.state().output), documentTitle(w),
                   choices->renderer);
    });
    openInFront(*dialog);
}

void savePdf(MainWindow& w, const std::shared_ptr<OutputChoices>& choices, const CellRect& area)
{
    chooseFile(w, QStringLiteral("PDFとして保存"), {QStringLiteral("PDF (*.pdf)")}, suggestedPath(w, "pdf"),
               [&w, choices, area](const QString& path, int) {
                   QSaveFile file(path);
                   if (!file.open(QIODevice::WriteOnly)) {
                       sayFileError(w);
                       return;
                   }
                   bool painted = false;
                   {
                       QPdfWriter pdf(&file);
                       pdf.setPageLayout(choices->thePrinter().pageLayout());
                       pdf.setTitle(documentTitle(w));
                       pdf.setCreator(QStringLiteral("Tabulo"));
                       painted = !PaintPages(pdf, w.state().worksheet, area, pageOptions(w.state().output),
                                             documentTitle(w), choices->renderer)
                                      .pages.empty();
                   }
                   // A PDF that could not be written whole leaves the old file.
                   if (!painted)
                       file.cancelWriting();
                   if (!file.commit())
                       sayFileError(w);
               });
}

QImage areaImage(MainWindow& w, const OutputChoices& choices, const CellRect& area)
{
    const Worksheet& ws = w.state().worksheet;
    return AreaImage(ws, AreaCells(ws, area, w.scale()), imageOptions(w.state().output).factor,
                     imageOptions(w.state().output).ground, choices.renderer);
}

void saveImage(MainWindow& w, const std::shared_ptr<OutputChoices>& choices, const CellRect& area)
{
    chooseFile(w, QStringLiteral("画像として保存"),
               {QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 画像 (*.svg)")}, suggestedPath(w, "png"),
               [&w, choices, area](const QString& path, int filter) {
                   // A name typed with its suffix says the type; the chosen
                   // filter says it for a name without one.
                   const QString suffix = QFileInfo(path).suffix().toLower();
                   const bool svg = suffix == QLatin1String("svg") || (suffix != QLatin1String("png") && filter == 1);
                   const Worksheet& ws = w.state().worksheet;
                   QByteArray bytes;
                   if (svg) {
                       const std::string document = AreaSvg(ws, AreaCells(ws, area, w.scale()),
                                                            imageOptions(w.state().output).ground, choices->renderer);
                       bytes = QByteArray(document.data(), static_cast<qsizetype>(document.size()));
                   } else {
                       bytes = PngBytes(areaImage(w, *choices, area));
                   }
                   if (bytes.isEmpty() || !writeWhole(path, bytes))
                       sayFileError(w);
               });
}

// Chat programs take a picture pasted as PNG; the image itself goes along
// for those that ask for another format.
void copyImage(MainWindow& w, const std::shared_ptr<OutputChoices>& choices, const CellRect& area)
{
    const QImage image = areaImage(w, *choices, area);
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), PngBytes(image));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace

// 印刷, 印刷ﾌﾟﾚﾋﾞｭｰ, PDFとして保存, 画像として保存, 画像としてｺﾋﾟｰ: the used
// cells or the selection, painted as the grid paints them.
void connectOutputRoutes(MainWindow& w)
{
    auto choices = std::make_shared<OutputChoices>();
    using Step = void (*)(MainWindow&, const std::shared_ptr<OutputChoices>&, const CellRect&);
    const auto withPageOptions = [&w, choices](Step step) {
        return [&w, choices, step] {
            if (const auto area = areaOrSay(w))
                askPageOptions(w, [&w, choices, step, area] { step(w, choices, *area); });
        };
    };
    const auto withImageOptions = [&w, choices](Step step) {
        return [&w, choices, step] {
            if (const auto area = areaOrSay(w))
                askImageOptions(w, [&w, choices, step, area] { step(w, choices, *area); });
        };
    };
    w.onAction(QStringLiteral("mnPrint"), withPageOptions(print));
    w.onAction(QStringLiteral("mnPrintPreview"), withPageOptions(preview));
    w.onAction(QStringLiteral("mnSavePdf"), withPageOptions(savePdf));
    w.onAction(QStringLiteral("mnSaveImage"), withImageOptions(saveImage));
    w.onAction(QStringLiteral("mnCopyImage"), withImageOptions(copyImage));
}

}  // namespace tabulo
