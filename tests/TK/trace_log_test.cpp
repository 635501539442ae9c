/*
 * Checks the trace log object and the free trace function, which writes through the one live log.
 * Covered are the level threshold, emptying the file when the log starts, disabled and unwritable
 * logs, time stamps, and silence once the log is gone. Each entry ends in CR LF.
 */
#include "TK/tk_trace.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(trace_log, nothing_is_written_once_the_log_is_gone)
{
    temp_folder folder;
    const std::string path = folder.file("t.log");
    {
        // The arguments are the path, enabled, the level threshold and whether to add time stamps,
        // as the other tests show.
        trace_log log(path.c_str(), true, 1, false);
        trace(1, "kept");
    }
    EXPECT_FALSE(trace_log::exists());
    // A trace call made with no log alive is ignored rather than failing.
    trace(3, "nobody listens %d", 1);
    EXPECT_EQ(read_file(path), "kept\r\n");
}

TEST(trace_log, disabled_log_creates_no_file)
{
    temp_folder folder;
    const std::string path = folder.file("agent.log");
    trace_log log(path.c_str(), false, 3, false);
    trace(3, "src=[%s]", "a");
    EXPECT_FALSE(file_exists(path));
}

TEST(trace_log, threshold_and_multi_line_entries)
{
    temp_folder folder;
    const std::string path = folder.file("t.log");
    trace_log log(path.c_str(), true, 3, false);
    trace(2, "below the threshold");
    // Line feeds inside an entry stay as they are; only the end of the entry gets CR LF.
    trace(3, "src=[%s]\ndest=[%s]", "a", "b");
    EXPECT_EQ(read_file(path), "src=[a]\ndest=[b]\r\n");
}

TEST(trace_log, emptied_once_per_run)
{
    temp_folder folder;
    const std::string path = folder.file("t.log");
    write_file(path, "old run\r\n");
    {
        trace_log log(path.c_str(), true, 1, false);
        EXPECT_EQ(read_file(path), "");
        trace(1, "one");
        trace(1, "two");
    }
    EXPECT_EQ(read_file(path), "one\r\ntwo\r\n");
}

TEST(trace_log, time_stamps_prefix_each_entry)
{
    temp_folder folder;
    const std::string path = folder.file("t.log");
    trace_log log(path.c_str(), true, 1, true);
    trace(1, "x");
    const std::string entry = read_file(path);
    // Eight characters of stamp, a space, the single character x and CR LF make 8 + 1 + 1 + 2 =
    // 12.
    ASSERT_EQ(entry.size(), 12u);
    EXPECT_EQ(entry[2], ':');
    EXPECT_EQ(entry.substr(8), " x\r\n");
}

TEST(trace_log, unwritable_path_is_silent)
{
    trace_log log("/nonexistent-folder/x.log", true, 1, false);
    trace(3, "lost");
    EXPECT_FALSE(file_exists("/nonexistent-folder/x.log"));
}
