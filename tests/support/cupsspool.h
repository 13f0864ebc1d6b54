#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly::test {

// What the private print spooler of the tests (scripts/cups-test-server.sh,
// reached through CUPS_SERVER) received.
class CupsSpool {
public:
    struct Job {
        int id = 0;
        QString queue;
        QString title;
        QString document; // the spooled file as submitted
    };

    // Empty when the tests' spooler runs; otherwise why the tests skip.
    static QString unavailableReason();

    // The jobs of a queue (every one, also those completed), oldest first.
    static QList<Job> jobs(const QString &queue);
    // The jobs that a queue received since the list given was taken.
    static QList<Job> jobsSince(const QString &queue, const QList<Job> &before);

    // A PDF's text by pdftotext (pages separated by form feeds), and its page count by pdfinfo.
    static QString pdfText(const QString &path);
    static int pdfPages(const QString &path);
    // The top of a page of a PDF (page from 1; all of it when height is 0) as a
    // grey image by pdftoppm; null when it failed.
    static QImage pdfPageImage(const QString &path, int page, int dpi, int height = 0);
    // Runs a command of the spooler's clients (lpadmin ...); false when it failed.
    static bool run(const QString &program, const QStringList &arguments);
};

} // namespace tessaly::test
