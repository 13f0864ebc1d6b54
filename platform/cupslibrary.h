#pragma once

#include <cups/cups.h>

namespace tessaly {

// The functions of libcups that the printer layer calls, looked up in the
// library when printing first needs them, so that the program does not load
// the spooler's client library (and the TLS, Kerberos and service discovery
// libraries it pulls in) at start-up.
struct CupsLibrary {
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::httpAssembleURIf) assembleUriF = nullptr;
    decltype(&::ippAddString) addString = nullptr;
    decltype(&::ippAddStrings) addStrings = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippGetBoolean) getBoolean = nullptr;
    decltype(&::ippGetCount) getCount = nullptr;
    decltype(&::ippGetInteger) getInteger = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
};

// The system's libcups, loaded at the first call and kept for the run.
// Throws PrinterError naming the reason when it cannot be loaded or lacks a
// function; a later call tries again.
const CupsLibrary &Cups();

// Loads the library of that file name (as dlopen looks it up). Throws
// PrinterError naming the reason when it cannot be loaded or lacks a function.
CupsLibrary LoadCupsLibrary(const char *fileName);

} // namespace tessaly
