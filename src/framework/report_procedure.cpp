/*
 * Takes a report through its windows: an optional choice of order, a progress window while a
 * ReportJob reads, then the preview. Without order choices the procedure's own window shows the
 * progress; with them it is the order list, and ownProgress_ holds a second window for the
 * progress. stage_ says which step is current, and handlers check it so that a click or signal
 * belonging to another step has no effect. prepare() has to capture the inputs before init() can
 * start the reading. The job's signals feed showProgress() and end in readingDone(), which opens
 * the preview or finishes the procedure.
 */
#include "framework/report_procedure.h"
#include "framework/runtime.h"

#include <QListWidget>
#include <QProgressBar>

namespace qv::fw {

namespace {

const QString kThermometer = QStringLiteral("?PROGRESS:THERMOMETER");
const QString kPctText = QStringLiteral("?PROGRESS:PCTTEXT");
const QString kUserString = QStringLiteral("?PROGRESS:USERSTRING");
const QString kProgressCancel = QStringLiteral("?PROGRESS:CANCEL");
const QString kOrderList = QStringLiteral("?ORDERLIST");

} // namespace

ReportProcedure::ReportProcedure(Runtime& rt, db::ThreadContext& ctx, ReportDecl decl, ReportEnvironment env)
    : Procedure(rt, ctx), decl_(std::move(decl)), env_(std::move(env))
{
    // the progress window keeps its place as the program's table of kept places says, where it names the report
    decl_.savePosition = rt.keepsPlace(decl_.name, decl_.savePosition);
}

ReportProcedure::~ReportProcedure()
{
    // The job may still be running and stops only when job_ itself is destroyed, after this body.
    // Its signals are cut first so that none arrives for windows already gone.
    if (job_)
        job_->disconnect(this);
    dropWindows(false);
}

// Null while the order is being chosen, because the procedure's own window is the order list then.
BuiltWindow* ReportProcedure::progressWindow() const
{
    if (ownProgress_)
        return ownProgress_.get();
    return decl_.orderChoices.empty() ? const_cast<ReportProcedure*>(this)->window() : nullptr;
}

QWidget* ReportProcedure::shownFrame() const
{
    // the preview once it shows, else the progress window that followed "Select the Order", else the run's own
    if (preview_)
        return frameOf(preview_);
    if (ownProgress_)
        return frameOf(ownProgress_->widget());
    return Procedure::shownFrame();
}

WindowDecl ReportProcedure::declaration() const
{
    return decl_.orderChoices.empty() ? progressWindowDecl(decl_) : orderWindowDecl(decl_);
}

bool ReportProcedure::keepsPlace(const WindowDecl& decl) const
{
    (void)decl;
    // "Select the Order" keeps no place: it opens centred each time, and the report's section is the progress
    // window's
    return decl_.orderChoices.empty() && decl_.savePosition;
}

void ReportProcedure::prepare()
{
    // The print key and every other process-wide value as they are now: a form that writes the key again after this
    // start does not change what this run prints.
    inputs_ = ReportInputs::capture(ctx().globals());
}

void ReportProcedure::init()
{
    if (decl_.orderChoices.empty()) {
        startReading();
        return;
    }
    stage_ = Stage::ChoosingOrder;
    // Selects the first row, so that "&OK" pressed at once passes on a real order and not an empty
    // one.
    if (auto* list = qobject_cast<QListWidget*>(window()->control(kOrderList)); list && list->count() > 0)
        list->setCurrentRow(0);
}

QString ReportProcedure::chosenOrder() const
{
    auto* list = qobject_cast<QListWidget*>(const_cast<ReportProcedure*>(this)->window()->control(kOrderList));
    return list && list->currentItem() ? list->currentItem()->text() : QString();
}

void ReportProcedure::takeAccepted(const QString& control)
{
    const QString c = control.toUpper();
    if (stage_ == Stage::ChoosingOrder) {
        if (c == QLatin1String("?OK") || c == kOrderList) { // a double click on the list is "&OK"
            // Must be set before startReading(), which copies inputs_ into the job.
            inputs_.order = chosenOrder();
            startReading();
        } else if (c == QLatin1String("?CANCEL")) {
            finish(db::Response::Cancelled);
        }
        return;
    }
    // Reached when the procedure's own window shows the progress; the separate progress window
    // calls cancelRun() from its own event handler.
    if (stage_ == Stage::Reading && c == kProgressCancel)
        cancelRun();
}

bool ReportProcedure::takeCloseRequest()
{
    if (stage_ == Stage::Reading) {
        cancelRun(); // the run ends when the reading thread has stopped
        return false;
    }
    return true;
}

void ReportProcedure::startReading()
{
    if (stage_ == Stage::ChoosingOrder) {
        // "Select the Order" gives way to the progress window
        ownProgress_ = WindowBuilder::build(progressWindowDecl(decl_), &ctx(), &vars());
        QWidget* frame = placeWindow(runtime(), ownProgress_->widget(), ownProgress_->decl().caption);
        // This window is built here and not by the procedure, so its cancel button and its closing
        // are both tied to cancelRun() by hand.
        ownProgress_->onEvent([this](const Event& e) {
            if ((e.kind == EventKind::Accepted && e.control.toUpper() == kProgressCancel) ||
                e.kind == EventKind::CloseWindow)
                cancelRun();
        });
        // Only hidden, as it remains the procedure's own window and this call may come from its
        // "&OK" button.
        if (QWidget* order = frameOf(window()->widget()))
            order->hide();
        showKeptOrCentred(runtime(), frame, decl_.name, decl_.savePosition);
    }
    // Set before the job starts, because readingDone() ignores a finish that comes in any other
    // stage.
    stage_ = Stage::Reading;
    progressWindow()->setText(kUserString, QString());
    showProgress(0);

    // The job gets its own copies of the declaration, inputs and environment. The signals are
    // connected before start() so that none is missed.
    job_ = ReportJob::toPages(runtime().database(), decl_, inputs_, env_);
    connect(job_.get(), &ReportJob::progress, this, &ReportProcedure::showProgress);
    connect(job_.get(), &ReportJob::fileError, this,
            [this](int code, const QString& title, const QString& text, const QString& procedure) {
                runtime().reportError({static_cast<db::ErrorCode>(code), title, text, procedure});
            });
    connect(job_.get(), &ReportJob::finished, this, &ReportProcedure::readingDone);
    job_->start();
}

void ReportProcedure::showProgress(int percent)
{
    BuiltWindow* w = progressWindow();
    if (!w)
        return;
    if (auto* bar = qobject_cast<QProgressBar*>(w->control(kThermometer)))
        bar->setValue(percent);
    // 42 sets the bar to 42 and the text to "42% Completed".
    w->setText(kPctText, QStringLiteral("%1% Completed").arg(percent));
}

void ReportProcedure::cancelRun()
{
    // When the thread has ended but its finished signal is still queued, the cancel is ignored and
    // the outcome stands: a completed report still opens its preview.
    if (!job_ || !job_->isRunning())
        return;
    // This only asks. The window stays up until finished() arrives, and its button is disabled
    // meanwhile to show that the request was taken.
    job_->cancel();
    if (BuiltWindow* w = progressWindow())
        w->setEnabled(kProgressCancel, false);
}

void ReportProcedure::readingDone()
{
    if (stage_ != Stage::Reading)
        return;
    // The thread has ended by now, so the results can be read without a lock; the pages are moved
    // out of the job.
    outcome_ = job_->outcome();
    std::deque<QPicture> pages = job_->takePages();
    if (ownProgress_) {
        QWidget* frame = frameOf(ownProgress_->widget());
        // keepsPlace() answers false for a report with order choices, so this window's place is
        // stored here, under the report's name.
        if (decl_.savePosition)
            runtime().savePosition(decl_.name, frame);
        frame->hide();
    } else if (QWidget* frame = frameOf(window()->widget())) {
        frame->hide();
    }
    switch (outcome_.status) {
    case ReportStatus::Completed:
        showPreview(std::move(pages));
        break;
    case ReportStatus::NoRecords:
        runtime().show(
            {QStringLiteral("No Records"), QStringLiteral("There are no records available to process."), {}, false});
        finish(db::Response::Cancelled);
        break;
    case ReportStatus::Cancelled:
        finish(db::Response::Cancelled);
        break;
    case ReportStatus::Failed:
        // An error marked as reported has already gone through the job's fileError signal; showing
        // it here would announce it twice.
        if (!outcome_.reported && !outcome_.error.isEmpty())
            runtime().show({decl_.name, outcome_.error, {}, true});
        finish(db::Response::Cancelled);
        break;
    }
}

void ReportProcedure::showPreview(std::deque<QPicture> pages)
{
    stage_ = Stage::Previewing;
    preview_ = new ReportPreview(runtime(), decl_, std::move(pages));
    // The first text that is not empty wins: previewTitle, then title, then the report's name.
    const QString caption = !decl_.previewTitle.isEmpty() ? decl_.previewTitle
                            : decl_.title.isEmpty()       ? decl_.name
                                                          : decl_.title;
    QWidget* frame = placeWindow(runtime(), preview_, caption);
    // One section serves the previews of all reports, not one section for each.
    runtime().restorePosition(kPreviewSection, frame);
    // Closing the preview without printing also ends as Completed. A failure only shows its
    // message and leaves the preview open.
    connect(preview_, &ReportPreview::printed, this, [this] { finish(db::Response::Completed); });
    connect(preview_, &ReportPreview::closed, this, [this] { finish(db::Response::Completed); });
    connect(preview_, &ReportPreview::failed, this, [this](const QString& message) {
        runtime().show({decl_.title, message, {}, true});
    });
    frame->showMaximized();
}

void ReportProcedure::kill()
{
    // Remembered because the stage is overwritten next, while the saving of the place below
    // depends on the old one.
    const Stage was = stage_;
    stage_ = Stage::Ended;
    if (job_) {
        // Disconnecting first keeps readingDone() from being called for a run that is being
        // abandoned. wait() then blocks until the reading thread has stopped.
        job_->disconnect(this);
        job_->cancel();
        job_->wait();
    }
    // Only for a reading cut short here; after a normal end readingDone() has already saved the
    // place.
    if (ownProgress_ && was == Stage::Reading && decl_.savePosition)
        runtime().savePosition(decl_.name, frameOf(ownProgress_->widget()));
    if (preview_ && !preview_->isClosing())
        preview_->saveSettings();
    dropWindows(true);
}

void ReportProcedure::dropWindows(bool later)
{
    // later: we may be inside one of their handlers
    auto drop = [later](QWidget* frame) {
        if (!frame)
            return;
        frame->hide();
        if (later)
            frame->deleteLater();
        else
            delete frame;
    };
    if (ownProgress_) {
        drop(frameOf(ownProgress_->widget()));
        ownProgress_.reset();
    }
    if (preview_) {
        // Cut before the frame is hidden and deleted, so that a closed signal from the preview
        // cannot call finish() again.
        preview_->disconnect(this);
        drop(frameOf(preview_));
        preview_ = nullptr;
    }
}

void registerReport(Runtime& rt, const QString& name, std::function<ReportDecl()> declare,
                    std::optional<ReportEnvironment> env)
{
    // declare runs at each start, so every run has a fresh declaration. Without an env, the
    // environment is worked out from the runtime's database at that moment too.
    rt.registerProcedure(name, [name, declare = std::move(declare), env](Runtime& r, db::ThreadContext& ctx) {
        ReportDecl decl = declare();
        // The name is also the key under which the progress window's place is kept, so a nameless
        // declaration takes the registered one.
        if (decl.name.isEmpty())
            decl.name = name;
        return std::make_unique<ReportProcedure>(r, ctx, std::move(decl),
                                                 env ? *env : ReportEnvironment::forDatabase(r.database()));
    });
}

} // namespace qv::fw
