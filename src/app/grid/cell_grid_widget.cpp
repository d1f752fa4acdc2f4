#include "app/grid/cell_grid_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/grid/virtual_keys.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// The target's answer to the input method, its rectangles moved into the
// grid's coordinates: the input method asks the focus widget, the grid.
QVariant targetAnswer(const QWidget& target, Qt::InputMethodQuery query, const QWidget& grid)
{
    QVariant answer = target.inputMethodQuery(query);
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle || query == Qt::ImInputItemClipRectangle) {
        const QPoint offset = grid.mapFromGlobal(target.mapToGlobal(QPoint(0, 0)));
        answer = answer.toRectF().translated(offset);
    }
    return answer;
}

// The selection's cells in view, as the renderer colours them.
QRegion selectionArea(const GridMetrics& m, const CellRect& selection)
{
    const auto range = [](const std::vector<GridMetrics::Span>& spans, int from, int to) -> std::pair<int, int> {
        if (spans.empty() || to < from || to < spans.front().index || from > spans.back().index)
            return {0, 0};
        const auto first = static_cast<std::size_t>(std::max(from, spans.front().index) - spans.front().index);
        const auto last = static_cast<std::size_t>(std::min(to, spans.back().index) - spans.front().index);
        return {spans[first].start, spans[last].end()};
    };
    const auto [left, right] = range(m.columns(), selection.firstColumn, selection.lastColumn);
    const auto [top, bottom] = range(m.rows(), selection.firstRow, selection.lastRow);
    return QRegion(left, top, right - left, bottom - top);
}

// The written cells in view; header cells too, keyboard drawing reaches them.
QRegion writtenArea(const GridMetrics& m, const CellRect& cells)
{
    QRegion area;
    const auto clamp = [](const std::vector<GridMetrics::Span>& spans, int from, int to) -> std::pair<int, int> {
        if (spans.empty())
            return {1, 0};
        return {std::max(from, spans.front().index), std::min(to, spans.back().index)};
    };
    const auto [firstRow, lastRow] = clamp(m.rows(), cells.firstRow, cells.lastRow);
    const auto [firstColumn, lastColumn] = clamp(m.columns(), cells.firstColumn, cells.lastColumn);
    if (firstRow <= lastRow && firstColumn <= lastColumn)
        area += m.cellRect(firstRow, firstColumn).united(m.cellRect(lastRow, lastColumn));
    if (cells.firstColumn == 0)
        for (int r = std::max(firstRow, cells.firstRow); r <= lastRow; ++r)
            area += m.cellRect(r, 0);
    if (cells.firstRow == 0)
        for (int c = std::max(firstColumn, cells.firstColumn); c <= lastColumn; ++c)
            area += m.cellRect(0, c);
    if (cells.firstRow == 0 && cells.firstColumn == 0)
        area += m.cellRect(0, 0);
    return area;
}

}  // namespace

