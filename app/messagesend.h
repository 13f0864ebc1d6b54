#pragma once

#include "link/sigdlgvalues.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace tessaly {

// What Send Message, Activate Message and Character Count do with a message
// once the operator has chosen it: its sign data, the size check, the
// transmission.

// Sends zero-terminated sign data; true when the serial port could not be opened.
using SignDataTransmitter = std::function<bool(const char *data)>;

struct SendResult {
    // Why the sign data was refused before anything was sent; empty when it was not.
    QString refusal;
    // The transmission's serial port could not be opened.
    bool portFailed = false;
};

// Asked before sending data that the IP list cannot deliver whole; true goes ahead.
using SendWarning = std::function<bool(const QString &warning)>;

// The message's lines as sign data for the target, refused whole when it
// would not fit the message buffer. On the IP list, data longer than one
// address takes within its time limit is sent only when goAhead agrees.
SendResult SendMessageToSign(const std::vector<std::string> &lines, const SigdlgValues &target,
                             const SignDataTransmitter &transmit, const SendWarning &goAhead = {});
// The sign data that makes the target's sign show a message it stores.
SendResult ActivateMessageOnSign(const SigdlgValues &target, const SignDataTransmitter &transmit);

struct CharacterCountResult {
    bool fits = true;
    // The count for an information box, or why the message cannot be sent.
    QString text;
};

// The storage the message's text takes in the sign, whatever the target;
// on the IP list, also whether one address can take it within its time limit.
CharacterCountResult CountCharacters(const std::vector<std::string> &lines);

} // namespace tessaly
