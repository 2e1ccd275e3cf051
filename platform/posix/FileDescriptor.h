#pragma once

#include <unistd.h>

#include <utility>

namespace platform {

// A file descriptor closed on every path; closing it also gives back the locks taken through it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Hands the descriptor to a longer-lived owner.
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace platform
