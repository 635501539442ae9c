// The model's characters as UTF-8, for reports and tools that show a page's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string utf8_text(const std::vector<uint32_t>& chars);
