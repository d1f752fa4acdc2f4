/*
 * Presents the cell grid to assistive technology as a table of data cells and reports what changes
 * in it. A factory, installed once, gives each CellGridWidget a WorksheetTable. The table makes a
 * WorksheetCell the first time a cell is asked for, registers it with QAccessible and reuses its
 * id after that, dropping cells a size change removed. WorksheetAnnouncer remembers the sheet's
 * size, the current cell and its text between calls of update, and sends a reset, a data change, a
 * focus or a value change. Every event goes through a replaceable sink, which starts as
 * QAccessible::updateAccessibility.
 */
#include "app/grid/worksheet_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <utility>

#include "app/grid/cell_grid_widget.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// A function-local static returned by reference, so TellAssistiveTechnologyThrough can swap the
// sink and get the old one back.
AccessibleEventSink& sink()
{
    static AccessibleEventSink tell = &QAccessible::updateAccessibility;
    return tell;
}

// Nothing is worked out for nobody: Qt itself drops every event while no
// screen reader is connected.
bool listened()
{
    // A replaced sink counts as listening even while Qt reports no active client.
    return QAccessible::isActive() || sink() != &QAccessible::updateAccessibility;
}

QString toQString(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Table rows and columns count from 0 at the first data cell, worksheet
// rows and columns from 1 (0 is the header).
class WorksheetTable;

class WorksheetCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The grid is held through a QPointer, so a cell that outlives its grid reports itself invalid
    // and empty instead of reading it.
    WorksheetCell(const CellGridWidget* grid, int row, int column) : m_grid(grid), m_row(row), m_column(column) {}

    bool isValid() const override
    {
        // Table row r is worksheet row r + 1. With 11 worksheet rows, header included, the valid
        // table rows are 0 to 9.
        return m_grid && m_row < m_grid->worksheet().rowCount() - 1 && m_column < m_grid->worksheet().columnCount() - 1;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_grid ? QAccessible::queryAccessibleInterface(const_cast<CellGridWidget*>(m_grid.data())) : nullptr;
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
            case QAccessible::Name:
            case QAccessible::Value:
                // Name and Value both give the cell's text, which is why update sends a text
                // change as both a value change and a name change.
                return toQString(m_grid->worksheet().text(m_row + 1, m_column + 1));
            case QAccessible::Description:
                return QStringLiteral("%1行%2列").arg(m_row + 1).arg(m_column + 1);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_grid->cellRect(m_row + 1, m_column + 1);
        // cellRect is in the grid's coordinates; its top-left is mapped to the screen, and a null
        // rectangle for a cell out of view stays null.
        return r.isNull() ? r : QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        if (!isValid())
            return s;
        const Worksheet& ws = m_grid->worksheet();
        s.selected = isSelected();
        // Focused only when the grid has the focus and this is the current cell. A cell scrolled
        // out of view is marked invisible, not removed.
        s.focused = m_grid->hasFocus() && ws.currentRow() == m_row + 1 && ws.currentColumn() == m_column + 1;
        s.invisible = m_grid->cellRect(m_row + 1, m_column + 1).isNull();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && m_grid->worksheet().selection().contains(m_row + 1, m_column + 1);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<const CellGridWidget> m_grid;
    int m_row;
    int m_column;
};

class WorksheetTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit WorksheetTable(CellGridWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~WorksheetTable() override
    {
        // The cells this table registered are deleted through the registry along with it.
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }
    WorksheetTable(const WorksheetTable&) = delete;
    WorksheetTable& operator=(const WorksheetTable&) = delete;

    const CellGridWidget& grid() const { return *static_cast<const CellGridWidget*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("ワークシート");
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The cells are the table's children, row by row; the scroll bars are
    // Qt's to report and left out.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        // Children run row by row: with 5 columns, index 12 is table row 2, column 2.
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        // Only a table cell whose parent is this table has an index here; anything else gives -1.
        if (cell == nullptr || child->parent() != this)
            return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates and is tried only against the data cells in view,
        // so a point on a header or past the cells finds nothing.
        const QPoint at = grid().viewport()->mapFromGlobal(QPoint(x, y));
        const GridMetrics m = grid().metrics();
        for (const GridMetrics::Span& r : m.rows())
            for (const GridMetrics::Span& c : m.columns())
                if (r.index > 0 && c.index > 0 && m.cellRect(r.index, c.index).contains(at))
                    return cellAt(r.index - 1, c.index - 1);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const Worksheet& ws = grid().worksheet();
        // There is no focus child while the grid lacks the focus or the current cell lies in a
        // header row or column.
        if (!grid().hasFocus() || ws.currentRow() < 1 || ws.currentColumn() < 1)
            return nullptr;
        return cellAt(ws.currentRow() - 1, ws.currentColumn() - 1);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        // The row goes in the high 32 bits and the column in the low ones, one key per cell;
        // modelChange splits keys back the same way.
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
        if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
            return QAccessible::accessibleInterface(*found);
        // A cell asked for the first time is made and registered, and the hash keeps its id for
        // the next request.
        auto* cell = new WorksheetCell(&grid(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int selectedCellCount() const override
    {
        const CellRect s = dataSelection();
        // Multiplies rows by columns of the clamped selection: rows 0 to 3 and columns 2 to 4
        // count as rows 1 to 3, giving 9 cells.
        return s.isEmpty() ? 0 : (s.lastRow - s.firstRow + 1) * (s.lastColumn - s.firstColumn + 1);
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const CellRect s = dataSelection();
        for (int r = s.firstRow; !s.isEmpty() && r <= s.lastRow; ++r)
            for (int c = s.firstColumn; c <= s.lastColumn; ++c)
                cells.append(cellAt(r - 1, c - 1));
        return cells;
    }
    // The header labels: the numbers above the columns and left of the rows.
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return std::max(0, grid().worksheet().columnCount() - 1); }
    int rowCount() const override { return std::max(0, grid().worksheet().rowCount() - 1); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        const CellRect s = dataSelection();
        // A column counts as selected only when the selection spans every data row. rowCount()
        // here is the table's count, which equals the last worksheet row's number.
        if (!s.isEmpty() && s.firstRow == 1 && s.lastRow == rowCount())
            for (int c = s.firstColumn; c <= s.lastColumn; ++c)
                columns.append(c - 1);
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        const CellRect s = dataSelection();
        // Rows likewise count only when the selection spans every data column.
        if (!s.isEmpty() && s.firstColumn == 1 && s.lastColumn == columnCount())
            for (int r = s.firstRow; r <= s.lastRow; ++r)
                rows.append(r - 1);
        return rows;
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // The selection is the user's to make with the keys and the mouse.
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }

    // A size change takes the cells away that it removed.
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override
    {
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            const auto row = static_cast<int>(it.key() >> 32);
            const auto column = static_cast<int>(it.key() & 0xFFFFFFFFu);
            // Cells still inside the new size are kept. The rest are deleted from the registry and
            // the hash, and erase returns the next position.
            if (row < rowCount() && column < columnCount()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = m_cells.erase(it);
        }
    }

private:
    // The selection's data cells, in worksheet rows and columns.
    CellRect dataSelection() const
    {
        CellRect s = grid().worksheet().selection();
        // The first row and column are raised to 1, so a selection that reaches into the headers
        // counts from the first data cell.
        s.firstRow = std::max(s.firstRow, 1);
        s.firstColumn = std::max(s.firstColumn, 1);
        return s;
    }

    // Mutable because the const cellAt fills it on demand.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QAccessibleInterface* worksheetFactory(const QString& className, QObject* object)
{
    // The table is given to widgets whose class name matches CellGridWidget's; any other object
    // gets null from this factory.
    if (className == QLatin1String(CellGridWidget::staticMetaObject.className()) && object->isWidgetType())
        return new WorksheetTable(static_cast<CellGridWidget*>(object));
    return nullptr;
}

QAccessibleInterface* currentCell(const CellGridWidget& grid)
{
    const Worksheet& ws = grid.worksheet();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(const_cast<CellGridWidget*>(&grid));
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    // A current cell in a header makes cellAt's indices negative and gives null.
    return cells ? cells->cellAt(ws.currentRow() - 1, ws.currentColumn() - 1) : nullptr;
}

}  // namespace

AccessibleEventSink TellAssistiveTechnologyThrough(AccessibleEventSink tell)
{
    return std::exchange(sink(), tell);
}

void InstallWorksheetAccessibility()
{
    // The static's initialiser runs once, so the factory is installed once however often this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(worksheetFactory);
        return true;
    }();
    (void)installed;
}

void WorksheetAnnouncer::focusTaken(const CellGridWidget& grid)
{
    // Nothing is sent while another widget has the focus.
    if (!grid.hasFocus() || !listened())
        return;
    if (QAccessibleInterface* cell = currentCell(grid)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        sink()(&focus);
    }
}

void WorksheetAnnouncer::update(const CellGridWidget& grid, const CellRect* written)
{
    if (!listened())
        return;
    auto* widget = const_cast<CellGridWidget*>(&grid);
    const Worksheet& ws = grid.worksheet();
    // A size change resets the whole table model and remembers the new size. Written cells are
    // reported as a data change only when the size is unchanged.
    if (ws.rowCount() != m_rows || ws.columnCount() != m_columns) {
        m_rows = ws.rowCount();
        m_columns = ws.columnCount();
        QAccessibleTableModelChangeEvent reset(widget, QAccessibleTableModelChangeEvent::ModelReset);
        sink()(&reset);
    } else if (written && !written->isEmpty()) {
        QAccessibleTableModelChangeEvent change(widget, QAccessibleTableModelChangeEvent::DataChanged);
        // Written worksheet rows and columns become table ones with the headers clamped out: rows
        // 0 to 4 give table rows 0 to 3.
        change.setFirstRow(std::max(written->firstRow, 1) - 1);
        change.setLastRow(written->lastRow - 1);
        change.setFirstColumn(std::max(written->firstColumn, 1) - 1);
        change.setLastColumn(written->lastColumn - 1);
        sink()(&change);
    }
    // A sheet being made has no current cell yet.
    if (!ws.cells().contains(ws.currentRow(), ws.currentColumn()))
        return;
    // The text is remembered along with the position, so a later call can tell an edit of the same
    // cell from a move.
    const bool moved = ws.currentRow() != m_row || ws.currentColumn() != m_column;
    const std::u32string& text = ws.text(ws.currentRow(), ws.currentColumn());
    const bool rewritten = !moved && text != m_text;
    m_row = ws.currentRow();
    m_column = ws.currentColumn();
    m_text = text;
    // A move announces focus on the new cell; only a rewrite of the unmoved cell sends the value
    // and name changes.
    if (moved) {
        focusTaken(grid);
    } else if (rewritten) {
        // What a screen reader reads out again is the current cell's text.
        if (QAccessibleInterface* cell = currentCell(grid)) {
            QAccessibleValueChangeEvent value(cell, cell->text(QAccessible::Value));
            sink()(&value);
            QAccessibleEvent name(cell, QAccessible::NameChanged);
            sink()(&name);
        }
    }
}

}  // namespace tabulo
