// fvlayout: what the converter makes of one page, for the developer looking into a page
// that comes out wrong. Writes the page's words, lines, blocks, flows, region groups,
// ruled tables and the layout's plan (the region layout's; the exact layout's with
// --mode=1, the frame layout's with --frames) as JSON on standard output, and with --png
// draws their boxes over the page's rendering.
//   fvlayout --src=FILE --page=N [--png=OUT] [--tab] [--mode=1|--frames]
#include "PDFR/pdf_ulin.h"
#include "conv/fv_conv.h"
#include "conv/pdf_document.h"
#include "rtf/collection/TextPage.h"
#include "rtf/layout/exact_planning.h"
#include "rtf/layout/page_regions.h"
#include "rtf/model/utf8_text.h"
#include "TK/tk_except.h"
#include "tools/json_writer.h"
#include "tools/plan_json.h"

#include <splash/SplashBitmap.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// exact and frames each choose a different plan, so parse rejects setting both.
struct options {
    std::string source, png;
    int page = 1;
    bool tables = false, exact = false, frames = false;
};

// Each argument must match a known form exactly or as a prefix, and anything else fails. rfind(x,
// 0) == 0 only finds x at position 0, so it tests for a prefix. atoi gives 0 for a non-number, so
// --page=abc yields page 0, which the final check rejects.
bool parse(int argc, char** argv, options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--src=", 0) == 0) o.source = a.substr(6);
        else if (a.rfind("--page=", 0) == 0) o.page = std::atoi(a.c_str() + 7);
        else if (a.rfind("--png=", 0) == 0) o.png = a.substr(6);
        else if (a == "--tab") o.tables = true;
        else if (a == "--mode=1") o.exact = true;
        else if (a == "--frames") o.frames = true;
        else return false;
    }
    return !o.source.empty() && o.page > 0 && !(o.exact && o.frames);
}

// The page's model with numbers for its lines, as the groups and the plan refer to them.
class page_json {
public:
    // Only references are kept, so this object must not outlive the page, the margins or the
    // options; look_at uses it as a temporary.
    page_json(const TextPage& text, const page_margins& pageMargins, const options& chosen)
        : page(text), margins(pageMargins), o(chosen)
    {
    }

    // Blocks come first because writing them numbers every block and line; the flows then refer to
    // blocks, and the groups and the plan refer to lines, by those numbers.
    std::string write(const std::vector<std::unique_ptr<RegionGroup>>& groups, const std::vector<reg_item>& tables)
    {
        out.open('{');
        out.key("width").number(page.content().pageWidth).key("height").number(page.content().pageHeight);
        writeBlocks();
        writeFlows();
        out.key("groups").open('[');
        for (const auto& group : groups) writeGroup(*group);
        out.close(']');
        writeTables(tables);
        out.key("plan");
        plan_json plan(out, lineIds);
        // The plan follows the mode main set on the converter: exact lines for --mode=1, the frame
        // plan for --frames, and otherwise the region plan built from the same groups written
        // above.
        if (o.exact) plan.write(planExactLines(page.content()));
        else if (o.frames) plan.write(page.framePlan());
        else plan.write(page.regionPlan(groups, margins));
        out.close('}');
        return out.text + "\n";
    }

private:
    void writeBlocks()
    {
        out.key("blocks").open('[');
        for (std::size_t b = 0; b < page.blocks().size(); ++b) {
            const TextBlock& block = *page.blocks()[b];
            // A block's number is its index in page.blocks().
            blockIds[&block] = static_cast<int>(b);
            out.open('{').key("id").number(static_cast<double>(b)).key("rotation").number(block.rotation).box(block);
            out.key("lines").open('[');
            for (const TextLine* line = block.firstLine; line != nullptr; line = line->next) writeLine(*line);
            out.close(']').close('}');
        }
        out.close(']');
    }

    void writeLine(const TextLine& line)
    {
        // Lines are numbered in the order they are written, continuing across blocks from 0: if
        // the first block has three lines, the second block's first line is 3.
        const int id = static_cast<int>(lineIds.size());
        lineIds[&line] = id;
        out.open('{').key("id").number(id).key("text").string(utf8_text(line.chars)).key("baseline").number(line.baseline);
        out.box(line).key("words").open('[');
        for (const TextWord* w = line.firstWord; w != nullptr; w = w->next)
            out.open('{').key("text").string(utf8_text(w->chars)).key("size").number(w->fontSize).box(*w).close('}');
        out.close(']').close('}');
    }

    void writeFlows()
    {
        out.key("flows").open('[');
        for (const auto& flow : page.flows()) {
            out.open('{').box(*flow).key("blocks").open('[');
            for (const TextBlock* b = flow->firstBlock; b != nullptr; b = b->next) out.number(blockIds[b]);
            out.close(']').close('}');
        }
        out.close(']');
    }

    void writeGroup(const RegionGroup& group)
    {
        // number prints two decimals, so ids and the nested, vertical and ruled values come out as
        // 3.00, 1.00 or 0.00 rather than JSON booleans.
        out.open('{').key("id").number(group.id).key("nested").number(group.nested).key("vertical").number(group.vertical);
        out.key("ruled").number(group.ruleWidth != 0).box(group).key("regions").open('[');
        for (const auto& region : group.regions) {
            out.open('{').box(*region).key("lines").open('[');
            // A line a region holds that the block walk did not number is written as -1.
            for (const TextLine* line : region->lines) out.number(lineIds.count(line) ? lineIds[line] : -1);
            out.close(']').key("groups").open('[');
            // Nested groups are written inside their region by recursion, so the JSON nesting
            // mirrors the group nesting.
            for (const auto& nested : region->nestedGroups) writeGroup(*nested);
            out.close(']').close('}');
        }
        out.close(']').close('}');
    }

