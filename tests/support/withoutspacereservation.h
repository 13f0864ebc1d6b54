#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <thread>

namespace tessaly::test {

// Runs work on a thread of its own on which fallocate() fails with
// EOPNOTSUPP, as it does on a file system that cannot reserve space (NFS
// before 4.2, many SMB shares). The rest of the process is not affected.
// False, with work not run, when the thread cannot be set up so.
inline bool RunWithoutSpaceReservation(const std::function<void()> &work)
{
    bool ready = false;
    std::thread thread([&] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fallocate, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        // Both hold for this thread alone and end with it.
        ready = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
                && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
        if (ready)
            work();
    });
    thread.join();
    return ready;
}

} // namespace tessaly::test
