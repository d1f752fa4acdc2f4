/*
 * Tests the worksheet renderer. The box-piece table gives each line character four arms and a
 * stroke; framed drawings must join into unbroken lines, heavy lines must be twice as wide as
 * light ones, and diagonals must meet corner to corner. Texts must use the expected font inside
 * their cells. The heaviest tests compare every pixel of a painted view with referencePicture,
 * which builds the same view layer by layer, and with a fresh renderer while a small picture
 * budget forces cached pictures out. Sheet gives every test a started ProgramState and paints it
 * through GridMetrics, which places rows and columns in pixels.
 */
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "app/grid/box_drawing.h"
#include "app/grid/grid_metrics.h"
#include "app/grid/worksheet_renderer.h"
#include "support/fakes.h"
#include "worksheet/pixel_scale.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"
#include "worksheet/zoom.h"

using tabulo::Arm;
using tabulo::BoxGlyph;
using tabulo::Stroke;

namespace {

// Opaque black. Pixels are compared exactly, so antialiased grey edges do not count as ink.
constexpr QRgb kInk = 0xff000000;

// A sheet in its start-up state, together with one renderer that every paint() of this sheet
// shares.
struct Sheet {
    tabulo::ProgramState state;
    tabulo::PixelScale scale;

    // StartUp runs against a fake directory at "/" and a fake message box, so start-up goes
    // through the test fakes.
    Sheet()
    {
        tabulo::testing::FakeDirectory dir("/");
        tabulo::testing::FakeMessageBox messages;
        tabulo::StartUp(state, "", dir, messages);
    }

    // The whole view painted into an image of this size.
    QImage paint(QSize size = QSize(400, 300)) const
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        const tabulo::GridMetrics metrics(state.worksheet, scale, size);
        renderer.paint(painter, state.worksheet, metrics, QRect(QPoint(0, 0), size), false);
        return image;
    }

    // Metrics are rebuilt on each call, so after zooming or scrolling the rect follows. The size
    // has to match the one given to paint().
    QRect cell(int row, int column, QSize size = QSize(400, 300)) const
    {
        return tabulo::GridMetrics(state.worksheet, scale, size).cellRect(row, column);
    }

    tabulo::WorksheetRenderer renderer;
};

// Writes rows of text, one character a cell, from (row, column).
void draw(tabulo::Worksheet& ws, int row, int column, const std::vector<std::u32string>& lines)
{
    // Each char32_t goes into its own cell. Spaces are skipped, so those cells keep whatever text
    // they already hold.
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            if (lines[r][c] != U' ')
                ws.setText(row + int(r), column + int(c), std::u32string(1, lines[r][c]));
}

// True when every pixel from one point to the other, both ends included, is pure ink. Each step
// moves by -1, 0 or 1 on each axis; from (10,5) to (13,5) the step is (1,0) and four pixels are
// checked.
bool inkedRun(const QImage& image, QPoint from, QPoint to)
{
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    for (QPoint p = from;; p += step) {
        if (image.pixel(p) != kInk)
            return false;
        if (p == to)
            return true;
    }
}

// Counts the ink pixels in column x from fromY to toY, both ends included.
int inkAcross(const QImage& image, int x, int fromY, int toY)
{
    int ink = 0;
    for (int y = fromY; y <= toY; ++y)
        ink += image.pixel(x, y) == kInk;
    return ink;
}

// A sheet the way drawings fill it: box pieces of every kind, full-width and
// half-width texts, a text too long for its cell, empty cells, and texts in
// the header row and column beside their labels.
void fillLikeADrawing(tabulo::Worksheet& ws)
{
    // Sixteen texts, spread by (r*7 + c*3) % 16. For example, cell (1,1) takes index 10, "｜". The
    // empty strings leave gaps, and the long text overflows its cell.
    static const std::u32string texts[] = {U"┌",  U"─", U"┐", U"│",  U"表", U"12", U"",
                                           U"ab", U"━", U"",  U"｜", U"－", U"／", U"長い文字列です",
                                           U"＼", U"╋"};
    for (int r = 1; r < ws.rowCount(); ++r)
        for (int c = 1; c < ws.columnCount(); ++c)
            ws.setText(r, c, texts[(r * 7 + c * 3) % std::size(texts)]);
    // The whole box-drawing block U+2500 to U+257F, 128 characters, laid out 16 per row from cell
    // (2,2), over whatever the loop above wrote there.
    for (char32_t ch = 0x2500; ch <= 0x257F; ++ch) {
        const int i = int(ch - 0x2500);
        ws.setText(2 + i / 16, 2 + i % 16, std::u32string(1, ch));
    }
    // Texts in the header row and the header column, which the renderer must draw over the header
    // background.
    ws.setText(0, 3, U"ヘ");
    ws.setText(4, 0, U"┼");
}

