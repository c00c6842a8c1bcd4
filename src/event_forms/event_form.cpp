#include "event_forms/event_form.h"

#include <QAbstractButton>
#include <QApplication>

#include "database/fields/Categoria.h"
#include "database/fitted.h"
#include "database/record.h"
#include "framework/runtime.h"
#include "reference/active_tournament.h"

namespace qv::eventforms {

using namespace qv::db;
using namespace qv::fw;

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

EventForm::EventForm(Runtime& rt, ThreadContext& ctx, FormDecl decl) : FormProcedure(rt, ctx, std::move(decl))
{
    for (const QString& c : formDecl().viewDisabled)
        viewLocked_ << c.toUpper();
}

void EventForm::on(const QString& control, Handler h)
{
    handlers_.insert(control.toUpper(), std::move(h));
}

void EventForm::addLookup(Lookup l)
{
    const int i = static_cast<int>(lookups_.size());
    lookupByEntry_.insert(l.control.toUpper(), i);
    if (!l.button.isEmpty())
        lookupByButton_.insert(l.button.toUpper(), i);
    lookups_.push_back(std::move(l));
}

// ------------------------------------------------------------------------------------------------ opening

void EventForm::fillDefaults()
{
    reference::readActiveTournament(ctx()); // another station may have made another tournament active meanwhile
    for (const Default& d : defaults())
        if (record().str(d.field).trimmed().isEmpty() && !d.value.trimmed().isEmpty())
            record().set(d.field, d.value);
}

void EventForm::openingWrite()
{
    if (isViewOnly())
        return;
    fillDefaults();
    if (record().isChanged())
        (void)writeOpening(); // the defaults are stored at once; a failure is reported by the engine
    window()->display();
}

// ------------------------------------------------------------------------------------------------ writing

namespace {

bool sameValues(const db::Record& a, const db::Record& b)
{
    for (int i = 0; i < a.fieldCount(); ++i)
        if (db::compareValues(a.value(i), b.value(i)) != 0)
            return false;
    return true;
}

} // namespace

bool EventForm::write()
{
    if (isViewOnly())
        return false;
    return writeRecord().ok(); // a failure is reported by the engine
}

void EventForm::refreshAs(Refresh r)
{
    switch (r) {
    case Refresh::None:
        break;
    case Refresh::Display:
        window()->display();
        break;
    case Refresh::Ordinary:
        refresh();
        break;
    case Refresh::Forced:
        refresh(true);
        break;
    }
}

void EventForm::onButton(const QString& control, ButtonPolicy policy, std::function<void()> change,
                         std::function<void()> after)
{
    on(control, [this, policy, change = std::move(change), after = std::move(after)] {
        if (policy.takeScreen && !window()->update())
            return Accept::Done;
        bool didNothing = false; // a button without a change of its own is there to write what the window holds
        if (change) {
            const db::Record before = record();
            change();
            didNothing = sameValues(before, record());
        }
        // A button that found nothing to do (nobody to register) stores what the window holds, but leaves a new
        // record as new as it was: a program killed now leaves no blank record that nobody saved.
        if (policy.writes && (isViewOnly() || !(didNothing ? writeOpening() : writeRecord()).ok()))
            return Accept::Done; // reported; nothing that would hide it follows
        if (after)
            after();
        refreshAs(policy.refresh);
        if (!policy.done.isEmpty())
            tell(policy.done);
        if (policy.beeps)
            beep();
        return Accept::Done;
    });
}

// ------------------------------------------------------------------------------------------------ starters

FormProcedure::Accept EventForm::startReport(const QString& report, const std::string& printKey, const Value& id)
{
    if (!window()->update())
        return Accept::Done;
    ctx().globals().set(printKey, id); // the report captures its key when it starts
    start(report);
    refresh();
    return Accept::Done;
}

FormProcedure::Accept EventForm::startList(const QString& procedure, const std::function<void()>& before)
{
    if (!window()->update())
        return Accept::Done;
    if (before)
        before();
    start(procedure);
    refresh();
    return Accept::Done;
}

// ------------------------------------------------------------------------------------------------ messages, boxes

void EventForm::tell(const QString& text, std::function<void()> then)
{
    QString shown = text;
    shown.replace(QLatin1Char('|'), QLatin1Char('\n')); // a bar starts a new line
    ask({QStringLiteral("Validation"), shown, {}, false}, [then = std::move(then)](int) {
        if (then)
            then();
    });
}

void EventForm::beep()
{
    QApplication::beep();
}

bool EventForm::checked(const QString& box)
{
    auto* b = qobject_cast<QAbstractButton*>(window()->control(box));
    return b && b->isChecked();
}

bool EventForm::isViewLocked(const QString& control) const
{
    return isViewOnly() && viewLocked_.contains(control.toUpper());
}

void EventForm::enable(const QString& control, bool enabled)
{
    window()->setEnabled(control, enabled && !isViewLocked(control));
}

void EventForm::applyBoxRules(const BoxRules& rules)
{
    for (const auto& [box, controls] : rules.enablers) {
        const bool on = checked(box);
        for (const QString& c : controls)
            enable(c, on);
    }
    for (const auto& [box, partner] : rules.pairs)
        enable(partner, !checked(box));
    for (const BoxGroup& group : rules.groups) {
        QString ticked;
        for (const QString& box : group.boxes)
            if (box != group.free && checked(box) && ticked.isEmpty())
                ticked = box;
        for (const QString& box : group.boxes)
            enable(box, ticked.isEmpty() || box == ticked);
    }
}

// ------------------------------------------------------------------------------------------------ dispatch

FormProcedure::Accept EventForm::acceptControl(const QString& control)
{
    const QString c = control.toUpper();
    if (isViewOnly()) {
        // OK, Cancel and the controls a view leaves usable (the close flag box) still run
        const bool closing = same(c, formDecl().okControl) || same(c, formDecl().cancelControl) ||
                             formDecl().viewEditable.contains(c, Qt::CaseInsensitive);
        if ((viewRunsOnlyClosing_ && !closing) || viewLocked_.contains(c) || lookupByEntry_.contains(c) ||
            lookupByButton_.contains(c))
            return Accept::Done; // nothing under view writes or opens a picker
    }
    if (const auto l = lookupByEntry_.constFind(c); l != lookupByEntry_.constEnd())
        return runLookup(lookups_[static_cast<size_t>(*l)], Trigger::Accepted);
    if (const auto l = lookupByButton_.constFind(c); l != lookupByButton_.constEnd()) {
        if (window()->update())
            runLookup(lookups_[static_cast<size_t>(*l)], Trigger::Button);
        return Accept::Done;
    }
    const auto it = handlers_.constFind(c);
    return it == handlers_.constEnd() ? Accept::Done : (*it)();
}

void EventForm::takeEvent(const Event& e)
{
    if (e.kind == EventKind::FocusLost && !pickerOpen_ && same(e.control, pickerEntry_))
        pickerEntry_.clear();
    FormProcedure::takeEvent(e);
}

void EventForm::takeSelected(const QString& control)
{
    if (same(control, pickerEntry_))
        return; // back from its own picker
    pickerEntry_.clear();
    // no lookups while a picker or question is open, nor while a save accepts every control in turn
    if (isViewOnly() || isSuspended() || isFinished() || inAcceptPass() || isSaving() || lookupsPaused())
        return;
    if (const auto l = lookupByEntry_.constFind(control.toUpper()); l != lookupByEntry_.constEnd())
        runLookup(lookups_[static_cast<size_t>(*l)], Trigger::Entered);
}

QString categoryDivisionInfo(db::ThreadContext& ctx, const QString& category)
{
    QString info;
    db::Table& cat = ctx.table(db::t::Categoria);
    if (category.trimmed().isEmpty() || !cat.open().ok())
        return info;
    const db::Record keep = cat.rec();
    cat.rec().clear();
    cat.rec().set(db::f::KAT::CATEGORIAS, category);
    if (cat.tryFetch(db::k::KAT::CATEGORIASKEY).ok())
        info = cat.rec().str(db::f::KAT::DIVICIONINFO);
    cat.rec() = keep;
    cat.close();
    return info;
}

} // namespace qv::eventforms
