// UpdateKataEventC16 and UpdateKataEventEliteC16: the forms of one five-judge kata event of up to sixteen
// competitors, called directly on the thread of their list under the request the list leaves (insert, change,
// delete, view). One form, run as the variant says (variant.h): the elite variant has semi-final bouts and a final
// bout where the other ranks four finalists, and its "Resultado" ranks the first eight slots alone.
//
// Besides the framework's form it fills the event's blank defaults when it opens, keeps the controls that depend
// on its check boxes in step, looks up the reference fields (opening their pickers when a value is not found),
// draws the nine result charts, and carries out its buttons: the results (through the kata rules), the re-read of
// the scores that the judges' cards wrote, the random selection of the competitors, the registration of the
// competitors into the slots, and the lists, reports and displays it starts or calls.
//
// Opened to view it writes nothing: not when it opens, not from its buttons (disabled), not from its lookups
// (no picker opens). Its own writes go through the record engine, which writes only the fields the form changed,
// so scores that a judge's card wrote meanwhile stay; a failed write is reported by the engine and ends the step.
// An event of another form family (kata_rules/kinds.h) is shown and saved, but its results are not computed: the
// form says so.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arenadesk/kata_forms/lookups.h"
#include "arenadesk/kata_forms/registrations.h"
#include "arenadesk/kata_forms/variant.h"
#include "event_forms/event_form.h"

namespace qv::fw {
class ProgramGraph;
}

namespace qv::arenadesk::kata16 {

// The form's declaration: table, window, OK / Cancel / "Update Results", the controls the view request disables.
const fw::FormDecl& kataEventFormDecl(const FormVariant& variant);

class KataEventC16Form : public eventforms::EventForm {
    Q_OBJECT
public:
    KataEventC16Form(fw::Runtime& rt, db::ThreadContext& ctx, const FormVariant& variant = sixteenVariant());
    ~KataEventC16Form() override;

    const FormVariant& variant() const { return variant_; }
    // ThisGraph4, 43, 44, 45, 66, 67, 72, 73, and 74 where the window has the draw tab.
    const std::vector<fw::ProgramGraph*>& charts() const { return charts_; }

protected:
    void prepare() override;
    void initForm() override;
    void takeRefresh(bool force) override;
    std::vector<eventforms::Default> defaults() override;
    // Choosing a tab moves the focus to controls of the new tab before the sheet tells that its tab changed: that
    // is no entering of a lookup field; nor is anything looked up while a draw runs.
    bool lookupsPaused() override { return currentTab() != shownTab_ || draw_.has_value(); }
    void afterSave() override;
    void takeTimer() override;
    void kill() override;

private:
    void addHandlers();

    db::Record& event() { return table().rec(); }
    int currentTab();
    bool takeControls(); // copies every control back into its field; false when a value was refused
    void applyDependentRules();

    // buttons
    Accept okPressed();
    Accept updateResults();
    // The results by `rules` into the buffer; `finalists`, when given, takes the semi-finalists' names.
    Accept computeResults(const kata::EventRules& rules, std::array<QString, 4>* finalists = nullptr);
    void tellScoredWithoutName(); // the slots the last computation found scored without a name, if any
    // The scores as the judges' cards stored them, under what this window changed and has not stored yet.
    bool rereadScores();
    Accept resultado();
    Accept updateChart();
    Accept randomSelect();
    Accept resetRegistrations();
    Accept resetCounters();
    Accept writeCloseFlag();
    Accept resetSides();
    void showWinner(bool shown); // "WIN" beside the side whose tiebreak total is the higher; none when not `shown`
    Accept overridePlace(int place, int finalist);
    Accept listCompetitors(DrawBy by);
    Accept callDisplay(const QString& procedure);
    Accept callDrawForm();
    void markKind(); // the form's kind on an event that has no family of its own yet (in the buffer)
    // Before the first save that claims an earlier build's event its contents cannot tell the family of: asks, and
    // runs `again` (the button's step once more) on "&Yes". Done when nothing needs asking.
    Accept confirmClaim(std::function<Accept()> again);
    void claimModality(); // the form's modality on the event it has just marked, where it has none
    void markNewEvent();  // the form's kind on the event it inserts, before the opening write
    Accept showTabMenu();

    // the random selection: every pass counted first (division, then category), the advice given for each pass
    // that counts more than sixteen, then the slots blanked and filled; Cancel on the advice stops it unchanged
    std::vector<DrawFilter> drawPasses(); // division (box checked), then category (box checked)
    void adviseDraw(size_t pass);
    void fillDraw();
    void endDraw();

    const FormVariant& variant_;
    eventforms::BoxRules boxRules_;
    std::vector<fw::ProgramGraph*> charts_;
    std::unique_ptr<db::ThreadContext> chartReader_; // the charts' reads of the stored event
    struct DrawPass {
        int counted = 0;                  // every competitor of the division or category
        std::vector<db::Record> drawable; // those the draw may take, in record order
    };
    struct Draw {
        std::vector<DrawPass> passes;
    };
    std::optional<Draw> draw_;
    // The semi-finalists' names as the last "Update Results" found them; blank until its first press. The override
    // boxes give a place these names, not the names the slots hold now.
    std::array<QString, 4> finalNames_;
    int shownTab_ = 0; // the tab shown when the user last entered a control or chose a tab
    bool tournamentOpen_ = false;
    bool beepAfterSave_ = false;
    bool claimConfirmed_ = false;      // "&Yes" to confirmClaim's question
    std::vector<std::string> unnamed_; // suffixes of the slots scored without a name, told after the save
};

} // namespace qv::arenadesk::kata16
