#pragma once

#include <sys/resource.h>

namespace tessaly::test {

// Limits the size of every file the process writes, for its lifetime: a
// write past the limit fails (EFBIG), as it would on a full disk, whoever
// runs the test, root included. The signal such a write raises is left as
// it is: only the program's start-up (IgnoreFileSizeSignal) keeps it from
// ending the process, so a test must have started as the program does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_valid = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_valid = m_valid && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isValid() const { return m_valid; }

private:
    rlimit m_old {};
    bool m_valid = false;
};

} // namespace tessaly::test
