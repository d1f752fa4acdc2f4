#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/box_drawing.h"
#include "app/grid_metrics.h"
#include "app/worksheet_renderer.h"
#include "support/fakes.h"
#include "worksheet/pixel_scale.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"
#include "worksheet/zoom.h"

using tabulo::Arm;
using tabulo::BoxGlyph;
using tabulo::Stroke;

namespace {

constexpr QRgb kInk = 0xff000000;

struct Sheet {
    tabulo::ProgramState state;
    tabulo::PixelScale scale;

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

    QRect cell(int row, int column, QSize size = QSize(400, 300)) const
    {
        return tabulo::GridMetrics(state.worksheet, scale, size).cellRect(row, column);
    }

    tabulo::WorksheetRenderer renderer;
};

// Writes rows of text, one character a cell, from (row, column).
void draw(tabulo::Worksheet& ws, int row, int column, const std::vector<std::u32string>& lines)
{
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            if (lines[r][c] != U' ')
                ws.setText(row + int(r), column + int(c), std::u32string(1, lines[r][c]));
}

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

int inkAcross(const QImage& image, int x, int fromY, int toY)
{
    int ink = 0;
    for (int y = fromY; y <= toY; ++y)
        ink += image.pixel(x, y) == kInk;
    return ink;
}

}  // namespace

class RendererTest : public QObject {
    Q_OBJECT

private slots:
    void armsOfTheBoxTable()
    {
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

    void aFrameAndATableJoinIntoContinuousLines()
    {
        QFETCH(bool, reduced);
        QFETCH(bool, gridLines);
        Sheet sheet;
        tabulo::Worksheet& ws = sheet.state.worksheet;
        if (reduced)
            tabulo::Zoom(sheet.state);
        ws.setGridLines(gridLines);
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
        QVERIFY(ink >= 3);
    }

    void otherCharactersUseAJapaneseFontInsideTheCell()
    {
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
            QVERIFY(ink > 10);
            // Glyphs keep off the cell's edges, unlike line pieces.
            QVERIFY(!inkedRun(image, QPoint(cell.left(), cell.center().y()), QPoint(cell.right(), cell.center().y())));
        }
    }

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
        QCOMPARE(image.pixel(sheet.cell(6, 6).topLeft()), kInk);
        QCOMPARE(QColor(image.pixel(sheet.cell(6, 6).center())), QColor(Qt::white));
    }
};

QTEST_MAIN(RendererTest)
#include "renderer_test.moc"
