// UpdateKataEventDrawC16 ("KATAS 5 Judges Competition Draw") and UpdateKataEventDrawC16J3 ("KATAS 3 Judges
// Competition Draw"): the draw forms on which the staff break a tie among up to four competitors of a kata event.
// One form, two variants: the five-judge one shows the five judges' technical and athletic scores of the four draw
// slots with their tie marks, the three-judge one the technical scores of three judges. Both are called by an event
// form on its own thread, with the event in the thread's buffer, under the change request.
//
// "Resultado" scores event slots 1 to 8 and places them, into the buffer only; "Save Results" computes the event
// afresh with the rules of the event's own family (the kata rules' draw computations, kata_rules/draw_results.h;
// an event of a family the form does not serve is refused with a message), writes it and beeps, then the framework
// saves as well and the window stays open. The form writes on opening only the defaults it filled, and only through
// the record engine, which writes the fields it changed: scores a judge's card stored meanwhile stay. A failed
// write is reported and ends the step.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "event_forms/event_form.h"
#include "kata_rules/draw_results.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::draw {

struct DrawVariant {
    QString name;
    QString caption;
    kata::DrawJudges judges;
    int shownJudges;    // judges whose scores the window shows
    int moreJudges;     // judges after them whose rows the window shows only on an event scored by that many
    bool athletic;      // the window shows athletic scores, the side results and the tie groups
    const char* report; // the "Draw" report
    int width;          // the window's width
};

const DrawVariant& fiveJudgesDraw();
const DrawVariant& threeJudgesDraw();

namespace ctl {
inline const QString resultado = QStringLiteral("?BUTTON1");
inline const QString ok = QStringLiteral("?OK");
inline const QString cancel = QStringLiteral("?CANCEL");
inline const QString print = QStringLiteral("?BUTTON11:4");
inline const QString resetPoints = QStringLiteral("?BUTTON3");
inline const QString resetEnable = QStringLiteral("?RESETENABLE");
inline const QString resetNames = QStringLiteral("?BUTTON3:2");
inline const QString updateChart = QStringLiteral("?BUTTON2:2");
inline const QString save = QStringLiteral("?SAVE");
inline const QString varResetEnable = QStringLiteral("RESETENABLE");
// The "..." buttons of draw slot k (1..4): the competitor picker and the kata picker.
inline QString competitorButton(int k)
{
    return k == 1 ? QStringLiteral("?CALLLOOKUP") : QStringLiteral("?CALLLOOKUP:%1").arg(k);
}
inline QString kataButton(int k)
{
    return QStringLiteral("?CALLLOOKUP:%1").arg(k + 4);
}
// The prompt of a judge's entry that the window shows only on the events scored by that judge ("KE:JUEZ6TC1D").
inline QString judgePrompt(const QString& entry)
{
    return QStringLiteral("?PROMPT:") + entry;
}
} // namespace ctl

class DrawForm : public eventforms::EventForm {
    Q_OBJECT
public:
    DrawForm(fw::Runtime& rt, db::ThreadContext& ctx, const DrawVariant& variant);

    const DrawVariant& variant() const { return variant_; }

protected:
    void prepare() override;
    void initForm() override;
    std::vector<eventforms::Default> defaults() override;
    void afterSave() override;

private:
    db::Record& event() { return record(); }
    void applyResetLock();
    // The rules into the buffer; false when the event is of another kind or a result does not fit (told).
    bool compute(const kata::EventRules& rules);
    std::int64_t eventKind(); // KE:KEYDE357, which chooses the rules
    void showJudgeRows();     // the rows of the judges who score the event's draw slots

    Accept resultado();
    Accept saveResults();
    Accept updateChart();
    Accept printDraw();
    Accept okPressed();

    const DrawVariant& variant_;
    bool beepAfterSave_ = false;
    std::vector<std::string> unnamed_; // suffixes of the slots scored without a name, told after the save
};

void registerDrawForms(fw::Runtime& rt);

} // namespace qv::arenadesk::draw
