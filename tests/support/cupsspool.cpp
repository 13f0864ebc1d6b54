/*
 * Looks into the tests' own CUPS spooler: lists the jobs of a queue with the spooled file of each,
 * and reads PDFs back through command-line tools. A list taken by jobs before printing lets
 * jobsSince find what arrived afterwards, and the document path of a job can go straight to the
 * pdf functions. The tools run as child processes with a limit of 30 seconds, and a failure shows
 * as an empty, null, false or -1 result.
 */
#include "tests/support/cupsspool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cups/cups.h>

#include <algorithm>

namespace tessaly::test {

namespace {

QString spoolFolder()
{
    return QFileInfo(qEnvironmentVariable("CUPS_SERVER")).absolutePath() + QStringLiteral("/spool");
}

QByteArray output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QString CupsSpool::unavailableReason()
{
    const QString server = qEnvironmentVariable("CUPS_SERVER");
    if (server.isEmpty())
        return QStringLiteral("CUPS_SERVER is not set: these tests need the private spooler that scripts/test.sh starts");
    if (!QFileInfo(server).exists())
        return QStringLiteral("CUPS_SERVER names no spooler socket: ") + server;
    return {};
}

QList<CupsSpool::Job> CupsSpool::jobs(const QString &queue)
{
    QList<Job> result;
    cups_job_t *list = nullptr;
    const QByteArray name = queue.toUtf8();
    // A failure gives -1, so the loop does not run and the result stays empty. The 0 asks for the
    // jobs of all users, not just the caller's own.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        Job job;
        job.id = list[i].id;
        job.queue = QString::fromUtf8(list[i].dest);
        job.title = QString::fromUtf8(list[i].title);
        // CUPS names a spooled file after the job and document number, so job 7 has d00007-001;
        // only the first document of a job is looked at.
        job.document = spoolFolder() + QStringLiteral("/d%1-001").arg(job.id, 5, 10, QLatin1Char('0'));
        result << job;
    }
    cupsFreeJobs(count, list);
    std::sort(result.begin(), result.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return result;
}

QList<CupsSpool::Job> CupsSpool::jobsSince(const QString &queue, const QList<Job> &before)
{
    // Relies on the order that jobs gives: the last entry has the highest id. After jobs 3 and 5,
    // only those from 6 on are returned.
    const int last = before.isEmpty() ? 0 : before.last().id;
    QList<Job> result;
    for (const Job &job : jobs(queue)) {
        if (job.id > last)
            result << job;
    }
    return result;
}

QString CupsSpool::pdfText(const QString &path)
{
    return QString::fromUtf8(output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

int CupsSpool::pdfPages(const QString &path)
{
    const QString info = QString::fromUtf8(output(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage CupsSpool::pdfPageImage(const QString &path, int page, int dpi, int height)
{
    QStringList arguments {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                           QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    // The height counts pixels at the given resolution: 150 at 300 dpi is the top half inch.
    if (height > 0)
        arguments << QStringLiteral("-y") << QStringLiteral("0") << QStringLiteral("-H") << QString::number(height);
    const QByteArray pgm = output(QStringLiteral("pdftoppm"), arguments << path);
    return QImage::fromData(pgm, "PGM");
}

bool CupsSpool::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace tessaly::test
