/*
 * Installs SIG_IGN process-wide with sigaction; programs started through exec inherit the ignored
 * signal.
 */
#include "platform/ignorefilesizesignal.h"

#include <csignal>

namespace tessaly {

void IgnoreFileSizeSignal()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace tessaly
