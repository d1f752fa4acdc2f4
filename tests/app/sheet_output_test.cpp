#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <vector>

#include "app/grid/box_drawing.h"
#include "app/grid/grid_metrics.h"
#include "app/grid/qt_platform.h"
#include "app/grid/worksheet_renderer.h"
#include "app/output/sheet_pages.h"
#include "app/output/sheet_picture.h"
#include "exchange/sheet_output.h"
#include "support/fakes.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/size_change.h"
#include "worksheet/startup.h"

using tabulo::AreaCells;
using tabulo::CellRect;
using tabulo::Ground;
using tabulo::OutputArea;
using tabulo::PageFit;
using tabulo::PageOptions;
using tabulo::PixelScale;
using tabulo::WorksheetRenderer;

namespace {

// A small estimate as users draw them: a ruled frame with a heading, a
// half-width number, a double line and a diagonal, so that every kind of
// piece and both widths of text meet the output.
const std::vector<std::u32string> kEstimate{
    U"┌─┬──┐", U"│品│金額│", U"├─┼──┤", U"│Ａ│ 1,200│", U"╞═╪══╡", U"│計│╳＼│", U"└─┴──┘",
};

struct Sheet {
    tabulo::ProgramState state;
    WorksheetRenderer renderer;

    explicit Sheet(int rows = 30, int columns = 20)
    {
        tabulo::testing::FakeDirectory dir("/");
        tabulo::testing::FakeMessageBox messages;
        tabulo::StartUp(state, "", dir, messages);
        tabulo::SetWorksheetSize(state, rows, columns);
    }
    tabulo::Worksheet& ws() { return state.worksheet; }

    // Each character a cell, "1,200" a cell of its own; a blank leaves the
    // cell empty.
    void draw(int row, int column, const std::vector<std::u32string>& lines)
    {
        for (std::size_t r = 0; r < lines.size(); ++r) {
            int c = column;
            const std::u32string& line = lines[r];
            for (std::size_t i = 0; i < line.size(); ++i, ++c) {
                if (line.compare(i, 5, U"1,200") == 0) {
                    ws().setText(row + int(r), c, std::u32string(U"1,200"));
                    i += 4;
                    continue;
                }
                if (line[i] != U' ')
                    ws().setText(row + int(r), c, std::u32string(1, line[i]));
            }
        }
    }

    // The screen's painting of the cells from `area`'s top-left cell on,
    // the selection and the current cell moved away to an empty cell at
    // the sheet's far end so that neither marks them.
    QImage screen(const CellRect& area)
    {
        const CellRect selection = ws().selection();
        const int row = ws().rowCount() - 1;
        const int column = ws().columnCount() - 1;
        ws().setSelection({row, row, column, column});
        ws().setCurrent(row, column);
        ws().setTopRow(area.firstRow);
        ws().setLeftColumn(area.firstColumn);
        const QSize size(1600, 1200);
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        const tabulo::GridMetrics metrics(ws(), PixelScale{}, size);
        renderer.paint(painter, ws(), metrics, QRect(QPoint(0, 0), size), false);
        ws().setSelection(selection);
        const AreaCells cells(ws(), area, PixelScale{});
        return image.copy(
            QRect(metrics.cellRect(area.firstRow, area.firstColumn).topLeft(), QSize(cells.width(), cells.height())));
    }
};

// The cells' places in a picture of the area, for a comparison cell by cell.
QRect cellIn(const AreaCells& cells, int row, int column)
{
    const auto r = std::size_t(row - cells.area.firstRow);
    const auto c = std::size_t(column - cells.area.firstColumn);
    return {cells.x[c], cells.y[r], cells.x[c + 1] - cells.x[c], cells.y[r + 1] - cells.y[r]};
}

// Pixels of `actual` inside `rect` (of `expected`, placed at `offset` in
// `actual`) that differ by more than a third of the grey scale from every
// pixel of the other picture within one pixel of their place, both ways:
// text is smoothed differently by each rasteriser and may sit a pixel
// aside; a missing or misplaced line or glyph is not.
int differingPixels(const QImage& expected, const QImage& actual, QPoint offset, const QRect& rect)
{
    const auto grey = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); };
    const auto near = [&](const QImage& a, QPoint at, const QImage& b, QPoint bAt) {
        const int value = grey(a, at.x(), at.y());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = bAt + QPoint(dx, dy);
                if (b.rect().contains(q) && std::abs(grey(b, q.x(), q.y()) - value) <= 85)
                    return true;
            }
        return false;
    };
    int differing = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QPoint p(x, y);
            if (!near(expected, p, actual, p + offset) || !near(actual, p + offset, expected, p))
                ++differing;
        }
    return differing;
}

