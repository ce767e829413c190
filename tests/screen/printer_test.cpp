#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/terminal_backend.h"
#include "screen/video.h"

namespace {

std::string file_text(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, since the tests compare control characters and line
    // ends exactly.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void print_bytes(const std::string& bytes) {
    for (char byte : bytes) screen::printer_put(static_cast<uint8_t>(byte));
}

// The real printer stream, in a directory of its own.
class RealPrinter : public ::testing::Test {
  protected:
    void SetUp() override {
        screen::headless_begin();
        screen::terminal_backend = &screen::real_terminal_backend;
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        directory =
            std::filesystem::temp_directory_path() / ("vornel_printer_" + std::to_string(getpid()));
        std::filesystem::create_directories(directory);
        previous = std::filesystem::current_path();
        // The default VORNEL.PRN and the relative names in the tests are resolved against the
        // working directory, so it has to be the test's own.
        std::filesystem::current_path(directory);
        // A setting inherited from the user's environment would otherwise redirect the test of the
        // default file.
        unsetenv("VORNEL_PRINTER");
    }
    void TearDown() override {
        unsetenv("VORNEL_PRINTER");
        // Goes back before the removal, so that later tests are not left in a directory that no
        // longer exists.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
        screen::headless_begin();
    }
    std::filesystem::path directory;
    std::filesystem::path previous;
};

// Every byte value once, including NUL, line ends and Ctrl+Z, so a stream that translated or
// stopped at one of them would be noticed.
const std::string kAllBytes = [] {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}();

TEST_F(RealPrinter, WithoutSettingBytesAreAppendedUnchangedToVornelPrn) {
    std::string reason;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(screen::printer_open(reason)) << reason;
        print_bytes(kAllBytes);
        print_bytes("\r\n\f\r");
        ASSERT_TRUE(screen::printer_close(reason)) << reason;
    }
    // The second opening must add to the file rather than empty it, hence the same bytes twice.
    EXPECT_EQ(file_text("VORNEL.PRN"), kAllBytes + "\r\n\f\r" + kAllBytes + "\r\n\f\r");
}

TEST_F(RealPrinter, SettingNamesAFileOrACommand) {
    std::string reason;
    setenv("VORNEL_PRINTER", (directory / "report.txt").c_str(), 1);
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes("page one\r\n");
    ASSERT_TRUE(screen::printer_close(reason)) << reason;
    EXPECT_EQ(file_text(directory / "report.txt"), "page one\r\n");

    // A leading | makes the rest a shell command that reads the run on its input. The file is read
    // right after the close, so the close has to wait for the command to end.
    setenv("VORNEL_PRINTER", "|cat > piped.txt", 1);
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes(kAllBytes);
    ASSERT_TRUE(screen::printer_close(reason)) << reason;
    EXPECT_EQ(file_text("piped.txt"), kAllBytes);
    EXPECT_FALSE(std::filesystem::exists("VORNEL.PRN"));
}

TEST_F(RealPrinter, FailuresAreReported) {
    std::string reason;
    // The parent directories do not exist, so the file cannot be created and the opening itself
    // fails.
    setenv("VORNEL_PRINTER", (directory / "no" / "such" / "dir").c_str(), 1);
    EXPECT_FALSE(screen::printer_open(reason));
    EXPECT_NE(reason.find("no/such/dir"), std::string::npos) << reason;

    reason.clear();
    setenv("VORNEL_PRINTER", "|cat > /dev/null; exit 3", 1);
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes("x");
    // The exit code is known only when the command has ended, so the opening succeeds and the
    // close reports it.
    EXPECT_FALSE(screen::printer_close(reason));
    EXPECT_NE(reason.find("code 3"), std::string::npos) << reason;

    // A command that ends without reading: the run fails, the program lives on.
    reason.clear();
    setenv("VORNEL_PRINTER", "|exit 0", 1);
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    // Gives the command time to exit, so the megabyte below goes to a pipe without a reader. By
    // default such a write raises SIGPIPE, which would end the test program.
    usleep(100000);
    print_bytes(std::string(1 << 20, 'p'));
    EXPECT_FALSE(screen::printer_close(reason));
    EXPECT_FALSE(reason.empty());

    reason.clear();
    // This device opens normally and refuses every write for lack of space, so the error can only
    // be reported later.
    setenv("VORNEL_PRINTER", "/dev/full", 1);
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes(std::string(1 << 16, 'f'));
    EXPECT_FALSE(screen::printer_close(reason));
    EXPECT_NE(reason.find("/dev/full"), std::string::npos) << reason;
}

