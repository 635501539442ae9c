/*
 * Checks how a conversion stops: once through a stop asked for in the on_page_count_known
 * callback, and once by stopping the worker thread partway through, with one and with three page
 * workers. Each time, the output must be a single complete RTF group, and only the source and the
 * output may remain in the folder. No error text may reach the handler. Running the same converter
 * again then starts at page one and converts every page.
 */
#include "conv/fv_conv.h"
#include "tests/support/config_home.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The wizard's worker: runs the process's converter, which it does not own.
class converting_thread : public tk_thread {
public:
    converting_thread() : tk_thread(false) {}
    tk_runnable* create_runnable() override { return folivert_convertor::instance_ptr(); }
};

// One group from the first byte to the last.
void expect_complete_document(const std::string& rtf)
{
    EXPECT_TRUE(rtf.starts_with("{\\rtf")) << rtf.substr(0, 20);
    // A balance of zero together with the header and the final brace means every group opened is
    // closed.
    EXPECT_EQ(brace_balance(rtf), 0);
    // Trailing line breaks are skipped, so the last real byte has to be the brace that closes the
    // document.
    const auto last = rtf.find_last_not_of("\r\n");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(rtf[last], '}');
}

// The document alone beside its source: no temporary file is left.
void expect_only_source_and_document(const test_conversion& c)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(c.folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"in.pdf", "out.doc"}));
}

} // namespace

TEST(stopping, a_stop_asked_for_once_the_page_count_is_known_leaves_a_complete_document_without_pages)
{
    test_conversion c;
    write_simple_pdf(c.source, 2);
    // A first run of two pages leaves current_page_index at 2. The second run then shows whether
    // the index is set back before the callback fires.
    c.run();
    ASSERT_EQ(c.converter.current_page_index, 2u);

    write_simple_pdf(c.source, 5);
    int calls = 0;
    uint32_t count_seen = 0, index_seen = 99;
    c.converter.on_page_count_known = [&] {
        ++calls;
        count_seen = c.converter.page_count;
        index_seen = c.converter.current_page_index;
        c.converter.request_stop();
    };
    const std::string rtf = c.run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count_seen, 5u);
    EXPECT_EQ(index_seen, 0u) << "a second conversion starts at the first page";
    EXPECT_TRUE(c.handler.texts.empty());
    EXPECT_EQ(c.converter.current_page_index, 0u);
    // No \paperh means that no page section was written, though the document itself is still
    // complete.
    EXPECT_EQ(count_of(rtf, "\\paperh"), 0);
    expect_complete_document(rtf);
    expect_only_source_and_document(c);
}

// With one worker and with several, a stop ends the conversion after the pages in flight
// with a complete document of the pages written, and progress counted them in order.
TEST(stopping, stopping_the_worker_keeps_the_pages_done_as_a_complete_document_and_the_next_run_does_all)
{
    constexpr uint32_t pages = 200;
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const scoped_environment_variable workers("FOLIVERT_JOBS", jobs);
        test_conversion c;
        write_simple_pdf(c.source, pages);
        c.converter.src = c.source;
        c.converter.dest = c.destination;
        converting_thread worker;
        worker.start();
        // This waits until at least one page is done, so that the stop comes partway through the
        // 200 pages.
        ASSERT_TRUE(eventually([&] { return c.converter.current_page_index >= 1; }));
        worker.stop();
        const uint32_t done = c.converter.current_page_index;
        EXPECT_LT(done, pages);
        const std::string rtf = read_file(c.destination);
        // Each finished page adds one \paperh, so the pages in the file must equal the progress
        // counter.
        EXPECT_EQ(count_of(rtf, "\\paperh"), static_cast<int>(done));
        expect_complete_document(rtf);
        expect_only_source_and_document(c);
        EXPECT_TRUE(c.handler.texts.empty());

        // Starting the same thread again runs the converter from the first page, not from where
        // the stop left it.
        worker.start();
        ASSERT_TRUE(eventually([&] { return !worker.is_running(); }));
        worker.cleanup();
        EXPECT_EQ(c.converter.current_page_index, pages);
        EXPECT_EQ(count_of(read_file(c.destination), "\\paperh"), static_cast<int>(pages));
        EXPECT_TRUE(c.handler.texts.empty());
    }
}
