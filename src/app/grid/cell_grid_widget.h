#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/grid/grid_metrics.h"
#include "app/grid/worksheet_accessible.h"
#include "app/grid/worksheet_renderer.h"
#include "worksheet/navigation.h"
#include "worksheet/pixel_scale.h"
#include "worksheet/rect.h"

class QInputMethodEvent;
class QKeyEvent;

namespace tabulo {

class Worksheet;

// Grid4: the worksheet on screen. It paints the core's Worksheet through the
// renderer, keeps the view (top row, left column) in the Worksheet, and does
// what a user expects of a cell grid itself: clicks, drags and header clicks
// select, the arrow, page, Home and End keys move the current cell, the bars
// and the wheel scroll. Everything else it reports through the callbacks, in
// the terms the program's routing speaks: virtual-key codes, button and
// modifier bits.
class CellGridWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    CellGridWidget(Worksheet& worksheet, QWidget* parent = nullptr);

    // Key down, before the grid's own handling; false ends the key there.
    std::function<bool(QKeyEvent& event, int keyCode, int shift)> keyDown;

    void setScale(const PixelScale& scale);
    const PixelScale& scale() const { return m_scale; }
    GridMetrics metrics() const;
    const Worksheet& worksheet() const { return m_ws; }

    // The row and column under a point of this widget.
    std::pair<int, int> cellAt(QPoint position) const;
    // A cell's rectangle in this widget's coordinates; empty out of view.
    QRect cellRect(int row, int column) const;

    // Brings the bars up to date with the worksheet's sizes and view and
    // repaints what changed since the last time: the cells whose current-cell
    // frame or selection colour changed and their header labels, or
    // everything when the cells' texts, the view or anything else changed.
    void refreshView();
    // The same, for a change of the cells' texts inside `cells` alone: those
    // are repainted too, and the rest only if it changed otherwise.
    void updateCells(const CellRect& cells);

    // A composition the input method began on the grid goes on in `target`
    // (the in-cell editor) from this event on: the grid hands it every
    // input-method event and answers the input method's questions with the
    // target's answers, until the composition ends. The focus stays on the
    // grid meanwhile, because Qt commits an unfinished composition whenever
    // the focus moves and the input method then starts afresh.
    void composeIn(QWidget& target, QInputMethodEvent& event);
    bool composing() const { return !m_compositionTarget.isNull(); }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Button 1 left, 2 right, 4 middle; the position on the screen.
    void mouseDown(int button, int shift, QPoint globalPosition);
    // After the grid has finished the selection the release ends.
    void mouseUp(int button, int shift);
    // Input-method text arriving while the grid has the focus and composes
    // for itself.
    void inputMethod(QInputMethodEvent& event);
    // The composition handed on by composeIn ended: committed, cancelled or
    // cut short by the focus leaving. Emitted while the input method is
    // still delivering its last event.
    void compositionEnded();
    // Every rectangle of the viewport the grid asks Qt to repaint, in the
    // viewport's coordinates; the viewport's whole rectangle when it
    // repaints everything.
    void updateRequested(QRect area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateBars(const GridMetrics& m);
    void syncBarsFromView();
    bool navigate(int key, Qt::KeyboardModifiers modifiers);
    ViewPage page(const GridMetrics& m, bool pageDown) const;
    void dragTo(QPoint position);

    // What the renderer paints from, as far as the grid can tell it apart:
    // two equal pictures paint the same pixels.
    struct Picture {
        std::uint64_t revision = 0;
        int currentRow = 0;
        int currentColumn = 0;
        CellRect selection{};
        bool gridLines = true;
        bool focused = false;
        QSize viewport;
        qreal ratio = 0;
        GridMetrics::Span headerColumn{0, 0, 0};
        GridMetrics::Span headerRow{0, 0, 0};
        std::vector<GridMetrics::Span> columns;
        std::vector<GridMetrics::Span> rows;
        QRect current;  // the current cell's rectangle, null out of view
    };
    bool sameView(const Picture& p, const GridMetrics& m) const;
    bool sameCells(const Picture& p) const;
    void remember(const GridMetrics& m);
    void repaintAll(const GridMetrics& m);
    void updateWhole();
    void focusChanged();
    // `written`: the cells whose texts changed, when that is known.
    void repaintChanges(const GridMetrics& m, const CellRect* written);
    void repaintChangedCells(const GridMetrics& m, const CellRect* written);

    Worksheet& m_ws;
    WorksheetAnnouncer m_announcer;
    QPointer<QWidget> m_compositionTarget;
    PixelScale m_scale;
    WorksheetRenderer m_renderer;
    DragKind m_drag = DragKind::None;
    // What the screen shows once the repaints asked for so far are done;
    // none before the first and after a paint of something else.
    std::optional<Picture> m_shown;
    bool m_syncingBars = false;
};

}  // namespace tabulo
