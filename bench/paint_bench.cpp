#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "app/grid/grid_metrics.h"
#include "app/grid/qt_platform.h"
#include "app/grid/worksheet_renderer.h"
#include "fixtures.h"

namespace tabulo {
namespace {

// A view large enough to show every cell of a full 80 x 80 worksheet.
constexpr QSize kView(80 * 18, 80 * 15);

struct FilledView {
    ProgramState state;
    PixelScale scale;
    QImage image{kView, QImage::Format_ARGB32_Premultiplied};
    FilledView() { bench::FillTypical(state); }
};

// A full repaint the way the grid widget does it.
void BM_PaintFilledWorksheet(benchmark::State& st)
{
    FilledView view;
    WorksheetRenderer renderer;
    const GridMetrics metrics(view.state.worksheet, view.scale, kView);
    for (auto _ : st) {
        QPainter painter(&view.image);
        renderer.paint(painter, view.state.worksheet, metrics, QRect(QPoint(0, 0), kView), true);
    }
}
BENCHMARK(BM_PaintFilledWorksheet)->Unit(benchmark::kMillisecond);

// The yardstick: the same texts, one drawText per cell, in the same font.
void BM_NaivePaintFilledWorksheet(benchmark::State& st)
{
    FilledView view;
    const Worksheet& ws = view.state.worksheet;
    const GridMetrics metrics(ws, view.scale, kView);
    struct Cell {
        QRect rect;
        QString text;
    };
    std::vector<Cell> cells;
    for (const auto& r : metrics.rows())
        for (const auto& c : metrics.columns())
            cells.push_back({QRect(c.start, r.start, c.size, r.size), toQString(ws.text(r.index, c.index))});
    const QFont font = WorksheetRenderer::cellFont(QSize(18, 15));
    for (auto _ : st) {
        QPainter painter(&view.image);
        painter.setFont(font);
        for (const Cell& cell : cells)
            painter.drawText(cell.rect, Qt::AlignCenter, cell.text);
    }
}
BENCHMARK(BM_NaivePaintFilledWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabulo

int main(int argc, char** argv)
{
    // Painting needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
