/*
 * Loads libcups at run time and fills a table of its functions. Cups() holds the shared table:
 * under a lock it calls LoadCupsLibrary(), which opens the library and has resolve() look up each
 * symbol, and a failure in either step leaves as a PrinterError with the loader's reason.
 */
#include "platform/cupslibrary.h"

#include "platform/printer.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace tessaly {

namespace {

// dlerror() of the last failed call, or a stand-in when it has none.
QString loaderError()
{
    // dlerror() clears its message when read, so it is called once and the result kept; it has to
    // be read before another loader call replaces it.
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown reason");
}

// The member passed in supplies the type for the cast, and nothing checks it against the symbol
// name, so the two have to be changed together.
template <typename Function>
void resolve(void *handle, Function &function, const char *symbol)
{
    void *address = dlsym(handle, symbol);
    if (!address)
        throw PrinterError(QStringLiteral("Printing is not available: %1").arg(loaderError()));
    function = reinterpret_cast<Function>(address);
}

} // namespace

CupsLibrary LoadCupsLibrary(const char *fileName)
{
    // The handle stays open for the run: the functions taken from it are
    // kept, and libcups sets up per-thread state that must outlive them.
    void *handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw PrinterError(QStringLiteral("Printing is not available: %1").arg(loaderError()));
    CupsLibrary library;
    try {
        resolve(handle, library.addOption, "cupsAddOption");
        resolve(handle, library.cancelJob2, "cupsCancelJob2");
        resolve(handle, library.createJob, "cupsCreateJob");
        resolve(handle, library.doRequest, "cupsDoRequest");
        resolve(handle, library.finishDocument, "cupsFinishDocument");
        resolve(handle, library.freeOptions, "cupsFreeOptions");
        resolve(handle, library.lastError, "cupsLastError");
        resolve(handle, library.lastErrorString, "cupsLastErrorString");
        resolve(handle, library.startDocument, "cupsStartDocument");
        resolve(handle, library.writeRequestData, "cupsWriteRequestData");
        resolve(handle, library.assembleUriF, "httpAssembleURIf");
        resolve(handle, library.addString, "ippAddString");
        resolve(handle, library.addStrings, "ippAddStrings");
        resolve(handle, library.deleteIpp, "ippDelete");
        resolve(handle, library.findAttribute, "ippFindAttribute");
        resolve(handle, library.getBoolean, "ippGetBoolean");
        resolve(handle, library.getCount, "ippGetCount");
        resolve(handle, library.getInteger, "ippGetInteger");
        resolve(handle, library.getString, "ippGetString");
        resolve(handle, library.newRequest, "ippNewRequest");
    } catch (...) {
        // The half-filled table is dropped with the exception, so none of its pointers outlive the
        // handle; the error text was taken before this call.
        dlclose(handle);
        throw;
    }
    return library;
}

const CupsLibrary &Cups()
{
    static std::mutex mutex;
    static std::optional<CupsLibrary> library;
    const std::lock_guard lock(mutex);
    // A load that throws leaves the optional empty, so the next call starts over. Once filled it
    // is not changed again, so callers use the reference without the lock.
    if (!library)
        library = LoadCupsLibrary("libcups.so.2");
    return *library;
}

} // namespace tessaly
