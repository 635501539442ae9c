// Every input that ever crashed or hung the converter, kept beside this file and
// converted in every layout: each ends in a complete document or a reported error. A page
// beyond its budget is left out of a complete document, which the warning says.
#include "tests/support/config_home.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::filesystem::path folder = FOLIVERT_SOURCE_DIR "/tests/regression";

std::vector<std::string> regression_inputs()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using regression_case = std::tuple<std::string, conversion_layout>;

std::string case_name(const testing::TestParamInfo<regression_case>& info)
{
    std::string name = std::filesystem::path(std::get<0>(info.param)).stem().string() + "_" + std::get<1>(info.param).name;
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

class regression_input : public testing::TestWithParam<regression_case> {};

TEST_P(regression_input, converts_or_reports_an_error)
{
    const auto& [name, layout] = GetParam();
    test_conversion c;
    layout.apply(c.converter);
    c.converter.tables_mode = true;
    c.converter.convert_graphics = true;
    c.source = (folder / name).string();
    const std::string rtf = c.run();
    if (c.handler.texts.empty() || c.handler.levels == std::vector<int>{0}) {
        ASSERT_GE(rtf.size(), 3u);
        EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
        if (!c.handler.texts.empty()) {
            EXPECT_EQ(c.handler.texts[0], std::string(pages_left_out_text) + "1");
        }
    } else {
        EXPECT_EQ(c.handler.levels, std::vector<int>{1}) << c.handler.texts[0];
    }
}

// Three workers each collect the page from their own reading of the file at once, and
// write what one worker writes.
TEST_P(regression_input, several_workers_write_what_one_writes)
{
    const auto& [name, layout] = GetParam();
    std::string one_worker;
    for (const char* jobs : {"1", "3"}) {
        const scoped_environment_variable workers("FOLIVERT_JOBS", jobs);
        test_conversion c;
        layout.apply(c.converter);
        c.converter.tables_mode = true;
        c.converter.convert_graphics = true;
        c.converter.set_page_range("1,1,1");
        c.source = (folder / name).string();
        const std::string outcome = c.run() + (c.handler.texts.empty() ? "" : c.handler.texts[0]);
        if (one_worker.empty()) one_worker = outcome;
        else EXPECT_TRUE(outcome == one_worker) << "the documents differ";
    }
}

INSTANTIATE_TEST_SUITE_P(inputs, regression_input,
                         testing::Combine(testing::ValuesIn(regression_inputs()), testing::ValuesIn(every_layout)),
                         case_name);

} // namespace
