#include "base/posix_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace tabulo {
namespace {

std::atomic<int> g_signalsTaken{0};

// A pipe, and a signal whose handler is installed without SA_RESTART: a
// read or write blocked when it arrives returns early, with EINTR when no
// byte had moved yet, else with fewer bytes than asked for. The pipe stands
// in for a slow disk or a network file system, where a call waits long
// enough for a signal to catch it.
class Interrupted : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct sigaction taking {};
        taking.sa_handler = [](int) { g_signalsTaken.fetch_add(1); };
        sigemptyset(&taking.sa_mask);
        taking.sa_flags = 0;
        ASSERT_EQ(::sigaction(SIGUSR1, &taking, &m_before), 0);
        g_signalsTaken = 0;
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        m_reading.reset(ends[0]);
        m_writing.reset(ends[1]);
        m_thread = ::pthread_self();
        m_tid = ::gettid();
        if (!std::ifstream(syscallFile()))
            GTEST_SKIP() << "the system does not show where a thread waits";
    }

    void TearDown() override { ::sigaction(SIGUSR1, &m_before, nullptr); }

    std::string syscallFile() const { return "/proc/self/task/" + std::to_string(m_tid) + "/syscall"; }

    // False when `holds` does not come true within ten seconds: the step
    // the test waits for never came.
    template <typename Condition>
    static bool eventually(Condition holds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!holds()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The test's thread waits inside the system call `number`.
    bool blockedIn(long number) const
    {
        return eventually([&] {
            long current = -1;
            return std::ifstream(syscallFile()) >> current && current == number;
        });
    }

    // Sends the signal; true once the test's thread has taken it.
    bool interrupt() const
    {
        const int before = g_signalsTaken;
        ::pthread_kill(m_thread, SIGUSR1);
        return eventually([before] { return g_signalsTaken != before; });
    }

    bool put(std::string_view bytes) const
    {
        return ::write(m_writing.get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // Everything put into the pipe has been read.
    bool drained() const
    {
        return eventually([this] {
            int bytes = -1;
            return ::ioctl(m_writing.get(), FIONREAD, &bytes) == 0 && bytes == 0;
        });
    }

    Descriptor m_reading;
    Descriptor m_writing;

private:
    struct sigaction m_before {};
    pthread_t m_thread{};
    pid_t m_tid = 0;
};

TEST_F(Interrupted, AReadThatASignalBreaksOffOrCutsShortGoesOnUntilAllIsIn)
{
    bool sawEveryStep = false;
    std::thread other([&] {
        // Interrupted before any byte came (EINTR), then given only part
        // of what it asks for.
        sawEveryStep =
            blockedIn(SYS_read) && interrupt() && blockedIn(SYS_read) && put("abcd") && drained() && put("efghij");
        if (!sawEveryStep)
            m_writing.reset();  // the read ends instead of waiting for ever
    });
    std::string into(10, '\0');
    const Transfer got = ReadAll(m_reading.get(), into.data(), into.size());
    other.join();

    ASSERT_TRUE(sawEveryStep);
    EXPECT_EQ(g_signalsTaken, 1);
    EXPECT_EQ(got.error, 0);
    EXPECT_EQ(got.done, 10u);
    EXPECT_EQ(into, "abcdefghij");
}

TEST_F(Interrupted, AWriteThatASignalCutsShortOrBreaksOffGoesOnUntilAllIsOut)
{
    const int capacity = ::fcntl(m_writing.get(), F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    std::string bytes;
    for (int i = 0; i < 2 * capacity + 100; ++i)
        bytes.push_back(static_cast<char>('a' + i % 26));

    bool sawEveryStep = false;
    std::string arrived(bytes.size(), '\0');
    Transfer taken;
    std::thread other([&] {
        // The pipe is full after `capacity` bytes and the write waits: it
        // is cut short; the next one finds the pipe full and moves nothing
        // (EINTR).
        sawEveryStep = blockedIn(SYS_write) && interrupt() && blockedIn(SYS_write) && interrupt();
        taken = ReadAll(m_reading.get(), arrived.data(), arrived.size());
    });
    const Transfer written = WriteAll(m_writing.get(), bytes);
    m_writing.reset();  // what the other thread reads ends here
    other.join();

    ASSERT_TRUE(sawEveryStep);
    EXPECT_EQ(g_signalsTaken, 2);
    EXPECT_EQ(written.error, 0);
    EXPECT_EQ(written.done, bytes.size());
    EXPECT_EQ(taken.done, bytes.size());
    EXPECT_TRUE(arrived == bytes) << "the bytes that arrived are not the ones written";
}

}  // namespace
}  // namespace tabulo
