// The controls of the file page and their places.
#pragma once

#include <utility>
#include <vector>

class QWidget;

using file_page_controls = std::vector<std::pair<int, QWidget*>>;

// Builds the controls on the page and returns them with their numbers.
file_page_controls lay_out_file_page(QWidget& page);
