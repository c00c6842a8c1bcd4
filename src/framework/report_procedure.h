// A declared report as a procedure: registered under its name, it is started like any procedure
// (Runtime::start("ReportKata5Jueces")). It takes the print key and the other process-wide values when it starts,
// offers "Select the Order" when the report has order choices, reads and paints on a thread of its own behind the
// progress window, says "No Records" when nothing is selected, and ends with the print preview.
#pragma once

#include <QPicture>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "framework/report_engine.h"
#include "framework/report_job.h"
#include "framework/report_windows.h"
#include "framework/procedure.h"

namespace qv::fw {

class ReportProcedure : public Procedure {
    Q_OBJECT
public:
    enum class Stage { ChoosingOrder, Reading, Previewing, Ended };

    ReportProcedure(Runtime& rt, db::ThreadContext& ctx, ReportDecl decl, ReportEnvironment env);
    ~ReportProcedure() override;

    QString name() const override { return decl_.name; }
    Stage stage() const { return stage_; }
    const ReportDecl& decl() const { return decl_; }
    const ReportInputs& inputs() const { return inputs_; }
    const ReportOutcome& outcome() const { return outcome_; }
    BuiltWindow* progressWindow() const; // nullptr before the reading starts
    ReportPreview* preview() const { return preview_; }

protected:
    WindowDecl declaration() const override;
    bool keepsPlace(const WindowDecl& decl) const override;
    void prepare() override;
    void init() override;
    void takeAccepted(const QString& control) override;
    bool takeCloseRequest() override;
    void kill() override;
    QWidget* shownFrame() const override;

private:
    void startReading();
    void cancelRun();
    void showProgress(int percent);
    void readingDone();
    void showPreview(std::deque<QPicture> pages);
    QString chosenOrder() const;
    void dropWindows(bool later);

    ReportDecl decl_;
    ReportEnvironment env_;
    ReportInputs inputs_;
    ReportOutcome outcome_;
    Stage stage_ = Stage::Reading;
    std::unique_ptr<ReportJob> job_;
    std::unique_ptr<BuiltWindow> ownProgress_; // the progress window after "Select the Order"
    ReportPreview* preview_ = nullptr;
};

// Registers a declared report under `name`. `declare` runs each time the report starts; a declaration without a name
// gets `name`. Without an environment the report finds its pictures as ReportEnvironment::forDatabase says.
void registerReport(Runtime& rt, const QString& name, std::function<ReportDecl()> declare,
                    std::optional<ReportEnvironment> env = std::nullopt);

} // namespace qv::fw
