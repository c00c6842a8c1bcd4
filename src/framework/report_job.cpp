/*
 * Runs a report on a worker thread and leaves either a PDF file or recorded pages. start() makes
 * the thread, run() picks the sink and calls runReport there, and the results go into outcome_ and
 * pages_ without a lock, so the owner reads them only after finished(). cancel_ is atomic because
 * the owner sets it while the run is going. savePagesAsPdf stands apart from the job and writes
 * pages already recorded.
 */
#include "framework/report_job.h"

#include <memory>

namespace qv::fw {

ReportJob::ReportJob(db::Database& db, ReportDecl decl, ReportInputs inputs, ReportEnvironment env, Output output,
                     QString path)
    : db_(db), decl_(std::move(decl)), inputs_(std::move(inputs)), env_(std::move(env)), output_(output),
      path_(std::move(path))
{
}

std::unique_ptr<ReportJob> ReportJob::toPdf(db::Database& db, ReportDecl decl, ReportInputs inputs,
                                            ReportEnvironment env, const QString& path)
{
    return std::unique_ptr<ReportJob>(
        new ReportJob(db, std::move(decl), std::move(inputs), std::move(env), Output::Pdf, path));
}

std::unique_ptr<ReportJob> ReportJob::toPages(db::Database& db, ReportDecl decl, ReportInputs inputs,
                                              ReportEnvironment env)
{
    return std::unique_ptr<ReportJob>(
        new ReportJob(db, std::move(decl), std::move(inputs), std::move(env), Output::Pages, {}));
}

ReportJob::~ReportJob()
{
    if (thread_) {
        // Without the flag the wait below would last until the whole report is read. The wait must
        // come before the delete, since a QThread may not be destroyed while it runs.
        cancel_ = true;
        thread_->wait();
        delete thread_;
    }
}

void ReportJob::start()
{
    // thread_ is not cleared when the run ends, so a job runs once and a second start does
    // nothing.
    if (thread_)
        return;
    thread_ = QThread::create([this] { run(); });
    // With the job as context, finished() is emitted on the job's own thread, after run() has
    // written its results.
    connect(thread_, &QThread::finished, this, [this] { emit finished(); });
    thread_->start();
}

bool ReportJob::wait(unsigned long ms)
{
    if (!thread_)
        return true;
    // The default waits without limit; 500 gives up after half a second and returns false if the
    // run is still going.
    if (ms == ULONG_MAX)
        return thread_->wait();
    return thread_->wait(QDeadlineTimer(static_cast<qint64>(ms)));
}

void ReportJob::run()
{
    auto onProgress = [this](int p) { emit progress(p); };
    auto onError = [this](const db::ErrorReport& e) {
        emit fileError(static_cast<int>(e.code), e.title, e.text, e.procedure);
    };
    if (output_ == Output::Pdf) {
        PdfSink sink(path_, decl_.page, pdfInfoOf(decl_));
        outcome_ = runReport(db_, decl_, inputs_, env_, sink, &cancel_, onProgress, onError);
    } else {
        PictureSink sink(decl_.page);
        outcome_ = runReport(db_, decl_, inputs_, env_, sink, &cancel_, onProgress, onError);
        // A cancelled or failed run leaves pages_ empty.
        if (outcome_.status == ReportStatus::Completed)
            pages_ = sink.takePages();
    }
}

void savePagesAsPdf(std::deque<QPicture> pages, ReportPage layout, PdfInfo info, QString path, int from, int to,
                    QObject* context, std::function<void(bool, const QString&)> done)
{
    // pictures share their data; the saving thread gets copies of its own
    std::deque<QPicture> copies;
    for (const QPicture& p : pages) {
        QPicture c;
        c.setData(p.data(), p.size());
        c.setBoundingRect(p.boundingRect());
        copies.push_back(std::move(c));
    }
    pages.clear();
    struct Result {
        bool ok = false;
        QString error;
    };
    // Shared by both lambdas: the worker fills it, and the finished handler reads it once the
    // worker is done.
    auto result = std::make_shared<Result>();
    QThread* thread = QThread::create([copies = std::move(copies), layout, info, path, from, to, result] {
        result->ok = writePagesToPdf(copies, layout, info, path, from, to, &result->error);
    });
    // queued to the context's thread; dropped when the context is gone
    QObject::connect(thread, &QThread::finished, context, [result, done = std::move(done)] {
        if (done)
            done(result->ok, result->error);
    });
    // No one keeps the pointer, so the thread object removes itself.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace qv::fw
