#pragma once

#include <unistd.h>

#include <utility>

namespace tabulo {

// An open file descriptor that is closed exactly once, however the code
// that opened it returns.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    explicit operator bool() const { return valid(); }
    // Hands the descriptor over to the caller, who closes it.
    int release() { return std::exchange(m_fd, -1); }
    // Closes the one held and holds `fd` instead; false when that close
    // reported an error (which, after a write, may mean lost data).
    bool reset(int fd = -1)
    {
        const int old = std::exchange(m_fd, fd);
        return old < 0 || ::close(old) == 0;
    }
    // Closes it now; false when closing reported an error (a network file
    // system may report a failed write only here).
    bool close() { return reset(); }

private:
    int m_fd = -1;
};

}  // namespace tabulo
