#pragma once

#include "platform/printer.h"

#include <QList>

#include <deque>
#include <optional>

namespace tessaly::test {

// A printer that records every job as pages of texts at positions, with a
// page size and text height that the test sets, and scripted failures and
// dialog answers. Installed as the printer in use for its lifetime.
class RecordingPrinter : public Printer {
public:
    struct Text {
        int x;
        int y;
        QString text;
        bool operator==(const Text &) const = default;
    };
    using Page = QList<Text>;
    struct Job {
        QString printer;
        QString title;
        QFont font;
        QList<Page> pages;
        bool ended = false;     // handed to the spooler
        bool abandoned = false; // aborted after its begin
    };

    RecordingPrinter() { SetThePrinter(this); }
    ~RecordingPrinter() override { SetThePrinter(nullptr); }

    // Set by the test.
    QStringList names {QStringLiteral("Printer A")};
    QString current = QStringLiteral("Printer A");
    int width = 1000;
    int height = 1400;
    int lineHeight = 20;   // the height of every text, "D" among them
    int charWidth = 10;    // every character is this wide
    std::optional<QString> failBegin; // the next beginDoc throws this
    std::optional<QString> failEnd;   // the next endDoc throws this
    std::optional<QString> failNewPage; // the next newPage throws this
    // Answers of the print and setup dialogs (false when none is left); a
    // name given with an answer becomes the current printer.
    struct DialogAnswer {
        bool confirmed;
        QString choosePrinter;
    };
    std::deque<DialogAnswer> dialogAnswers;

    // Recorded.
    QList<Job> jobs;
    int printDialogs = 0;
    int setupDialogs = 0;

    QStringList printerNames() const override { return names; }
    QString printerName() const override { return current; }
    void setPrinterName(const QString &name) override { current = name; }

    bool printDialog(QWidget *) override
    {
        ++printDialogs;
        return answerDialog();
    }
    bool printerSetupDialog(QWidget *) override
    {
        ++setupDialogs;
        return answerDialog();
    }

    void setTitle(const QString &title) override { m_title = title; }
    void beginDoc() override
    {
        if (m_open)
            throw PrinterError(QStringLiteral("a job is already open"));
        if (failBegin) {
            const QString reason = *failBegin;
            failBegin.reset();
            throw PrinterError(reason);
        }
        jobs.append(Job {current, m_title, m_font, {Page()}, false, false});
        m_open = true;
    }
    void newPage() override
    {
        Job &job = openJob();
        if (failNewPage) {
            const QString reason = *failNewPage;
            failNewPage.reset();
            throw PrinterError(reason);
        }
        job.pages.append(Page());
    }
    void endDoc() override
    {
        Job &job = openJob();
        m_open = false;
        if (failEnd) {
            const QString reason = *failEnd;
            failEnd.reset();
            job.abandoned = true;
            throw PrinterError(reason);
        }
        job.ended = true;
    }
    void abort() override
    {
        if (!m_open)
            return;
        m_open = false;
        jobs.last().abandoned = true;
    }
    bool printing() const override { return m_open; }

    int pageNumber() const override { return m_open ? int(jobs.last().pages.size()) : 0; }
    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }

    void setFont(const QFont &font, const QColor &) override { m_font = font; }
    void textOut(int x, int y, const QString &text) override { openJob().pages.last().append(Text {x, y, text}); }
    int textWidth(const QString &text) const override { return int(text.size()) * charWidth; }
    int textHeight(const QString &) const override { return lineHeight; }

    QFont font() const { return m_font; }

private:
    Job &openJob()
    {
        if (!m_open)
            throw PrinterError(QStringLiteral("no job is open"));
        return jobs.last();
    }
    bool answerDialog()
    {
        if (dialogAnswers.empty())
            return false;
        const DialogAnswer answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        if (answer.confirmed && !answer.choosePrinter.isEmpty())
            current = answer.choosePrinter;
        return answer.confirmed;
    }

    QString m_title;
    QFont m_font;
    bool m_open = false;
};

} // namespace tessaly::test