// The view drawn the plain way, layer over layer: grey, the cells white, the
// selection, the grid lines, each text painted alone into a transparent cell
// and laid over it (box pieces after the other texts), the headers with their
// lines and texts, the current cell's frame.
QImage referencePicture(const tabulo::WorksheetRenderer& renderer, const tabulo::Worksheet& ws,
                        const tabulo::GridMetrics& m, QSize size, QImage::Format format, qreal ratio, bool focused)
{
    // Uses the renderer's own colours, so only the painting method can differ from the renderer's
    // output, never the palette.
    const tabulo::WorksheetRenderer::Colours& colours = renderer.colours();
    // The image is made in device pixels and given the ratio, so the painter works in the same
    // logical coordinates as the renderer.
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size), colours.outside);
    // The data area runs from where the headers end to the last pixel before dataRight and
    // dataBottom, both inclusive.
    const QRect data(QPoint(m.headerColumn().end(), m.headerRow().end()),
                     QPoint(m.dataRight() - 1, m.dataBottom() - 1));
    painter.fillRect(data, colours.cell);

    const tabulo::CellRect& sel = ws.selection();
    const auto rowSelected = [&](int r) { return r >= sel.firstRow && r <= sel.lastRow; };
    const auto columnSelected = [&](int c) { return c >= sel.firstColumn && c <= sel.lastColumn; };
    // Only cells in view are filled, using the selection's inclusive bounds.
    for (const auto& r : m.rows())
        for (const auto& c : m.columns())
            if (rowSelected(r.index) && columnSelected(c.index))
                painter.fillRect(m.cellRect(r.index, c.index), colours.selection);
    // A grid line sits on the last pixel of each visible column and row, across the full data
    // area.
    if (ws.gridLines()) {
        for (const auto& c : m.columns())
            painter.fillRect(QRect(c.end() - 1, data.top(), 1, data.height()), colours.gridLine);
        for (const auto& r : m.rows())
            painter.fillRect(QRect(data.left(), r.end() - 1, data.width(), 1), colours.gridLine);
    }

    // Each text is painted alone into a transparent pixmap the size of its cell and then composed,
    // so nothing a text draws reaches past its cell. The pixmap shares the image's ratio, so
    // glyphs are rasterised at the same resolution.
    const auto layText = [&](const QRect& cell, const std::u32string& text) {
        QPixmap pixmap(cell.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        {
            QPainter p(&pixmap);
            renderer.paintCellText(p, QRect(QPoint(0, 0), cell.size()), text);
        }
        painter.drawPixmap(cell.topLeft(), pixmap);
    };
    // Two passes: the first draws other texts, the second draws box pieces over them. A text is a
    // box piece only when it is one character that BoxGlyphFor knows; "12" or the seven-character
    // string go in the first pass.
    for (const bool boxPieces : {false, true})
        for (const auto& r : m.rows())
            for (const auto& c : m.columns()) {
                const std::u32string& text = ws.text(r.index, c.index);
                if (!text.empty() && (text.size() == 1 && tabulo::BoxGlyphFor(text.front())) == boxPieces)
                    layText(m.cellRect(r.index, c.index), text);
            }

    // A header cell: its fill, chosen by whether its row or column is selected, a one-pixel line
    // on its right and bottom edges, then its text.
    const auto header = [&](int r, int c, bool selected) {
        const QRect rect = m.cellRect(r, c);
        painter.fillRect(rect, selected ? colours.headerSelected : colours.header);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colours.headerLine);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colours.headerLine);
        if (!ws.text(r, c).empty())
            layText(rect, ws.text(r, c));
    };
    // Column headers first, then row headers, then the corner last, so the corner covers where the
    // two meet.
    for (const auto& c : m.columns())
        header(0, c.index, columnSelected(c.index));
    for (const auto& r : m.rows())
        header(r.index, 0, rowSelected(r.index));
    header(0, 0, false);

    // A null rect means the current cell is out of view, and then no frame is drawn.
    const QRect current = m.cellRect(ws.currentRow(), ws.currentColumn());
    if (!current.isNull()) {
        // Pulling the right and bottom in by one keeps the frame inside the cell. Focus gives a
        // two-pixel border, otherwise one pixel.
        const QRect r = current.adjusted(0, 0, -1, -1);
        const int w = focused ? 2 : 1;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colours.current);
        painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colours.current);
        painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colours.current);
        painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colours.current);
    }
    return image;
}

