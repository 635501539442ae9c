// How a page's margins follow what the page holds: its ruled tables and its blocks.
#pragma once

class TextPage;
class page_margins;

// The page's ruled tables push the left and top margins out to them.
void take_table_margins(page_margins& margins, const TextPage& page);
// The margins follow the blocks' extent. A page without blocks keeps the margins in
// force (the previous page's, or the initial ones), so a blank page gets ordinary margins.
void fit_margins(page_margins& margins, const TextPage& page);