// Every box-drawing cell to the pixel (within the one-pixel slack of
// differingPixels), every text cell all but a few smoothed pixels.
void compareCells(const Sheet& sheet, const AreaCells& cells, const QImage& expected, const QImage& actual,
                  QPoint offset)
{
    for (int r = cells.area.firstRow; r <= cells.area.lastRow; ++r)
        for (int c = cells.area.firstColumn; c <= cells.area.lastColumn; ++c) {
            const QRect rect = cellIn(cells, r, c);
            const std::u32string& text = sheet.state.worksheet.text(r, c);
            const bool piece = text.size() == 1 && tabulo::BoxGlyphFor(text.front());
            const int allowed = piece || text.empty() ? 0 : rect.width() * rect.height() / 20;
            const int differing = differingPixels(expected, actual, offset, rect);
            QVERIFY2(differing <= allowed, qPrintable(QStringLiteral("cell %1,%2 \"%3\": %4 pixels differ")
                                                          .arg(r)
                                                          .arg(c)
                                                          .arg(tabulo::toQString(text))
                                                          .arg(differing)));
        }
}

// The area's picture at 1x on white against the grid's painting of it.
void comparePictureWithScreen(Sheet& sheet, const CellRect& area)
{
    const AreaCells cells(sheet.ws(), area, PixelScale{});
    const QImage picture = tabulo::AreaImage(sheet.ws(), cells, 1, Ground::White, sheet.renderer);
    const QImage screen = sheet.screen(area);
    QCOMPARE(picture.size(), screen.size());
    compareCells(sheet, cells, screen, picture.convertToFormat(QImage::Format_RGB32), QPoint(0, 0));
}

QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs a poppler tool; its standard output.
QByteArray run(const char* name, const QStringList& arguments)
{
    const QString program = tool(name);
    if (program.isEmpty())
        qFatal("%s (poppler-utils) is needed for this test and was not found", name);
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", name, process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// One page of a PDF as pixels, 96 to the inch: a pixel of the screen's
// cells is a pixel here, at 100 %. Vectors are not smoothed, as the grid
// paints its lines.
QImage rasterise(const QString& pdf, int page, const QString& directory)
{
    const QString prefix = directory + QStringLiteral("/page%1").arg(page);
    run("pdftoppm", {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                     QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                     QStringLiteral("-l"), QString::number(page), pdf, prefix});
    QImage image(prefix + QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

int pageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}));
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pageText(const QString& pdf, int page)
{
    return QString::fromUtf8(
        run("pdftotext", {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                          QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

// Activation arrives later from the platform; qWaitForWindowActive counts
// a dialog active while its parent still has the focus.
bool becomesActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Half an inch all round: the cells start 48 pixels in at 96 dpi.
const QPageLayout kA4HalfInch(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                              QPageLayout::Point);
constexpr QPoint kMargin(48, 48);

}  // namespace

class SheetOutputTest : public QObject {
    Q_OBJECT

private slots:
    void aPictureAt1xIsTheScreensPainting()
    {
        for (const bool lines : {true, false}) {
            Sheet sheet;
            sheet.draw(3, 4, kEstimate);
            sheet.ws().setGridLines(lines);
            const CellRect area = *OutputArea(sheet.ws());
            QCOMPARE(area, (CellRect{3, 9, 4, 9}));
            comparePictureWithScreen(sheet, area);
        }
    }

    // 2x and 3x are the same picture larger: every pixel of the 1x one is a
    // square of them, the lines included, and the text is drawn anew.
    void largerPicturesScaleEveryLine()
    {
        Sheet sheet;
        sheet.draw(1, 1, kEstimate);
        const AreaCells cells(sheet.ws(), *OutputArea(sheet.ws()), PixelScale{});
        const QImage one = tabulo::AreaImage(sheet.ws(), cells, 1, Ground::White, sheet.renderer);
        for (const int factor : {2, 3}) {
            const QImage large = tabulo::AreaImage(sheet.ws(), cells, factor, Ground::White, sheet.renderer);
            QCOMPARE(large.size(), one.size() * factor);
            // The frame's top-left corner cell: a piece, pixel for pixel.
            const QRect corner = cellIn(cells, 1, 1);
            for (int y = corner.top(); y <= corner.bottom(); ++y)
                for (int x = corner.left(); x <= corner.right(); ++x)
                    for (int d = 0; d < factor * factor; ++d)
                        QCOMPARE(large.pixel(x * factor + d % factor, y * factor + d / factor), one.pixel(x, y));
        }
    }

    void aTransparentGroundKeepsOnlyLinesAndText()
    {
        Sheet sheet;
        sheet.draw(1, 1, kEstimate);
        sheet.ws().setGridLines(false);
        const AreaCells cells(sheet.ws(), *OutputArea(sheet.ws()), PixelScale{});
        const QImage picture = tabulo::AreaImage(sheet.ws(), cells, 1, Ground::Transparent, sheet.renderer);
        QVERIFY(picture.hasAlphaChannel());
        const QRect inside = cellIn(cells, 4, 4);  // the blank before 1,200
        QCOMPARE(qAlpha(picture.pixel(inside.center())), 0);
        const QRect bar = cellIn(cells, 2, 1);  // │
        QCOMPARE(picture.pixel(bar.center()), qRgb(0, 0, 0));
    }

    // The file holds the very pixels painted, whichever form it is written
    // in: grey levels for a sheet on white, colour or alpha otherwise.
    void aPngFileHoldsThePaintedPixels()
    {
        Sheet sheet;
        sheet.draw(1, 1, kEstimate);
        sheet.ws().setGridLines(true);
        const AreaCells cells(sheet.ws(), *OutputArea(sheet.ws()), PixelScale{});
        QImage coloured = tabulo::AreaImage(sheet.ws(), cells, 1, Ground::White, sheet.renderer);
        coloured.setPixel(3, 2, qRgb(200, 30, 30));
        const QImage pictures[] = {
            tabulo::AreaImage(sheet.ws(), cells, 1, Ground::White, sheet.renderer),
            tabulo::AreaImage(sheet.ws(), cells, 2, Ground::Transparent, sheet.renderer),
            coloured,
        };
        for (const QImage& painted : pictures) {
            const QImage read = QImage::fromData(tabulo::PngBytes(painted), "png");
            QCOMPARE(read.size(), painted.size());
            QCOMPARE(read.hasAlphaChannel(), painted.hasAlphaChannel());
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    QCOMPARE(read.pixel(x, y), painted.pixel(x, y));
        }
    }

    void theSelectionAloneWhenItHoldsMoreThanOneCell()
    {
        Sheet sheet;
        sheet.draw(1, 1, kEstimate);
        sheet.ws().setSelection({3, 4, 1, 3});  // ├──, │Ａ│
        const CellRect area = *OutputArea(sheet.ws());
        QCOMPARE(area, (CellRect{3, 4, 1, 3}));
        comparePictureWithScreen(sheet, area);
    }

    // The same page layout code through a PDF writer: rasterised by
    // poppler, the page shows the screen's cells at 100 %, and the text is
    // text in an embedded font.
    void aPdfPageIsTheScreensPaintingWithSelectableText()
    {
        QTemporaryDir dir;
        Sheet sheet;
        sheet.draw(3, 4, kEstimate);
        const CellRect area = *OutputArea(sheet.ws());
        const QString pdf = dir.filePath(QStringLiteral("estimate.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(kA4HalfInch);
            const tabulo::PageLayout layout = tabulo::PaintPages(writer, sheet.ws(), area, {PageFit::Actual, false},
                                                                 QStringLiteral("見積.txt"), sheet.renderer);
            QCOMPARE(layout.pages.size(), std::size_t(1));
        }
        const AreaCells cells(sheet.ws(), area, PixelScale{});
        const QImage page = rasterise(pdf, 1, dir.path());
        compareCells(sheet, cells, sheet.screen(area), page, kMargin);

        const QString text = pageText(pdf, 1);
        for (const char* word : {"品", "金", "額", "1,200", "Ａ", "計"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        const QString fonts = QString::fromUtf8(run("pdffonts", {pdf}));
        QVERIFY2(fonts.contains(QLatin1String("IPAGothic")), qPrintable(fonts));
        for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
            if (!line.isEmpty())
                QVERIFY2(line.contains(QLatin1String(" yes ")), qPrintable(line));  // emb
    }

    // A ledger of numbered rows, longer than a page: pages break between
    // rows, and each page starts where the last one ended.
    void aLongSheetBreaksBetweenRows()
    {
        QTemporaryDir dir;
        Sheet sheet(200, 10);
        for (int r = 1; r < 200; ++r)
            sheet.ws().setText(r, 2, tabulo::fromQString(QStringLiteral("R%1").arg(r)));
        const CellRect area = *OutputArea(sheet.ws());
        const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
        tabulo::PageLayout layout;
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(kA4HalfInch);
            layout = tabulo::PaintPages(writer, sheet.ws(), area, {PageFit::Actual, true}, QStringLiteral("台帳.txt"),
                                        sheet.renderer);
        }
        QVERIFY(layout.pages.size() > 1);
        QCOMPARE(pageCount(pdf), int(layout.pages.size()));
        int next = 1;
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            const tabulo::OutputPage& page = layout.pages[i];
            QCOMPARE(page.rows.first + 1, next);
            const QString text = pageText(pdf, int(i) + 1);
            const int last = next + page.rows.count - 1;
            QVERIFY2(text.contains(QStringLiteral("R%1\n").arg(next)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("R%1\n").arg(last)), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("R%1\n").arg(last + 1)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("台帳.txt")));
            QVERIFY(text.contains(QStringLiteral("%1 / %2").arg(i + 1).arg(layout.pages.size())));
            next = last + 1;
        }
        QCOMPARE(next, 200);
        // Rasterised, the last row of the first page stands whole above the
        // footer: no row is cut at the page's end.
        const QImage first = rasterise(pdf, 1, dir.path());
        const AreaCells cells(sheet.ws(), area, PixelScale{});
        const int rowsOnPage = layout.pages[0].rows.count;
        const int bottom = kMargin.y() + tabulo::kPageBandPixels + cells.y[std::size_t(rowsOnPage)];
        QVERIFY(bottom <= first.height() - kMargin.y() - tabulo::kPageBandPixels);
    }

    // Print goes through QPrinter: to a PDF file it needs no printer, and
    // it gives the pages PDF export gives.
    void printingThroughQPrinterGivesThePages()
    {
        QTemporaryDir dir;
        Sheet sheet(120, 90);
        sheet.draw(1, 1, kEstimate);
        for (int r = 1; r < 120; ++r)
            sheet.ws().setText(r, 89, std::u32string(U"端"));
        const CellRect area = *OutputArea(sheet.ws());
        QCOMPARE(area, (CellRect{1, 119, 1, 89}));
        for (const PageFit fit : {PageFit::FitWidth, PageFit::Actual}) {
            const QString pdf =
                dir.filePath(fit == PageFit::Actual ? QStringLiteral("actual.pdf") : QStringLiteral("fit.pdf"));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageLayout(kA4HalfInch);
            const tabulo::PageLayout layout =
                tabulo::PaintPages(printer, sheet.ws(), area, {fit, false}, QString(), sheet.renderer);
            QVERIFY(printer.isValid());
            QCOMPARE(pageCount(pdf), int(layout.pages.size()));
            if (fit == PageFit::FitWidth) {
                // Fitting the width puts every column on each page.
                QVERIFY(layout.scale < 1);
                for (const tabulo::OutputPage& page : layout.pages)
                    QCOMPARE(page.columns.count, 89);
                QVERIFY(pageText(pdf, 1).contains(QStringLiteral("端")));
            } else {
                QCOMPARE(layout.scale, 1.0);
                QVERIFY(layout.pages.front().columns.count < 89);
                QVERIFY(!pageText(pdf, 1).contains(QStringLiteral("端")));
            }
        }
    }

    void theSvgIsWellFormedAndHoldsTheCellsTexts()
    {
        Sheet sheet;
        sheet.draw(2, 2, kEstimate);
        sheet.ws().setText(9, 3, std::u32string(U"<R&D> \"x\""));
        const CellRect area = *OutputArea(sheet.ws());
        const AreaCells cells(sheet.ws(), area, PixelScale{});
        const std::string svg = tabulo::AreaSvg(sheet.ws(), cells, Ground::Transparent, sheet.renderer);

        QXmlStreamReader reader(QByteArray::fromStdString(svg));
        QStringList texts;
        int rects = 0;
        int paths = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("text"))
                texts << reader.readElementText();
            rects += reader.name() == QLatin1String("rect");
            paths += reader.name() == QLatin1String("path");
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // Every cell that is not a piece, in reading order, as it stands.
        QStringList expected;
        for (int r = area.firstRow; r <= area.lastRow; ++r)
            for (int c = area.firstColumn; c <= area.lastColumn; ++c) {
                const std::u32string& text = sheet.ws().text(r, c);
                if (!text.empty() && !(text.size() == 1 && tabulo::BoxGlyphFor(text.front())))
                    expected << tabulo::toQString(text);
            }
        QCOMPARE(texts, expected);
        QVERIFY(texts.contains(QStringLiteral("<R&D> \"x\"")));
        QVERIFY(rects > 0);
        QCOMPARE(paths, 3);  // ╳ is two diagonals, ＼ one
    }

    // 画像として保存 from the menu, by keyboard: Enter takes the picture's
    // options, the name typed into Qt's save dialog and Enter write the
    // used cells; the suffix typed says the type, PNG when there is none.
    void saveImageFromTheMenu_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("png") << QStringLiteral("estimate.png") << QStringLiteral("estimate.png");
        QTest::newRow("svg") << QStringLiteral("estimate.svg") << QStringLiteral("estimate.svg");
        QTest::newRow("no suffix") << QStringLiteral("estimate") << QStringLiteral("estimate.png");
    }

    void saveImageFromTheMenu()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        tabulo::testing::WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& ws = f.window.state().worksheet;
        for (std::size_t r = 0; r < kEstimate.size(); ++r)
            for (std::size_t c = 0; c < kEstimate[r].size(); ++c)
                if (kEstimate[r][c] != U' ')
                    ws.setText(int(r) + 2, int(c) + 2, std::u32string(1, kEstimate[r][c]));
        f.window.action(QStringLiteral("mnSaveImage"))->trigger();

        QDialog* options = nullptr;
        QTRY_VERIFY((options = qobject_cast<QDialog*>(QApplication::activeModalWidget())));
        QCOMPARE(options->objectName(), QStringLiteral("formImageOptions"));
        QVERIFY(becomesActive(options));
        // &2× and at once Enter, as fast as a script types them.
        QTest::keyClick(options, Qt::Key_2, Qt::AltModifier);
        QVERIFY(options->findChild<QRadioButton*>(QStringLiteral("optFactor(2)"))->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
        QVERIFY(becomesActive(chooser));
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->selectAll();
        QTest::keyClicks(name, dir.filePath(typed));
        QTest::keyClick(name, Qt::Key_Return);

        const QString path = dir.filePath(written);
        QTRY_VERIFY(QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const AreaCells cells(ws, *OutputArea(ws), f.window.scale());
        if (written.endsWith(QLatin1String(".svg"))) {
            QVERIFY(bytes.startsWith("<?xml"));
            QVERIFY(bytes.contains(QStringLiteral("<text").toUtf8()));
            QVERIFY(bytes.contains(QStringLiteral("計").toUtf8()));
        } else {
            QCOMPARE(QImage::fromData(bytes, "png").size(), QSize(cells.width(), cells.height()) * 2);
        }
        QCOMPARE(f.window.state().output.imageFactor, 2);  // offered next time, and remembered
    }

    // PDFとして保存 from the menu, by keyboard, with the file name and page
    // number turned on by their access key and Enter at once after it.
    void savePdfFromTheMenu()
    {
        QTemporaryDir dir;
        tabulo::testing::WindowFixture f;
        QVERIFY(f.showActive());
        f.window.state().worksheet.setText(2, 2, std::u32string(U"見積"));
        f.window.state().worksheet.setText(3, 3, std::u32string(U"┘"));
        f.window.action(QStringLiteral("mnSavePdf"))->trigger();

        QDialog* options = nullptr;
        QTRY_VERIFY((options = qobject_cast<QDialog*>(QApplication::activeModalWidget())));
        QCOMPARE(options->objectName(), QStringLiteral("formPageOptions"));
        QVERIFY(becomesActive(options));
        QTest::keyClick(options, Qt::Key_H, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
        QVERIFY(becomesActive(chooser));
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The suffix comes from the file type.
        const QString path = dir.filePath(QStringLiteral("estimate"));
        name->selectAll();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);

        const QString pdf = path + QStringLiteral(".pdf");
        QTRY_VERIFY(QFileInfo::exists(pdf));
        QCOMPARE(pageCount(pdf), 1);
        const QString text = pageText(pdf, 1);
        for (const char* word : {"見積", "無題", "1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), qPrintable(text));
        QVERIFY(f.window.state().output.headerFooter);
    }

    // 画像としてｺﾋﾟｰ offers image/png for pasting into chat.
    void copyImagePutsAPngOnTheClipboard()
    {
        tabulo::testing::WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& ws = f.window.state().worksheet;
        ws.setText(1, 1, std::u32string(U"┌"));
        ws.setText(2, 3, std::u32string(U"┘"));
        f.window.action(QStringLiteral("mnCopyImage"))->trigger();
        QDialog* options = nullptr;
        QTRY_VERIFY((options = qobject_cast<QDialog*>(QApplication::activeModalWidget())));
        QVERIFY(becomesActive(options));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        const QClipboard* clipboard = QApplication::clipboard();
        QTRY_VERIFY(clipboard->mimeData() && clipboard->mimeData()->hasFormat(QStringLiteral("image/png")));
        const QImage pasted = QImage::fromData(clipboard->mimeData()->data(QStringLiteral("image/png")), "png");
        const AreaCells cells(ws, CellRect{1, 2, 1, 3}, f.window.scale());
        QCOMPARE(pasted.size(), QSize(cells.width(), cells.height()));
    }

    // On an empty sheet with one cell selected there is nothing to show.
    void anEmptySheetSaysSo()
    {
        tabulo::testing::WindowFixture f;
        f.window.action(QStringLiteral("mnPrint"))->trigger();
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown.front().text == tabulo::msg::kNothingToOutput);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(SheetOutputTest)
#include "sheet_output_test.moc"