CellGridWidget::CellGridWidget(Worksheet& worksheet, QWidget* parent) : QAbstractScrollArea(parent), m_ws(worksheet)
{
    setObjectName(QStringLiteral("Grid4"));
    InstallWorksheetAccessibility();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

void CellGridWidget::setScale(const PixelScale& scale)
{
    m_scale = scale;
    refreshView();
}

GridMetrics CellGridWidget::metrics() const
{
    return GridMetrics(m_ws, m_scale, viewport()->size());
}

QRect CellGridWidget::cellRect(int row, int column) const
{
    const QRect r = metrics().cellRect(row, column);
    return r.isNull() ? r : r.translated(viewport()->geometry().topLeft());
}

void CellGridWidget::refreshView()
{
    const GridMetrics m = metrics();
    updateBars(m);
    repaintChanges(m, nullptr);
}

void CellGridWidget::updateCells(const CellRect& cells)
{
    repaintChanges(metrics(), &cells);
}

bool CellGridWidget::sameView(const Picture& p, const GridMetrics& m) const
{
    return p.gridLines == m_ws.gridLines() && p.focused == hasFocus() && p.viewport == viewport()->size() &&
           p.ratio == viewport()->devicePixelRatioF() && p.headerColumn == m.headerColumn() &&
           p.headerRow == m.headerRow() && p.columns == m.columns() && p.rows == m.rows();
}

bool CellGridWidget::sameCells(const Picture& p) const
{
    return p.revision == m_ws.revision() && p.currentRow == m_ws.currentRow() &&
           p.currentColumn == m_ws.currentColumn() && p.selection == m_ws.selection();
}

void CellGridWidget::remember(const GridMetrics& m)
{
    Picture& p = m_shown ? *m_shown : m_shown.emplace(Picture{});
    p.revision = m_ws.revision();
    p.currentRow = m_ws.currentRow();
    p.currentColumn = m_ws.currentColumn();
    p.selection = m_ws.selection();
    p.gridLines = m_ws.gridLines();
    p.focused = hasFocus();
    p.viewport = viewport()->size();
    p.ratio = viewport()->devicePixelRatioF();
    p.headerColumn = m.headerColumn();
    p.headerRow = m.headerRow();
    p.columns = m.columns();
    p.rows = m.rows();
    p.current = m.cellRect(p.currentRow, p.currentColumn);
}

void CellGridWidget::repaintAll(const GridMetrics& m)
{
    remember(m);
    updateWhole();
}

void CellGridWidget::updateWhole()
{
    viewport()->update();
    emit updateRequested(viewport()->rect());
}

// What changed on the screen is also what a screen reader is told of.
void CellGridWidget::repaintChanges(const GridMetrics& m, const CellRect* written)
{
    repaintChangedCells(m, written);
    m_announcer.update(*this, written);
}

// Everything the renderer paints stays inside one cell's rectangle or one
// header label's, so while the view stays as it was, the cells whose frame
// or colour changed and their labels are all that need painting again.
void CellGridWidget::repaintChangedCells(const GridMetrics& m, const CellRect* written)
{
    if (!m_shown || !sameView(*m_shown, m) || (m_shown->revision != m_ws.revision() && !written)) {
        repaintAll(m);
        return;
    }
    if (sameCells(*m_shown))
        return;

    const Picture& was = *m_shown;
    QRegion region;
    const auto addCell = [&](int row, int column) {
        const QRect r = m.cellRect(row, column);
        if (!r.isNull())
            region += r;
    };
    const CellRect& selection = m_ws.selection();
    // A data cell inside the selection's change is repainted with it (an
    // ordinary step moves the current cell and the selection together).
    const auto addCurrent = [&](int row, int column) {
        if (row < 1 || column < 1 || was.selection.contains(row, column) == selection.contains(row, column))
            addCell(row, column);
    };
    if (was.currentRow != m_ws.currentRow() || was.currentColumn != m_ws.currentColumn()) {
        addCurrent(was.currentRow, was.currentColumn);
        addCurrent(m_ws.currentRow(), m_ws.currentColumn());
    }
    if (was.selection != selection) {
        region += selectionArea(m, was.selection).xored(selectionArea(m, selection));
        // A header label is marked while its column or row is selected.
        const CellRect& old = was.selection;
        for (const GridMetrics::Span& c : m.columns())
            if ((c.index >= old.firstColumn && c.index <= old.lastColumn) !=
                (c.index >= selection.firstColumn && c.index <= selection.lastColumn))
                addCell(0, c.index);
        for (const GridMetrics::Span& r : m.rows())
            if ((r.index >= old.firstRow && r.index <= old.lastRow) !=
                (r.index >= selection.firstRow && r.index <= selection.lastRow))
                addCell(r.index, 0);
    }
    if (written)
        region += writtenArea(m, *written);

    remember(m);
    for (const QRect& r : region) {
        viewport()->update(r);
        emit updateRequested(r);
    }
}

void CellGridWidget::updateBars(const GridMetrics& m)
{
    m_syncingBars = true;
    const QSize size = viewport()->size();
    QScrollBar* v = verticalScrollBar();
    const int lastTop = std::max(1, GridMetrics::lastTopRow(m_ws, m_scale, size.height()));
    v->setRange(std::min(1, lastTop), lastTop);
    v->setPageStep(m.fullRows());
    v->setValue(m_ws.topRow());
    QScrollBar* h = horizontalScrollBar();
    const int lastLeft = std::max(1, GridMetrics::lastLeftColumn(m_ws, m_scale, size.width()));
    h->setRange(std::min(1, lastLeft), lastLeft);
    h->setPageStep(m.fullColumns());
    h->setValue(m_ws.leftColumn());
    m_syncingBars = false;
}

void CellGridWidget::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    if (m_syncingBars)
        return;
    const int top = std::clamp(verticalScrollBar()->value(), 1, std::max(1, m_ws.rowCount() - 1));
    const int left = std::clamp(horizontalScrollBar()->value(), 1, std::max(1, m_ws.columnCount() - 1));
    if (top < m_ws.rowCount())
        m_ws.setTopRow(top);
    if (left < m_ws.columnCount())
        m_ws.setLeftColumn(left);
    repaintAll(metrics());
}

void CellGridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const GridMetrics m = metrics();
    updateBars(m);
    repaintAll(m);
}

void CellGridWidget::paintEvent(QPaintEvent* event)
{
    const GridMetrics m = metrics();
    QPainter painter(viewport());
    // Rectangle by rectangle, each with every layer over it and nothing
    // painted past it: the old and the new current cell lie far apart as
    // often as not. One rectangle is already the paint's own clip.
    const QRegion& region = event->region();
    if (region.rectCount() == 1) {
        m_renderer.paint(painter, m_ws, m, event->rect(), hasFocus());
    } else {
        for (const QRect& r : region) {
            painter.setClipRect(r);
            m_renderer.paint(painter, m_ws, m, r, hasFocus());
        }
    }
    // A paint of a picture the grid was not told of yet (a dialog that an
    // operation opened halfway uncovered the grid) leaves the screen
    // unknown: the next refresh paints everything.
    if (m_shown && !(sameView(*m_shown, m) && sameCells(*m_shown)))
        m_shown.reset();
}

void CellGridWidget::keyPressEvent(QKeyEvent* event)
{
    const int keyCode = VirtualKeyCode(*event);
    const int shift = ModifierBits(event->modifiers());
    if (keyDown && !keyDown(*event, keyCode, shift)) {
        event->accept();
        return;
    }
    if (navigate(event->key(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

ViewPage CellGridWidget::page(const GridMetrics& m, bool pageDown) const
{
    // Where the view can go down to takes a walk over the rows from the end:
    // only Page Down needs it.
    return {m.fullRows(), m.fullColumns(), pageDown ? GridMetrics::lastTopRow(m_ws, m_scale, viewport()->height()) : 1};
}

bool CellGridWidget::navigate(int key, Qt::KeyboardModifiers modifiers)
{
    NavigationKey step{};
    switch (key) {
        case Qt::Key_Up:
            step = NavigationKey::Up;
            break;
        case Qt::Key_Down:
            step = NavigationKey::Down;
            break;
        case Qt::Key_Left:
            step = NavigationKey::Left;
            break;
        case Qt::Key_Right:
            step = NavigationKey::Right;
            break;
        case Qt::Key_PageUp:
            step = NavigationKey::PageUp;
            break;
        case Qt::Key_PageDown:
            step = NavigationKey::PageDown;
            break;
        case Qt::Key_Home:
            step = NavigationKey::Home;
            break;
        case Qt::Key_End:
            step = NavigationKey::End;
            break;
        default:
            return false;
    }
    // A step inside the view leaves its metrics and the bars as they were:
    // moving changes neither the sheet's sizes nor the view.
    const GridMetrics m = metrics();
    const int top = m_ws.topRow();
    const int left = m_ws.leftColumn();
    if (!Navigate(m_ws, step, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                  page(m, step == NavigationKey::PageDown)))
        return false;
    if (m_ws.topRow() != top || m_ws.leftColumn() != left)
        refreshView();
    else
        repaintChanges(m, nullptr);
    return true;
}

std::pair<int, int> CellGridWidget::cellAt(QPoint position) const
{
    const GridMetrics m = metrics();
    const QPoint p = position - viewport()->geometry().topLeft();
    return {m.rowAt(p.y()), m.columnAt(p.x())};
}

void CellGridWidget::mousePressEvent(QMouseEvent* event)
{
    const int button = MouseButtonBits(event->button());
    const int shift = ModifierBits(event->modifiers());
    const int lastRow = m_ws.rowCount() - 1;
    const int lastColumn = m_ws.columnCount() - 1;
    if (event->button() == Qt::LeftButton && lastRow >= 1 && lastColumn >= 1) {
        const GridMetrics m = metrics();
        const QPoint p = event->position().toPoint();
        const int row = m.rowAt(p.y());
        const int column = m.columnAt(p.x());
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        m_drag = PressAt(m_ws, row, column, extend);
        // A cell half in view is brought in whole, as a step onto it would.
        if (m_drag == DragKind::Cells && !extend)
            ScrollIntoView(m_ws, row, column, page(m, false));
        refreshView();
    }
    emit mouseDown(button, shift, event->globalPosition().toPoint());
    event->accept();
}

void CellGridWidget::dragTo(QPoint p)
{
    const QSize size = viewport()->size();
    GridMetrics m = metrics();
    // Dragging past an edge scrolls one cell per move.
    if (m_drag != DragKind::Columns) {
        if (p.y() >= size.height())
            m_ws.setTopRow(
                std::clamp(m_ws.topRow() + 1, 1, std::max(1, GridMetrics::lastTopRow(m_ws, m_scale, size.height()))));
        else if (p.y() < m.headerRow().end() && m_ws.topRow() > 1)
            m_ws.setTopRow(m_ws.topRow() - 1);
    }
    if (m_drag != DragKind::Rows) {
        if (p.x() >= size.width())
            m_ws.setLeftColumn(std::clamp(m_ws.leftColumn() + 1, 1,
                                          std::max(1, GridMetrics::lastLeftColumn(m_ws, m_scale, size.width()))));
        else if (p.x() < m.headerColumn().end() && m_ws.leftColumn() > 1)
            m_ws.setLeftColumn(m_ws.leftColumn() - 1);
    }
    m = metrics();
    if (m.rows().empty() || m.columns().empty())
        return;
    const int y = std::clamp(p.y(), m.rows().front().start, m.rows().back().end() - 1);
    const int x = std::clamp(p.x(), m.columns().front().start, m.columns().back().end() - 1);
    const int row = m.rowAt(y);
    const int column = m.columnAt(x);
    if (row < 1 || column < 1)
        return;
    if (m_drag == DragKind::None)
        return;
    DragOver(m_ws, m_drag, row, column);
    refreshView();
}

void CellGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_drag != DragKind::None)
        dragTo(event->position().toPoint());
    event->accept();
}

void CellGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_drag = DragKind::None;
    emit mouseUp(MouseButtonBits(event->button()), ModifierBits(event->modifiers()));
    event->accept();
}

void CellGridWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const bool sideways = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    const int notches = (sideways && delta.x() != 0 ? delta.x() : delta.y()) / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    QScrollBar* bar = sideways ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(bar->value() - notches * 3);
    event->accept();
}

void CellGridWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_compositionTarget)
        composeIn(*m_compositionTarget, *event);
    else
        emit inputMethod(*event);
    event->accept();
}

void CellGridWidget::composeIn(QWidget& target, QInputMethodEvent& event)
{
    m_compositionTarget = &target;
    QCoreApplication::sendEvent(&target, &event);
    if (event.preeditString().isEmpty()) {
        m_compositionTarget.clear();
        emit compositionEnded();
    }
    // The candidate window follows the target's cursor.
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

QVariant CellGridWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (m_compositionTarget)
        return targetAnswer(*m_compositionTarget, query, *this);
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle: {
            const QRect r = cellRect(m_ws.currentRow(), m_ws.currentColumn());
            return r.isNull() ? QRect(viewport()->geometry().topLeft(), QSize(1, 1)) : r;
        }
        case Qt::ImFont:
            return WorksheetRenderer::cellFont(metrics().cellRect(1, std::max(1, m_ws.leftColumn())).size());
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// The base classes' handlers only repaint the whole widget, frame and scroll
// bars included, which show nothing of the focus here (a plain box frame):
// they are left out.
void CellGridWidget::focusInEvent(QFocusEvent* /*event*/)
{
    focusChanged();
}

void CellGridWidget::focusOutEvent(QFocusEvent* /*event*/)
{
    focusChanged();
    // What the base handler does besides: a touch keyboard goes with the
    // focus.
    if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled))
        QGuiApplication::inputMethod()->hide();
}

// Only the current cell's frame shows the focus: a menu opening or a dialog
// taking the focus repaints that cell, not the sheet. No look at the
// worksheet: the focus also leaves while the window takes itself apart, so
// the cell is the one last shown. Where nothing was shown yet, or the shown
// picture is out of date, the next refresh or paint repaints what it must.
void CellGridWidget::focusChanged()
{
    if (hasFocus())
        WorksheetAnnouncer::focusTaken(*this);
    if (!m_shown) {
        updateWhole();
        return;
    }
    m_shown->focused = hasFocus();
    if (m_shown->current.isNull())
        return;
    viewport()->update(m_shown->current);
    emit updateRequested(m_shown->current);
}

}  // namespace tabulo
