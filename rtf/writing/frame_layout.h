// The frame-based flowing layout: each block a positioned frame whose lines flow as
// paragraphs; rotated blocks become text boxes.
#pragma once

#include "rtf/model/page_text.h"
#include "rtf/writing/rtf_writing.h"

class rtf_stream;

class frame_writer {
public:
    frame_writer(rtf_stream& out, const colour_list& colours, bool rawOrder);
    // The page's blocks in order, the rotated ones last.
    void dumpFramedPage(const page_text& page);
    void dumpFramedBlock(const TextBlock& block);

private:
    rtf_stream& out;
    const colour_list& colours;
    bool rawOrder;
    // The formatting in force and the open groups carry over from block to block.
    TagWord pageTag;
    writer_flags pageFlags;
};