// Where two pictures first differ, or nothing when they are the same.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    // Pixels are compared only after the sizes and formats match, because pixel() results would
    // not line up otherwise. A difference is reported as hex ARGB.
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return QStringLiteral("the pictures differ in size or format");
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
    return {};
}
}  // namespace

class RendererTest : public QObject {
    Q_OBJECT

private slots:
    void armsOfTheBoxTable()
    {
        // Each BoxGlyph lists its up, down, left and right arms, then the stroke: ─ has only left
        // and right, ┌ has down and right. Full-width ｜ and － act as light lines, and ／ and ＼ as
        // diagonals with no arms. Rounded ╭ behaves like ┌.
        const std::pair<char32_t, BoxGlyph> cases[] = {
            {U'─', {Arm::None, Arm::None, Arm::Light, Arm::Light, Stroke::Solid}},
            {U'┃', {Arm::Heavy, Arm::Heavy, Arm::None, Arm::None, Stroke::Solid}},
            {U'┌', {Arm::None, Arm::Light, Arm::None, Arm::Light, Stroke::Solid}},
            {U'┛', {Arm::Heavy, Arm::None, Arm::Heavy, Arm::None, Stroke::Solid}},
            {U'├', {Arm::Light, Arm::Light, Arm::None, Arm::Light, Stroke::Solid}},
            {U'┫', {Arm::Heavy, Arm::Heavy, Arm::Heavy, Arm::None, Stroke::Solid}},
            {U'┴', {Arm::Light, Arm::None, Arm::Light, Arm::Light, Stroke::Solid}},
            {U'┳', {Arm::None, Arm::Heavy, Arm::Heavy, Arm::Heavy, Stroke::Solid}},
            {U'╋', {Arm::Heavy, Arm::Heavy, Arm::Heavy, Arm::Heavy, Stroke::Solid}},
            {U'┿', {Arm::Light, Arm::Light, Arm::Heavy, Arm::Heavy, Stroke::Solid}},
            {U'╆', {Arm::Light, Arm::Heavy, Arm::Light, Arm::Heavy, Stroke::Solid}},
            {U'╔', {Arm::None, Arm::Double, Arm::None, Arm::Double, Stroke::Solid}},
            {U'╭', {Arm::None, Arm::Light, Arm::None, Arm::Light, Stroke::Solid}},
            {U'╿', {Arm::Heavy, Arm::Light, Arm::None, Arm::None, Stroke::Solid}},
            {U'┄', {Arm::None, Arm::None, Arm::Light, Arm::Light, Stroke::Dash3}},
            {U'╱', {Arm::None, Arm::None, Arm::None, Arm::None, Stroke::DiagonalRising}},
            {U'｜', {Arm::Light, Arm::Light, Arm::None, Arm::None, Stroke::Solid}},
            {U'－', {Arm::None, Arm::None, Arm::Light, Arm::Light, Stroke::Solid}},
            {U'／', {Arm::None, Arm::None, Arm::None, Arm::None, Stroke::DiagonalRising}},
            {U'＼', {Arm::None, Arm::None, Arm::None, Arm::None, Stroke::DiagonalFalling}},
        };
        for (const auto& [ch, glyph] : cases)
            QVERIFY2(tabulo::BoxGlyphFor(ch) == glyph, QString(QChar(char16_t(ch))).toUtf8());
        // A kanji, plain ASCII + and -, and U+2580, the first code point past the box block, are
        // not box pieces.
        for (char32_t ch : {U'表', U'a', U'+', U'-', char32_t(0x2580)})
            QVERIFY(!tabulo::BoxGlyphFor(ch));
    }

