// The frame-based flowing layout: each block a positioned frame whose lines flow as
// paragraphs; rotated blocks become text boxes.
#pragma once

#include "rtf/layout/frame_planning.h"
#include "rtf/writing/rtf_writing.h"

class rtf_stream;

class frame_writer {
public:
    frame_writer(rtf_stream& out, const colour_list& colours);
    // The page's blocks in order, the rotated ones last.
    void writePage(const frame_plan& page);
    void writeBlock(const framed_block& block);

private:
    rtf_stream& out;
    const colour_list& colours;
    // The formatting in force and the open groups carry over from block to block.
    TagWord pageTag;
    writer_flags pageFlags;
};
