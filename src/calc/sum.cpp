/*
 * Sums the figures found in the selected cells, where one figure may be spread over neighbouring
 * cells. classify sorts each cell's text. Figure gathers the characters of the current figure and
 * adds its reading to the total when the figure ends. SumSelection walks the clipped selection row
 * by row and ends a figure at each row's end. It then stores the total, and its RowSum or
 * ColumnSum text, in calc.
 */
#include "calc/sum.h"

#include <algorithm>
#include <string>

#include "base/characters.h"
#include "base/read_number.h"
#include "calc/number_picture.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

bool isSign(char32_t ch)
{
    return ch == U'+' || ch == U'-';
}

enum class CellClass { Figure, Point, Comma, Other };

struct Classified {
    CellClass kind = CellClass::Other;
    std::u32string adds;   // what the cell gives to the current figure
    char32_t sign = 0;     // an other cell that is a lone sign: that sign
    bool hasSign = false;  // a figure cell that carries its own sign
};

Classified classify(const std::u32string& cell)
{
    Classified out;
    // Leading blanks are skipped only to recognize the cell; FigurePiece still gets the whole
    // cell.
    const auto start = cell.find_first_not_of(U' ');
    std::size_t i = start == std::u32string::npos ? cell.size() : start;
    const std::size_t afterBlanks = i;
    if (i < cell.size() && isSign(cell[i]))
        ++i;
    if (i < cell.size() && cell[i] == U'.')
        ++i;
    // A digit, optionally after a sign, a point or both, makes a figure cell: "-5", ".5" and "-.5"
    // all count.
    if (i < cell.size() && IsAsciiDigit(cell[i])) {
        out.kind = CellClass::Figure;
        out.adds = FigurePiece(cell);
        out.hasSign = isSign(cell[afterBlanks]);
        return out;
    }
    // The point and comma tests look at the raw first character, so " ." is Other. A Point cell
    // adds nothing but does not end the figure.
    if (!cell.empty() && cell[0] == U'.') {
        out.kind = CellClass::Point;
        return out;
    }
    if (!cell.empty() && cell[0] == U',') {
        out.kind = CellClass::Comma;
        // ",7" gives its digit; a lone "," adds nothing.
        if (cell.size() >= 2 && IsAsciiDigit(cell[1]))
            out.adds = FigurePiece(cell);
        return out;
    }
    // Only a cell holding nothing but blanks and then one final sign, such as " -", records a
    // sign.
    if (afterBlanks + 1 == cell.size() && isSign(cell[afterBlanks]))
        out.sign = cell[afterBlanks];
    return out;
}

// Gathers the characters of one figure.
class Figure {
public:
    // An other cell: it ends the figure (one row) or adds nothing (several
    // rows). A lone sign is kept for the cell right after it.
    void other(const Classified& cell, bool endsFigure, double& total)
    {
        if (endsFigure)
            end(total);
        // The sign survives only when no figure has begun. With several rows an other cell does
        // not end the figure, so a sign inside a figure is dropped.
        m_pendingSign = m_text.empty() ? cell.sign : 0;
    }

    void add(const Classified& cell)
    {
        // Cells "-", "1", "2" in one row give "-1" and then "-12", which reads as -12.
        if (cell.kind == CellClass::Figure && m_text.empty() && m_pendingSign != 0 && !cell.hasSign)
            m_text.push_back(m_pendingSign);
        m_pendingSign = 0;
        m_text += cell.adds;
    }

    void end(double& total)
    {
        total += ReadLeadingNumber(m_text);
        m_text.clear();
        m_pendingSign = 0;
    }

private:
    std::u32string m_text;
    char32_t m_pendingSign = 0;
};

}  // namespace

void SumSelection(Worksheet& worksheet, CalcState& calc)
{
    Worksheet& ws = worksheet;
    const CellRect& s = ws.selection();
    const int r0 = std::max(s.firstRow, 0);
    const int r1 = std::min(s.lastRow, ws.rowCount() - 1);
    const int c0 = std::max(s.firstColumn, 0);
    const int c1 = std::min(s.lastColumn, ws.columnCount() - 1);
    // One row decides both whether other cells end a figure and which picture shows the total.
    const bool oneRow = r0 == r1;

    double total = 0;
    Figure figure;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            // The current cell moves with the walk and stays on the last cell visited.
            ws.setCurrent(r, c);
            const Classified cell = classify(ws.cellText());
            if (cell.kind == CellClass::Other)
                figure.other(cell, oneRow, total);
            else
                figure.add(cell);
        }
        // A figure never continues past the end of a row, whether one row or several are selected.
        figure.end(total);
    }

    calc.CalcTotal = total;
    calc.ResultText = FormatNumber(total, oneRow ? NumberPicture::RowSum : NumberPicture::ColumnSum);
}

}  // namespace tabulo
