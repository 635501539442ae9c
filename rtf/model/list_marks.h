// The marks that start an item of a list or a numbered clause: bullets, numbers and
// letters followed by a full stop or a closing parenthesis, numbers in parentheses,
// section signs.
#pragma once

#include "rtf/model/TextLine.h"

// The line starts with a list mark and a space: "•", "– ", "1. ", "2) ", "1.2.", "3.1 Title",
// "a) ", "(b) ", "(iv) ", "§ 4".
bool startsWithListMark(const TextLine& line);

// The line is nothing but a number ("4", "4.2", "IV."): a list's or contents entry's number
// set apart from its text.
bool isNumberOnly(const TextLine& line);

// The line is nothing but a list mark: a number, a bullet or dash, a letter or numeral
// with a closing parenthesis, a number in parentheses ("3.", "•", "b)", "(iv)").
bool isMarkOnly(const TextLine& line);