TEST(HeadlessPrinter, RecordsBytesOfARunAndCanFailToOpen) {
    screen::headless_begin();
    std::string reason;
    ASSERT_TRUE(screen::printer_open(reason));
    print_bytes("\x1b@abc");
    EXPECT_TRUE(screen::printer_close(reason));
    EXPECT_EQ(std::string(screen::headless_printer_bytes().begin(),
                          screen::headless_printer_bytes().end()),
              "\x1b@abc");

    screen::headless_fail_printer(true);
    EXPECT_FALSE(screen::printer_open(reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace

namespace {

// A cancelled run gives a command that does not end by itself a second, then
// ends it with whatever it started: the sleep never gets to the cat.
TEST_F(RealPrinter, ACancelledCommandIsEndedAfterASecond) {
    setenv("VORNEL_PRINTER", "|sleep 15; cat > out.txt", 1);
    std::string reason;
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes("a line\r\n");
    screen::printer_cancel();
    // Bytes put after a cancel must do no harm: the run is already given up.
    print_bytes("\f\r");
    const auto started = std::chrono::steady_clock::now();
    // A cancelled run closes with success, although its command was ended by force. The limit of 5
    // seconds below lies well under the 15 of the sleep.
    EXPECT_TRUE(screen::printer_close(reason)) << reason;
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(5));
    // If only the sleep were ended, its shell would go on to the cat and create out.txt; this
    // leaves it time to do so before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists("out.txt"));
}

// A FIFO with no reader would hold the opening for ever: the wait check is
// asked meanwhile, and a cancel ends the wait.
TEST_F(RealPrinter, OpeningAFifoWithoutAReaderCanBeCancelled) {
    ASSERT_EQ(mkfifo("lp.fifo", 0644), 0);
    setenv("VORNEL_PRINTER", "lp.fifo", 1);
    static int checks = 0;
    checks = 0;
    screen::printer_set_wait_check([] { return ++checks == 5; });
    std::string reason;
    EXPECT_FALSE(screen::printer_open(reason));
    EXPECT_TRUE(screen::printer_cancelled());
    EXPECT_EQ(checks, 5);
    EXPECT_FALSE(screen::printer_took_bytes());
    screen::printer_set_wait_check(nullptr);
}

// A printer that takes nothing holds the run at its line only until the
// wait check cancels it; the closing bytes are then dropped, not waited for.
TEST_F(RealPrinter, AWriteThatBlocksCanBeCancelled) {
    ASSERT_EQ(mkfifo("lp.fifo", 0644), 0);
    // A non-blocking open for reading succeeds without a writer. With this end open the printer
    // can open the FIFO, and as nothing is ever read, the pipe fills up.
    const int reader = open("lp.fifo", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setenv("VORNEL_PRINTER", "lp.fifo", 1);
    static int checks = 0;
    checks = 0;
    screen::printer_set_wait_check([] { return ++checks == 3; });
    std::string reason;
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    const std::string line(127, 'x');
    // Each line is 128 bytes, so 2000 lines make 256000, more than the 65536 a Linux pipe holds by
    // default. The limit on lines ends the loop if no cancel comes.
    for (int i = 0; i < 2000 && !screen::printer_cancelled(); ++i) print_bytes(line + "\n");
    EXPECT_TRUE(screen::printer_cancelled());
    EXPECT_EQ(checks, 3);
    print_bytes("\f\r");
    EXPECT_TRUE(screen::printer_close(reason)) << reason;
    screen::printer_set_wait_check(nullptr);
    // Closed only after the printer, so that the run meets a full pipe and not one without a
    // reader.
    close(reader);
}

// The process id a printer command wrote to cmd.pid, once it has.
pid_t command_pid() {
    for (int tries = 0; tries < 500; ++tries) {
        std::ifstream in("cmd.pid");
        pid_t pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

bool process_gone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// A command that never reads, the report small enough to lie in its pipe:
// an Esc long after the report's end still ends it within the grace.
TEST_F(RealPrinter, ACommandThatNeverReadsIsEndedWheneverTheCancelComes) {
    setenv("VORNEL_PRINTER", "|echo $$ > cmd.pid; exec sleep 1000", 1);
    static std::chrono::steady_clock::time_point cancel_at;
    cancel_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    screen::printer_set_wait_check([] { return std::chrono::steady_clock::now() >= cancel_at; });
    std::string reason;
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes("a line\r\n\f\r");
    const pid_t pid = command_pid();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(screen::printer_close(reason)) << reason;
    EXPECT_TRUE(screen::printer_cancelled());
    EXPECT_TRUE(process_gone(pid));
    EXPECT_FALSE(screen::printer_took_bytes());
    screen::printer_set_wait_check(nullptr);
}

// Without an Esc the run does not wait for ever: a command that takes
// nothing for the patience fails the run, saying so, and is ended.
TEST_F(RealPrinter, ACommandThatTakesNothingFailsTheRunAfterThePatience) {
    screen::printer_set_patience(300);
    setenv("VORNEL_PRINTER", "|echo $$ > cmd.pid; exec sleep 1000", 1);
    std::string reason;
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes("a line\r\n");
    const pid_t pid = command_pid();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(screen::printer_close(reason));
    EXPECT_EQ(reason, "the printer command \"echo $$ > cmd.pid; exec sleep 1000\" took 0 of 8 "
                      "bytes, then nothing for 300 ms");
    EXPECT_TRUE(process_gone(pid));

    // One that takes the report but does not end.
    setenv("VORNEL_PRINTER", "|cat > /dev/null; exec sleep 1000", 1);
    ASSERT_TRUE(screen::printer_open(reason)) << reason;
    print_bytes("a line\r\n");
    EXPECT_FALSE(screen::printer_close(reason));
    EXPECT_NE(reason.find("did not end within"), std::string::npos) << reason;
    EXPECT_TRUE(screen::printer_took_bytes());
    screen::printer_set_patience(0);
}

// A command that ends without reading is no print: the run fails with what
// it took, whether it ended before the report was written or after.
TEST_F(RealPrinter, ACommandThatEndsWithoutReadingFailsTheRun) {
    for (const char* command : {"|true", "|exec sleep 0.2"}) {
        SCOPED_TRACE(command);
        setenv("VORNEL_PRINTER", command, 1);
        std::string reason;
        ASSERT_TRUE(screen::printer_open(reason)) << reason;
        if (command[1] == 't') std::this_thread::sleep_for(std::chrono::milliseconds(200));
        print_bytes("a line\r\n");
        EXPECT_FALSE(screen::printer_close(reason));
        EXPECT_NE(reason.find("took 0 of 8 bytes and ended with code 0"), std::string::npos)
            << reason;
        EXPECT_FALSE(screen::printer_took_bytes());
    }
}

}  // namespace
