/*
 * Runs the tournament register's list and form around one active tournament. The list shows a copy
 * of the ActiveTournamentCode global, renewed at the start and after each return from a form. In
 * the form, the activate button first saves the row; afterSave then goes on to activate, which
 * rereads the row and remembers its values. Those values later tell whether Cancel or a close
 * request can end the form without a question.
 */
#include "reference/tournaments.h"

#include "reference/active_tournament.h"
#include "reference/forms.h"
#include "reference/lists.h"
#include "database/fields/TournamentList.h"
#include "database/fields/Globals.h"
#include "framework/frames.h"

namespace qv::reference {

using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kActivate = QStringLiteral("?BUTTON1");
const QString kActiveImage = QStringLiteral("?ACTIVE");

// Only the value 1 marks the active row; any other value counts as not active.
bool isActive(const Record& r)
{
    return r.dec(f::TOL::ACTIVETOURNAMENT) == DecimalValue::fromInt(1);
}

FormDecl tournamentFormDecl(const char* name)
{
    FormDecl d = formDecl({name,
                           t::TournamentList,
                           "Register Future Tournament Events",
                           {},
                           {0, 0, 343, 354},
                           "Competition Cost $:",
                           22,
                           true}); // 24 rows in the window's 354 units
    // Taken from the finished declaration, since formDecl treats the size as a minimum and may
    // widen the window. The logo keeps to the right edge: a width of 343 puts it at 279.
    const int w = d.window.at.w;
    ControlDecl activate = button(kActivate, QStringLiteral("Set as Active Tournament"), {8, 5, 104, 14});
    ControlDecl active = control(ControlKind::Image, kActiveImage, {}, {116, 4, 16, 16});
    active.icon = QStringLiteral("open.ico");
    ControlDecl logo = control(ControlKind::Image, {}, {}, {w - 64, 2, 60, 20});
    logo.icon = QStringLiteral("qvn.png");
    d.window.controls.insert(d.window.controls.begin(), {activate, active, logo});
    d.viewDisabled << kActivate;
    addCalendar(d, f::TOL::FECHAEVENTO);
    return d;
}

} // namespace

// ------------------------------------------------------------------------------------------------ the list

void TournamentListProcedure::prepare()
{
    // The variable has to exist before the window shows the entry that listDecl named after it;
    // its 20 characters match that entry's picture.
    ListProcedure::prepare();
    vars().add(QString::fromLatin1(g::ActiveTournamentCode), String(20), ctx().globals().get(g::ActiveTournamentCode));
}

void TournamentListProcedure::init()
{
    ListProcedure::init();
    showActiveCode();
}

// Request and response are ignored on purpose: activation takes effect while the form is open, so
// the code can have changed even when the form was then cancelled.
void TournamentListProcedure::formReturned(Request, Response)
{
    showActiveCode();
}

void TournamentListProcedure::showActiveCode()
{
    const QString name = QString::fromLatin1(g::ActiveTournamentCode);
    vars().set(name, ctx().globals().get(g::ActiveTournamentCode));
    window()->display(QStringLiteral("?") + name);
}

// ------------------------------------------------------------------------------------------------ the form

TournamentForm::TournamentForm(Runtime& rt, ThreadContext& ctx, FormDecl decl, bool canActivate)
    : FormProcedure(rt, ctx, std::move(decl)), canActivate_(canActivate)
{
}

void TournamentForm::initForm()
{
    if (!canActivate_)
        window()->setHidden(kActivate, true);
    showActiveImage();
}

void TournamentForm::showActiveImage()
{
    window()->setHidden(kActiveImage, !isActive(table().rec()));
}

void TournamentForm::makeActive()
{
    // Repeats the conditions under which the button is hidden or disabled, and also refuses while
    // a save is running or the form has finished.
    if (!canActivate_ || isViewOnly() || isFinished() || isSaving())
        return;
    // the row is saved as the user has it (checked like OK), and only a saved row becomes the active one
    activateAfterSave_ = true;
    // The flag is set before the save because afterSave may run inside this call and clears it. If
    // the save is still going on afterwards, the flag must stay for the later afterSave; if it
    // failed, the flag is dropped so that a later plain OK does not activate the row.
    save(true);
    if (activateAfterSave_ && !isSaving() && !isFinished())
        activateAfterSave_ = false; // not saved: the save has said why, and nothing else changes
}

void TournamentForm::activate()
{
    Table& t = table();
    const Activation a = activateTournament(ctx().database(), t.rec().lng(f::TOL::TLID));
    if (!a.status.ok()) {
        ask({QStringLiteral("Set as Active Tournament"),
             QStringLiteral("The active tournament was not changed: %1").arg(a.status.message),
             {},
             true});
        return;
    }
    // the stored row with its new flag and version: OK saves over it without a complaint of another station
    if (!t.reread().ok())
        return;
    // Taken after the reread, so that the new flag itself does not count as something the user
    // typed.
    afterActivation_ = t.rec().values();
    showActiveImage();
    refresh(true);
}

// Returns true when it has closed the form. With no activation so far, or with any value changed
// since, it does nothing and the usual cancelling goes on.
bool TournamentForm::closedAfterActivation()
{
    // Cancel after the action with nothing typed since: nothing to confirm (the flag is already stored)
    if (afterActivation_.empty() || !window()->updateQuietly() || table().rec().values() != afterActivation_)
        return false;
    finish(Response::Cancelled);
    return true;
}

FormProcedure::Accept TournamentForm::acceptControl(const QString& control)
{
    if (control.compare(kActivate, Qt::CaseInsensitive) == 0) {
        makeActive();
        return Accept::Done;
    }
    if (control.compare(formDecl().cancelControl, Qt::CaseInsensitive) == 0)
        closedAfterActivation();
    return Accept::Done;
}

bool TournamentForm::takeCloseRequest()
{
    // The form has already finished here, so the base class must not handle the request a second
    // time.
    if (closedAfterActivation())
        return false;
    return FormProcedure::takeCloseRequest();
}

void TournamentForm::afterSave()
{
    if (activateAfterSave_) {
        activateAfterSave_ = false;
        activate();
        return;
    }
    // The active tournament's code follows its row: saving the active row with another code changes it.
    if (!isActive(table().rec()))
        return;
    // The global changes only when the stored active code could be read and equals this row's
    // code; otherwise it keeps its value.
    Status s;
    const QString stored = storedActiveTournamentCode(ctx().database(), s);
    if (s.ok() && stored == table().rec().str(f::TOL::CODIGODEEVENTO))
        ctx().globals().set(g::ActiveTournamentCode, stored);
}

void registerTournamentForms(Runtime& rt)
{
    // Both forms share one layout and differ in name and in the right to activate. The declaration
    // holder is captured by value, as it goes out of scope with each turn of the loop.
    for (const auto& [name, canActivate] :
         {std::pair{"UpdateTournamentList", true}, {"UpdateSelectTournamentList", false}}) {
        const LazyDecl<FormDecl> d([name] { return tournamentFormDecl(name); });
        fw::registerProcedure(rt, QString::fromUtf8(name), [d, canActivate](Runtime& r, ThreadContext& c) {
            return std::make_unique<TournamentForm>(r, c, *d, canActivate);
        });
    }
}

} // namespace qv::reference
