#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>

#include "app/grid_metrics.h"
#include "app/worksheet_renderer.h"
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

    // A cell's rectangle in this widget's coordinates; empty out of view.
    QRect cellRect(int row, int column) const;

    // Brings the bars up to date with the worksheet's sizes and view and
    // repaints everything.
    void refreshView();
    // Repaints only these cells (and the current cell).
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
    enum class DragKind { None, Cells, Columns, Rows };

    void updateBars();
    void syncBarsFromView();
    bool navigate(int key, Qt::KeyboardModifiers modifiers);
    void moveCurrent(int row, int column, bool extend);
    void ensureVisible(int row, int column);
    void selectToEnd(int row, int column);
    void dragTo(QPoint position);
    void adoptSelection();

    Worksheet& m_ws;
    QPointer<QWidget> m_compositionTarget;
    PixelScale m_scale;
    WorksheetRenderer m_renderer;
    DragKind m_drag = DragKind::None;
    // The current cell is one corner of a selection the user makes; this is
    // the other, the end that Shift with the keys and dragging move.
    int m_endRow = 1;
    int m_endColumn = 1;
    int m_paintedRow = -1;
    int m_paintedColumn = -1;
    bool m_syncingBars = false;
};

}  // namespace tabulo
