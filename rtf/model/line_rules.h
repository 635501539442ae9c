// The rules by which line building lets a word follow the last word of a line; the fast
// walk through the word pools and any plain check of it apply the same ones.
#pragma once

class TextWord;

// How far back the word after last may start: a little overlap, or for right-to-left
// letters anywhere over them, where their marks sit, and just before them, where a letter
// without advance sits.
double nextWordReach(const TextWord& last, double size);

// Does w take no place of its own on a right-to-left line: a word of marks, or a letter
// whose advance is almost nothing, which cursive fonts give to the letters beside it? It
// may follow over the line's last letter, and the next word follows that letter, not w.
bool takesNoPlace(const TextWord& w, double size);

// May w1 follow last on a line of the given size, with baselines from minBase to maxBase?
// markReach is nextWordReach(last, size).
bool followsOnLine(const TextWord& last, const TextWord& w1, double size, double minBase, double maxBase,
                   double markReach);
