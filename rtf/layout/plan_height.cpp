// The height of a planned page as the reader sets it. Paragraphs are filled word by word,
// each word as wide as its line's fit makes it in the reader's face, and broken where the
// next word no longer fits between the indents; a fragment at a tab stop goes on from the
// stop. What stands in text boxes or frames over the page takes no height.

#include "rtf/layout/plan_height.h"

#include "rtf/layout/line_fitting.h"
#include "rtf/layout/plan_parameters.h"
#include "rtf/model/TextLine.h"

#include <algorithm>

namespace {

using namespace plan_parameters;

double points(int twips)
{
    return twips / 20.0;
}

// One paragraph as the reader fills it: its lines between the indents, each as high as the
// paragraph's exact spacing, or as the reader's single spacing of its tallest face.
class paragraph_fill {
public:
    paragraph_fill(const paragraph_start& start, double width)
        : left(points(start.leftIndent)),
          limit(width - points(start.rightIndent)),
          x(left + points(start.firstIndent.value_or(0))),
          spaceBefore(points(start.spaceBefore.value_or(0))),
          justified(start.justified)
    {
        if (start.lineSpacing) spacing = points(*start.lineSpacing);
    }

    void add(const planned_line& item)
    {
        const TextLine& line = *item.line;
        tallest = std::max(tallest, natural_line_share * line.readerAscent());
        const line_fit fit = fitLine(line, false, justified, item.squeezed);
        const double scale = fit.scale / 100.0, spacingPerChar = fit.spacing / 20.0;
        if (item.tab) goToStop(*item.tab, lineWidth(line, item.leaderStart, scale, spacingPerChar));
        bool first = true;
        int chars = 0;
        for (const TextWord* w = line.firstWord; w != nullptr; w = w->next) {
            if (item.leaderStart >= 0 && chars >= item.leaderStart) break;
            chars += w->len + 1;
            const double gap = first && (item.tab || empty) ? 0 : w->measureSpace() * scale + spacingPerChar;
            place(gap, w->measure() * scale + w->len * spacingPerChar);
            first = false;
        }
    }

    double height() const
    {
        const double lineHeight = spacing > 0 ? spacing : tallest;
        return spaceBefore + lines * lineHeight;
    }

private:
    static double lineWidth(const TextLine& line, int leaderStart, double scale, double spacingPerChar)
    {
        const double whole = line.measure() * scale + line.len * spacingPerChar;
        return leaderStart >= 0 && line.len > 0 ? whole * leaderStart / line.len : whole;
    }

    // A right stop ends the text there; a left stop starts it there. Text already past
    // the stop goes on after it.
    void goToStop(const tab_stop& stop, double textWidth)
    {
        const double at = points(stop.at);
        if (stop.led) x = std::max(x, at - textWidth);
        else x = std::max(x, at);
        empty = false;
    }

    void place(double gap, double word)
    {
        if (!empty && x + gap + word > limit) {
            ++lines;
            x = left;
            gap = 0;
        }
        x += gap + word;
        // A word wider than the whole line is broken inside.
        const double full = limit - left;
        while (x > limit && full > 1) {
            ++lines;
            x -= full;
        }
        empty = false;
    }

    double left, limit, x;
    double spaceBefore;
    bool justified;
    double spacing = 0, tallest = 0;
    int lines = 1;
    bool empty = true;
};

double groupHeight(const group_plan& group, double width);

double tableHeight(const table_plan& table)
{
    if (table.empty) return 0;
    double height = blankHeight(table.above);
    for (const row_plan& row : table.rows) {
        double rowHeight = points(row.height);
        int cellLeft = row.left;
        for (const cell_plan& cell : row.cells) {
            rowHeight = std::max(rowHeight, runHeight(cell.text, points(cell.right - cellLeft)));
            cellLeft = cell.right;
        }
        height += rowHeight;
    }
    return height;
}

double columnHeight(const column_plan& column)
{
    const double width = points(column.width);
    double height = 0;
    for (const column_part& part : column.parts) {
        height += runHeight(part.lines, width);
        if (part.nested) height += groupHeight(*part.nested, width);
    }
    return height;
}

double groupHeight(const group_plan& group, double width)
{
    switch (group.form) {
    case group_form::table: return tableHeight(group.table);
    case group_form::run: return runHeight(group.run, width);
    case group_form::columns: break;
    }
    double tallest = 0;
    for (const column_plan& column : group.columns) tallest = std::max(tallest, columnHeight(column));
    return tallest;
}

} // namespace

double blankHeight(const blank_lines& blanks)
{
    if (blanks.count == 0) return 0;
    return points(blanks.firstSpacing) + (blanks.count - 1) * points(blanks.fullSpacing);
}

double runHeight(const line_run& run, double width)
{
    double height = 0;
    std::optional<paragraph_fill> paragraph;
    for (const planned_line& item : run.lines) {
        // A gap ends the paragraph before its blank lines.
        if (item.gapAbove) {
            if (paragraph) height += paragraph->height();
            paragraph.reset();
            height += blankHeight(*item.gapAbove);
        }
        if (item.paragraph || !paragraph) {
            if (paragraph) height += paragraph->height();
            paragraph.emplace(item.paragraph.value_or(paragraph_start{}), width);
        }
        paragraph->add(item);
    }
    if (paragraph) height += paragraph->height();
    return height;
}

double plannedHeight(const page_plan& plan, double width)
{
    double height = 0;
    for (const group_plan& group : plan.groups) height += groupHeight(group, width);
    return height;
}
