/*
 * Turns a list of send commands into the sign data of one transmission. AssembleBatch parses each
 * command, reads and encodes its message file and appends the result to one growing string,
 * skipping files that do not exist. Every failure leaves through one helper, so the caller gets a
 * reason and no data, along with what was gathered up to then.
 */
#include "tools/batchassembly.h"

#include "message/encoder.h"
#include "message/groupednumber.h"
#include "message/messagefile.h"

#include <QFile>

namespace tessaly {

namespace {

QString number(std::size_t value)
{
    return GroupedNumber(qint64(value));
}

// Nothing partial goes out: a failed batch holds no data.
BatchAssembly failed(BatchAssembly batch, const QString &failure)
{
    // Missing and LastRead are kept, so the caller can still tell of absent files and show the
    // command reached.
    batch.Failure = failure;
    batch.Data.clear();
    return batch;
}

} // namespace

BatchAssembly AssembleBatch(const std::vector<std::string> &commands, bool urgent, int alarmSeconds)
{
    BatchAssembly batch;
    if (commands.size() > kBatchCommandLimit) {
        return failed(std::move(batch),
                      QStringLiteral("This batch holds %1 send commands, and at most %2 can be sent in one batch.")
                          .arg(number(commands.size()), number(kBatchCommandLimit)));
    }
    std::vector<char> buffer(kBatchMessageBufferSize);
    std::vector<std::string> lines;
    for (const std::string &line : commands) {
        const ParsedSendCommand parsed = ParseSendCommand(line);
        if (!parsed.Command)
            return failed(std::move(batch), parsed.Error);
        const SendCommand &command = *parsed.Command;
        // Set before the file is looked for, so a command whose file is missing counts as read
        // too.
        batch.LastRead = command;
        const QString path = DisplayText(command.Path);
        if (!QFile::exists(path)) {
            batch.Missing << path;
            continue;
        }
        QString error;
        if (!ReadMessageFile(path, &lines, &error))
            return failed(std::move(batch), error);
        const EncodeResult encoded = EncodeMessage(buffer.data(), buffer.size(), lines, command.SignAddress,
                                                   command.MessageNumber, urgent, alarmSeconds);
        if (!encoded.Fits) {
            // One byte of the buffer is kept for the terminating NUL, hence the limit named is its
            // size less one.
            return failed(std::move(batch),
                          QStringLiteral("The message %1 is too large for a batch: its sign data takes %2 bytes, "
                                         "and at most %3 can be sent for one message of a batch.")
                              .arg(path, number(encoded.Size), number(buffer.size() - 1)));
        }
        batch.Data.append(buffer.data(), encoded.Size);
    }
    // At most 128 messages of at most 2,999 bytes each: the whole is measured, then refused.
    if (batch.Data.size() >= kBatchBufferSize) {
        // The bound counts the terminating NUL: 64,999 bytes pass, 65,000 are refused.
        return failed(std::move(batch),
                      QStringLiteral("This batch is too large for the sign: its sign data takes %1 bytes, "
                                     "and at most %2 can be sent in one batch.")
                          .arg(number(batch.Data.size()), number(kBatchBufferSize - 1)));
    }
    return batch;
}

} // namespace tessaly
