#pragma once

namespace tessaly {

// Keeps a write past the file-size limit (ulimit -f) from ending the
// process: the signal it raises (SIGXFSZ) is ignored, so the write fails
// with EFBIG instead and is reported as any failed write, and the unsaved
// documents stay open. Part of the program's start-up.
void IgnoreFileSizeSignal();

} // namespace tessaly
