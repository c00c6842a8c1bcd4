// A report run on a thread of its own: its thread context is made on that thread, pages are painted there, and the
// GUI hears of progress, file errors and the end through queued signals.
#pragma once

#include <QObject>
#include <QPicture>
#include <QThread>
#include <atomic>
#include <deque>
#include <memory>

#include "framework/report_engine.h"

namespace qv::fw {

class ReportJob : public QObject {
    Q_OBJECT
public:
    enum class Output { Pdf, Pages };

    // A run that streams its pages into the PDF file `path`.
    static std::unique_ptr<ReportJob> toPdf(db::Database& db, ReportDecl decl, ReportInputs inputs,
                                            ReportEnvironment env, const QString& path);
    // A run that keeps its pages for the print preview.
    static std::unique_ptr<ReportJob> toPages(db::Database& db, ReportDecl decl, ReportInputs inputs,
                                              ReportEnvironment env);
    ~ReportJob() override; // cancels and waits for a run still going

    void start();
    void cancel() { cancel_ = true; }
    bool isRunning() const { return thread_ && thread_->isRunning(); }
    bool wait(unsigned long ms = ULONG_MAX); // for tests and shutdown

    const ReportDecl& decl() const { return decl_; }
    const ReportOutcome& outcome() const { return outcome_; } // valid once finished() was emitted
    std::deque<QPicture> takePages() { return std::move(pages_); }

signals:
    void progress(int percent);
    void fileError(int code, const QString& title, const QString& text, const QString& procedure);
    void finished();

private:
    ReportJob(db::Database& db, ReportDecl decl, ReportInputs inputs, ReportEnvironment env, Output output,
              QString path);
    void run(); // on the report's thread

    db::Database& db_;
    ReportDecl decl_;
    ReportInputs inputs_;
    ReportEnvironment env_;
    Output output_;
    QString path_;
    std::atomic<bool> cancel_{false};
    QThread* thread_ = nullptr;
    ReportOutcome outcome_;
    std::deque<QPicture> pages_;
};

// Saves recorded pages to a PDF file on a thread of its own; `done` runs on `context`'s thread afterwards.
void savePagesAsPdf(std::deque<QPicture> pages, ReportPage layout, PdfInfo info, QString path, int from, int to,
                    QObject* context, std::function<void(bool ok, const QString& error)> done);

} // namespace qv::fw