    void writeTables(const std::vector<reg_item>& tables)
    {
        out.key("tables").open('[');
        for (const reg_item& table : tables) {
            // Tables with id 0 are left out of the JSON, although look_at still draws their cells.
            if (table.id == 0) continue;
            out.open('{').key("id").number(table.id).box(table).key("cells").open('[');
            for (const table_cell& cell : table.cells) out.open('{').box(cell).close('}');
            out.close(']').close('}');
        }
        out.close(']');
    }

    const TextPage& page;
    const page_margins& margins;
    const options& o;
    json out;
    std::unordered_map<const TextLine*, int> lineIds;
    std::unordered_map<const TextBlock*, int> blockIds;
};

// The boxes over the page's raster: blocks green, lines blue, region groups red, their
// regions orange, table cells magenta.
class page_drawing {
public:
    // The raster's bytes are wrapped with the bitmap's row stride and copied at once, so the image
    // owns its pixels; the format reads three bytes per pixel in RGB order. The scale turns points
    // into pixels: at 144 dpi, a box from x 10 to 20 is drawn from 20 to 40.
    page_drawing(const SplashBitmap& raster, double dpi)
        : image(QImage(raster.getDataPtr(), raster.getWidth(), raster.getHeight(), raster.getRowSize(),
                       QImage::Format_RGB888)
                    .copy()),
          scale(dpi / 72), painter(&image)
    {
    }

    template <class Box> void draw(const Box& b, const QColor& colour, double width)
    {
        painter.setPen(QPen(colour, width));
        // The box is drawn from its min corner, with width and height taken from the max minus the
        // min, all scaled.
        painter.drawRect(QRectF(b.xMin * scale, b.yMin * scale, (b.xMax - b.xMin) * scale, (b.yMax - b.yMin) * scale));
    }

    void drawGroup(const RegionGroup& group)
    {
        // A group is red and its regions orange, and nested groups are drawn by recursion over
        // each region.
        draw(group, Qt::red, 3);
        for (const auto& region : group.regions) {
            draw(*region, QColor(255, 140, 0), 2);
            for (const auto& nested : region->nestedGroups) drawGroup(*nested);
        }
    }

    bool save(const std::string& path)
    {
        // The painter is ended before saving so that all drawing is in the image.
        painter.end();
        return image.save(QString::fromStdString(path), "PNG");
    }

    // image is declared before painter, so the image exists when the painter is constructed on it.
    QImage image;
    double scale;
    QPainter painter;
};

void look_at(const options& o, TextPage& text, const page_margins& margins, const SplashBitmap& raster, double dpi)
{
    const std::vector<reg_item> noTables;
    // A page without rules gets an empty table list, so the JSON has an empty tables array and no
    // cells are drawn.
    const std::vector<reg_item>& tables = text.rules() != nullptr ? text.rules()->regions() : noTables;
    // The model is cleaned before the groups are made and before lines are numbered, so the report
    // shows the cleaned model.
    text.cleanModel();
    const auto groups = text.regionGroups();
    // The report is written in full before any drawing, so a failed PNG still leaves the JSON on
    // standard output.
    const std::string report = page_json(text, margins, o).write(groups, tables);
    std::fwrite(report.data(), 1, report.size(), stdout);
    if (o.png.empty()) return;
    page_drawing drawing(raster, dpi);
    for (const auto& block : text.blocks()) {
        drawing.draw(*block, Qt::darkGreen, 1);
        for (const TextLine* line = block->firstLine; line != nullptr; line = line->next)
            drawing.draw(*line, Qt::blue, 1);
    }
    for (const auto& group : groups) drawing.drawGroup(*group);
    for (const reg_item& table : tables)
        for (const table_cell& cell : table.cells) drawing.draw(cell, Qt::magenta, 1);
    // This throws at level 1 and is caught in main, which prints the text and returns 1.
    if (!drawing.save(o.png)) throw tk_exception("Das Bild kann nicht geschrieben werden: " + o.png, 1);
}

} // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        // Exit status 2 is for bad usage, 1 for a tk_exception and 0 for success.
        std::fputs("usage: fvlayout --src=FILE --page=N [--png=OUT] [--tab] [--mode=1|--frames]\n", stderr);
        return 2;
    }
    try {
        folivert_convertor converter;
        // The layout modes are set before analysis; noframe_mode is on only when neither --mode=1
        // nor --frames is given, which is the case where look_at writes the region plan.
        converter.tables_mode = o.tables;
        converter.physLayout_mode = o.exact;
        converter.noframe_mode = !o.exact && !o.frames;
        const auto document = open_pdf_document(o.source, std::nullopt, std::nullopt);
        // look_at runs inside the callback, so the model, margins and raster references are used
        // only while analyse_page holds them.
        converter.analyse_page(*document, o.page,
                               [&o](TextPage& text, const page_margins& margins, const SplashBitmap& raster,
                                    double dpi) { look_at(o, text, margins, raster, dpi); });
    } catch (const tk_exception& e) {
        std::fprintf(stderr, "%s\n", e.text().c_str());
        return 1;
    }
    return 0;
}
