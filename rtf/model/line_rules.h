// The rules by which line building lets a word follow the last word of a line; the fast
// walk through the word pools and any plain check of it apply the same ones.
#pragma once

class TextWord;

// How far back the word after last may start: a little overlap, or for right-to-left
// letters anywhere over them, where their marks sit.
double nextWordReach(const TextWord& last, double size);

// May w1 follow last on a line of the given size, with baselines from minBase to maxBase?
// markReach is nextWordReach(last, size).
bool followsOnLine(const TextWord& last, const TextWord& w1, double size, double minBase, double maxBase,
                   double markReach);