    void aFrameAndATableJoinIntoContinuousLines_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("gridLines");
        QTest::newRow("normal") << false << false;
        QTest::newRow("reduced") << true << false;
        QTest::newRow("normal with grid lines") << false << true;
    }

    // Box characters are mixed with the full-width ｜ and －. Every straight stroke of the frame and
    // its inner tee and cross must be unbroken ink, at normal size, zoomed, and over grid lines.
    void aFrameAndATableJoinIntoContinuousLines()
    {
        QFETCH(bool, reduced);
        QFETCH(bool, gridLines);
        Sheet sheet;
        tabulo::Worksheet& ws = sheet.state.worksheet;
        if (reduced)
            tabulo::Zoom(sheet.state);
        ws.setGridLines(gridLines);
        // Moves the selection out of view, so no selection fill lies under the lines.
        ws.setSelection({20, 20, 20, 20});  // out of view
        draw(ws, 2, 2,
             {U"┌──┬─┐",  //
              U"｜  │ ｜",
              U"├－－┼－┤",  //
              U"└──┴─┘"});
        const QImage image = sheet.paint();
        const QPoint topLeft = sheet.cell(2, 2).center();
        const QPoint topRight = sheet.cell(2, 7).center();
        const QPoint bottomLeft = sheet.cell(5, 2).center();
        const QPoint bottomRight = sheet.cell(5, 7).center();
        const auto centre = [&](int r, int c) { return sheet.cell(r, c).center(); };
        // Every line runs unbroken from corner to corner through the tees
        // and the cross, over the cells' edges.
        QVERIFY(inkedRun(image, topLeft, topRight));
        QVERIFY(inkedRun(image, bottomLeft, bottomRight));
        QVERIFY(inkedRun(image, centre(4, 2), centre(4, 7)));
        QVERIFY(inkedRun(image, topLeft, bottomLeft));
        QVERIFY(inkedRun(image, topRight, bottomRight));
        QVERIFY(inkedRun(image, centre(2, 5), centre(5, 5)));
        // Nothing beyond the corners.
        QVERIFY(image.pixel(sheet.cell(2, 2).topLeft()) != kInk);
        QVERIFY(image.pixel(sheet.cell(5, 7).bottomRight()) != kInk);
        // The inside stays empty.
        QVERIFY(image.pixel(centre(3, 3)) != kInk);
    }

    // The vertical count through a horizontal stroke gives the stroke's thickness. LightLineWidth
    // of the cell's width must equal the light one, and the heavy one must be exactly double.
    void heavyLinesAreTwiceTheLightOnes()
    {
        Sheet sheet;
        draw(sheet.state.worksheet, 2, 2, {U"─━"});
        const QImage image = sheet.paint();
        const QRect light = sheet.cell(2, 2);
        const QRect heavy = sheet.cell(2, 3);
        const int lightInk = inkAcross(image, light.center().x(), light.top(), light.bottom());
        const int heavyInk = inkAcross(image, heavy.center().x(), heavy.top(), heavy.bottom());
        QCOMPARE(lightInk, tabulo::LightLineWidth(light.width()));
        QCOMPARE(heavyInk, 2 * lightInk);
    }

    // The ／ at (3,4) and the ／ at (4,3) must meet where those cells touch corners.
    void diagonalsMeetCornerToCorner()
    {
        Sheet sheet;
        draw(sheet.state.worksheet, 3, 3, {U" ／", U"／ "});
        const QImage image = sheet.paint();
        // The lower cell's top-right corner is the upper cell's bottom-left.
        const QPoint joint = sheet.cell(3, 4).bottomLeft() + QPoint(0, 1);
        QCOMPARE(joint, sheet.cell(4, 3).topRight() + QPoint(1, 0));
        int ink = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                ink += image.pixel(joint + QPoint(dx, dy)) == kInk;
        // At least three ink pixels in the 3×3 block around that corner show that the strokes
        // meet.
        QVERIFY(ink >= 3);
    }

    void otherCharactersUseAJapaneseFontInsideTheCell()
    {
        // QFontInfo reports the family actually resolved, so this fails when the expected font is
        // not available, not just when another one is asked for.
        const QFont font = tabulo::WorksheetRenderer::cellFont(QSize(18, 15));
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
        Sheet sheet;
        draw(sheet.state.worksheet, 2, 2, {U"表"});
        sheet.state.worksheet.setText(2, 3, U"ab");
        const QImage image = sheet.paint();
        for (const QRect cell : {sheet.cell(2, 2), sheet.cell(2, 3)}) {
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            // More than ten dark pixels show that a glyph was drawn in each cell.
            QVERIFY(ink > 10);
            // Glyphs keep off the cell's edges, unlike line pieces.
            QVERIFY(!inkedRun(image, QPoint(cell.left(), cell.center().y()), QPoint(cell.right(), cell.center().y())));
        }
    }

    // Each row sets zoom, grid lines, focus, scrolling to the sheet's end, image format, device
    // pixel ratio, and the rect exposed for painting; a null rect means the whole view.
    void aFilledSheetPaintsAsItsLayersDrawnOneByOne_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("gridLines");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("exposed");
        const QImage::Format rgb = QImage::Format_RGB32;
        const QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("plain") << false << false << true << false << rgb << 1.0 << QRect();
        QTest::newRow("grid lines") << false << true << true << false << rgb << 1.0 << QRect();
        QTest::newRow("reduced, not focused") << true << true << false << false << rgb << 1.0 << QRect();
        QTest::newRow("to the sheet's end") << false << true << false << true << premultiplied << 1.0 << QRect();
        QTest::newRow("reduced to the end") << true << false << true << true << premultiplied << 1.0 << QRect();
        QTest::newRow("twice the pixels") << false << true << true << false << rgb << 2.0 << QRect();
        QTest::newRow("one and a half pixels") << false << true << true << true << rgb << 1.5 << QRect();
        QTest::newRow("16-bit pixels") << false << true << true << false << QImage::Format_RGB16 << 1.0 << QRect();
        QTest::newRow("a part exposed") << false << true << true << false << rgb << 1.0 << QRect(37, 29, 151, 97);
    }

    // Every pixel as the plain drawing has it, and again after the selection,
    // the current cell, the grid lines and texts have changed, with the
    // renderer that painted the first picture.
    void aFilledSheetPaintsAsItsLayersDrawnOneByOne()
    {
        QFETCH(bool, reduced);
        QFETCH(bool, gridLines);
        QFETCH(bool, focused);
        QFETCH(bool, scrolled);
        QFETCH(QImage::Format, format);
        QFETCH(qreal, ratio);
        QFETCH(QRect, exposed);
        const QSize size(400, 300);
        Sheet sheet;
        tabulo::Worksheet& ws = sheet.state.worksheet;
        if (reduced)
            tabulo::Zoom(sheet.state);
        fillLikeADrawing(ws);
        ws.setGridLines(gridLines);
        ws.setSelection({3, 9, 4, 14});
        ws.setCurrent(5, 6);
        if (scrolled) {
            // Scrolls so the sheet's last rows and columns are in view, and moves the selection
            // and the current cell to them.
            ws.setTopRow(ws.rowCount() - 8);
            ws.setLeftColumn(ws.columnCount() - 9);
            ws.setSelection({1, ws.rowCount() - 1, ws.columnCount() - 3, ws.columnCount() - 3});
            ws.setCurrent(ws.rowCount() - 3, ws.columnCount() - 2);
        }
        const QRect painted = exposed.isNull() ? QRect(QPoint(0, 0), size) : exposed;

        // The second round reuses the renderer after the grid lines, selection, current cell and
        // texts have changed. Any cached picture that is stale after those changes shows up as a
        // pixel difference.
        for (int round = 0; round < 2; ++round) {
            const tabulo::GridMetrics metrics(ws, sheet.scale, size);
            QImage image(size * ratio, format);
            image.setDevicePixelRatio(ratio);
            // Dark green marks pixels nobody painted.
            image.fill(Qt::darkGreen);
            {
                QPainter painter(&image);
                painter.setClipRect(painted);
                sheet.renderer.paint(painter, ws, metrics, painted, focused);
            }
            // expected starts as a copy of the output, so pixels outside the exposed rect match as
            // they are; only the clipped area is replaced by the reference.
            QImage expected = image;
            {
                const QImage whole = referencePicture(sheet.renderer, ws, metrics, size, format, ratio, focused);
                QPainter painter(&expected);
                painter.setClipRect(painted);
                painter.drawImage(QPoint(0, 0), whole);
            }
            const QString difference = firstDifference(image, expected);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(difference)));

            // The changes for the next round: grid lines toggle, the selection shrinks by a row
            // and moves to columns 1–3, the current cell moves down and left, and the selection's
            // top row gets alternating ┃ and text.
            ws.setGridLines(!ws.gridLines());
            const tabulo::CellRect moved{ws.selection().firstRow + 1, ws.selection().lastRow, 1, 3};
            ws.setSelection(moved);
            ws.setCurrent(ws.currentRow() + 1, ws.currentColumn() - 1);
            for (int c = 1; c < ws.columnCount(); ++c)
                ws.setText(moved.firstRow, c, c % 2 ? U"┃" : U"ﾃｽﾄ");
        }
    }

    // Each row pairs a byte budget for the renderer's pictures with an image format.
    void aSheetOfMoreTextsThanThePicturesHoldPaintsAsAFreshRenderer_data()
    {
        QTest::addColumn<int>("pictureBytes");
        QTest::addColumn<QImage::Format>("format");
        // A view of 400 x 300 needs about 600 KB of pictures.
        QTest::newRow("pictures for a view and a half") << 900'000 << QImage::Format_RGB32;
        QTest::newRow("texts alone for a view and a half") << 900'000 << QImage::Format_RGB16;
        QTest::newRow("less than a view") << 200'000 << QImage::Format_ARGB32_Premultiplied;
    }

    // A sheet where nearly every cell holds a text of its own, scrolled down
    // page by page and back up again, each view painted three times (drawn
    // directly, made into pictures, copied from them) by one renderer whose
    // pictures cannot hold the sheet: every paint gives the pixels that a
    // renderer meeting the view for the first time gives.
    void aSheetOfMoreTextsThanThePicturesHoldPaintsAsAFreshRenderer()
    {
        // The first argument is the bound in bytes given to the shared renderer.
        QFETCH(int, pictureBytes);
        QFETCH(QImage::Format, format);
        const QSize size(400, 300);
        Sheet sheet;
        // The sheet is grown to 80 by 80, far more than one 400×300 view shows.
        tabulo::SetWorksheetSize(sheet.state, 80, 80);
        tabulo::Worksheet& ws = sheet.state.worksheet;
        for (int r = 1; r < ws.rowCount(); ++r)
            for (int c = 1; c < ws.columnCount(); ++c) {
                // i is different for every cell, so texts rarely repeat. A multiple of 9 gets a
                // box character, 0x2500 + i % 128; any other multiple of 13 gets a four-character
                // text; the rest get the kanji U+4E00 + i. For i = 117, the 9 test wins.
                const int i = r * ws.columnCount() + c;
                const char32_t kanji = char32_t(0x4E00 + i);
                ws.setText(r, c,
                           i % 9 == 0    ? std::u32string(1, char32_t(0x2500 + i % 128))
                           : i % 13 == 0 ? std::u32string{U'長', kanji, U'い', U'列'}
                                         : std::u32string(1, kanji));
            }
        ws.setGridLines(true);
        ws.setSelection({2, 60, 3, 5});
        ws.setCurrent(40, 4);

        // The image is not pre-filled; the whole view is painted, focused.
        const auto paint = [&](const tabulo::WorksheetRenderer& renderer) {
            const tabulo::GridMetrics metrics(ws, sheet.scale, size);
            QImage image(size, format);
            QPainter painter(&image);
            renderer.paint(painter, ws, metrics, QRect(QPoint(0, 0), size), true);
            return image;
        };
        // One renderer keeps its pictures across every view and every round below.
        const tabulo::WorksheetRenderer renderer{std::size_t(pictureBytes)};
        // The walk goes down a page at a time, back up, then jumps to the end again, revisiting
        // views whose pictures may have been pushed out.
        for (const int top : {1, 18, 36, 54, 36, 18, 1, 54}) {
            ws.setTopRow(top);
            // A new renderer for each view, with no pictures kept, gives the expected pixels.
            const tabulo::WorksheetRenderer fresh;
            const QImage expected = paint(fresh);
            // Each view is painted three times by the shared renderer, so every way it can draw
            // the same view must give the fresh renderer's pixels.
            for (int round = 0; round < 3; ++round) {
                const QString difference = firstDifference(paint(renderer), expected);
                QVERIFY2(difference.isEmpty(),
                         qPrintable(QStringLiteral("top row %1, paint %2: %3").arg(top).arg(round).arg(difference)));
            }
        }
    }

    // The selection covers rows 2–3 and columns 2–4; (3,4) is inside it and (4,4) is not.
    void theSelectionAndTheCurrentCellShow()
    {
        Sheet sheet;
        tabulo::Worksheet& ws = sheet.state.worksheet;
        ws.setSelection({2, 3, 2, 4});
        ws.setCurrent(6, 6);
        const QImage image = sheet.paint();
        const QColor selection = sheet.renderer.colours().selection;
        QCOMPARE(QColor(image.pixel(sheet.cell(3, 4).center())), selection);
        QCOMPARE(QColor(image.pixel(sheet.cell(4, 4).center())), QColor(Qt::white));
        // The current cell's frame puts ink on its top-left pixel, while its centre stays white.
        QCOMPARE(image.pixel(sheet.cell(6, 6).topLeft()), kInk);
        QCOMPARE(QColor(image.pixel(sheet.cell(6, 6).center())), QColor(Qt::white));
    }
};

// QTEST_MAIN creates a GUI application, which the fonts and pixmaps used here need.
QTEST_MAIN(RendererTest)
#include "renderer_test.moc"
