#include "framework/form.h"
#include "framework/date_dialog.h"
#include "framework/runtime.h"

#include <QApplication>
#include <QShortcut>

#include "framework/form_state.h"
#include "framework/window_head.h"

namespace qv::fw {

namespace {

bool same(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Controls that hold a value the user enters, and that the accept-all pass of a save goes through.
bool isDataKind(ControlKind k)
{
    switch (k) {
    case ControlKind::Entry:
    case ControlKind::Text:
    case ControlKind::Check:
    case ControlKind::Option:
    case ControlKind::List:
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::Spin:
        return true;
    default:
        return false;
    }
}

// Hidden or disabled by the program itself, not merely on a tab that is not shown.
bool explicitlyOff(const QWidget* w)
{
    return (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden)) ||
           w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

FormProcedure::FormProcedure(Runtime& rt, db::ThreadContext& ctx, FormDecl decl)
    : Procedure(rt, ctx), decl_(std::move(decl))
{
    for (QString* c :
         {&decl_.okControl, &decl_.cancelControl, &decl_.saveControl, &decl_.helpControl, &decl_.statusControl})
        *c = c->toUpper();
    for (QString& c : decl_.viewDisabled)
        c = c.toUpper();
}

FormProcedure::~FormProcedure() = default;

std::optional<ToolbarAction> FormProcedure::takeToolbarMove(db::ThreadContext& ctx)
{
    return formstate::takeMove(ctx);
}

// ------------------------------------------------------------------------------------------------ opening

void FormProcedure::prepare()
{
    mode_ = request();
    if (const std::optional<CaptionRule> rule =
            runtime().captionRule(decl_.window.procedure.isEmpty() ? name() : decl_.window.procedure)) {
        decl_.captionIsAction = *rule != CaptionRule::DesignedAndNumber;
        decl_.numberInCaption = *rule != CaptionRule::Action;
    }
    actionMessage_ = actionFor(mode_);
    db::Status s = ctx().openWithRelations(decl_.table);
    if (!s.ok()) {
        failed_ = true;
        return;
    }
    opened_ = true;
    db::Table& t = table();
    if (mode_ == db::Request::Insert) {
        if (!t.isPrimed() && !t.prime().ok()) {
            failed_ = true;
            return;
        }
        newRow_ = t.rec().rowId();
    }
    takeCopy();
}

QString FormProcedure::actionFor(db::Request r) const
{
    switch (r) {
    case db::Request::Insert:
        return decl_.insertCaption;
    case db::Request::Change:
        return decl_.changeCaption;
    case db::Request::Delete:
        return decl_.deleteCaption;
    case db::Request::View:
        return decl_.viewCaption;
    default:
        return {};
    }
}

QString FormProcedure::idField() const
{
    if (!decl_.idField.isEmpty())
        return decl_.idField.section(QLatin1Char(':'), -1);
    // The record's number: the field its table numbers, else the single field of its primary key.
    const db::TableDef& def = self().table().def();
    if (const db::KeyDef* k = def.autoNumberKey(); k && !k->parts.empty())
        return QString::fromStdString(k->parts.back().field);
    for (const db::KeyDef& k : def.keys())
        if (k.primary && k.parts.size() == 1)
            return QString::fromStdString(k.parts.front().field);
    return {};
}

QString FormProcedure::captionSuffix() const
{
    const QString mark = unsaved_ ? formtext::notSavedSuffix : QString();
    const QString id = decl_.numberInCaption ? idField() : QString();
    if (id.isEmpty())
        return mark;
    if (mode_ == db::Request::Insert)
        return formtext::newSuffix + mark;
    if (mode_ != db::Request::Change && mode_ != db::Request::Delete)
        return mark;
    const db::Record& r = self().table().rec();
    const int f = r.indexOf(id.toStdString());
    return (f < 0 ? QString() : QStringLiteral("  (%1)").arg(r.text(f).trimmed())) + mark;
}

WindowDecl FormProcedure::declaration() const
{
    if (mode_ == db::Request::Delete && !decl_.deleteShowsWindow) {
        // The delete request asks its question without a window: a bare top-level widget that never reaches
        // the screen stands for it while the question is open.
        WindowDecl bare;
        bare.procedure = decl_.window.procedure;
        bare.caption = decl_.window.caption;
        bare.flags = 0;
        bare.savePosition = false;
        return bare;
    }
    WindowDecl w = decl_.window;
    if (!failed_)
        w.caption = (decl_.captionIsAction ? actionMessage_ : w.caption) + captionSuffix();
    return w;
}

void FormProcedure::init()
{
    if (failed_) {
        finish(db::Response::Cancelled);
        return;
    }
    if (mode_ == db::Request::Delete) {
        if (decl_.deleteShowsWindow)
            window()->setAllReadOnly(true);
        else
            window()->widget()->setAttribute(Qt::WA_DontShowOnScreen, true);
        askDelete();
        return;
    }
    if (!decl_.statusControl.isEmpty())
        window()->setText(decl_.statusControl, actionMessage_);
    window()->addAlertKey(decl_.historyKey);
    for (const FormDecl::Calendar& c : decl_.calendars)
        if (QWidget* date = window()->control(QLatin1Char('?') + fieldName(c.field))) {
            // the key in the date's entry alone: other controls keep theirs (a drop list opens with it)
            const FormDecl::Calendar calendar = c;
            new QShortcut(
                QKeySequence(kCalendarKey), date, this, [this, calendar] { openCalendar(calendar); },
                Qt::WidgetShortcut);
        }
    if (isViewOnly())
        applyViewState();
    initForm();
}

void FormProcedure::applyViewState()
{
    window()->setAllReadOnly(true);
    for (const QString& c : decl_.viewDisabled)
        window()->setEnabled(c, false);
    for (const QString& c : decl_.viewEditable) {
        window()->setReadOnly(c, false);
        window()->setEnabled(c, true);
    }
    for (const FormDecl::Calendar& c : decl_.calendars)
        window()->setEnabled(c.control, false);
}

void FormProcedure::askDelete()
{
    showMessage({formtext::confirmDeleteTitle, decl_.deleteQuestion, {formtext::yes, formtext::no}},
                [this](int button) {
                    if (isFinished())
                        return;
                    closing_ = true;
                    const bool deleted = button == 0 && table().remove().ok();
                    finish(deleted ? db::Response::Completed : db::Response::Cancelled);
                });
}

void FormProcedure::kill()
{
    if (opened_)
        ctx().closeWithRelations(decl_.table);
    opened_ = false;
}

// ------------------------------------------------------------------------------------------------- events

void FormProcedure::takeEvent(const Event& e)
{
    if (e.kind == EventKind::Selected)
        lastSelected_ = e.control;
    if (e.kind == EventKind::AlertKey && e.key == decl_.historyKey) {
        recallHistory(e.control.isEmpty() ? focusedControl() : e.control);
        return;
    }
    Procedure::takeEvent(e);
}

void FormProcedure::openCalendar(const FormDecl::Calendar& c)
{
    // a value the screen cannot store is told first, and the calendar waits for it to be put right
    if (isViewOnly() || isSuspended() || !window()->update())
        return;
    const db::Field field = c.field;
    selectDate(table().rec().date(field), window()->widget(), whileOpen([this, field](const QDate& d) {
                   table().rec().set(field, d);
                   refresh(true);
               }));
}

bool FormProcedure::isFrameworkControl(const QString& control) const
{
    return same(control, decl_.okControl) || same(control, decl_.cancelControl) || same(control, decl_.saveControl);
}

void FormProcedure::takeAccepted(const QString& control)
{
    if (closing_)
        return;
    // While a save waits for a handler's answer only Cancel is taken (it gives the save up).
    if (inAcceptPass() && (pass_->pending.isEmpty() || !same(control, decl_.cancelControl)))
        return;
    if (std::exchange(cancelHeld_, false))
        window()->setEnabled(decl_.cancelControl, true);
    for (const FormDecl::Calendar& c : decl_.calendars)
        if (same(control, c.control)) {
            openCalendar(c);
            return;
        }
    const Accept r = acceptControl(control);
    if (isFinished())
        return;
    if (r == Accept::Pending) {
        pendingUser_ = control;
        return;
    }
    if (r == Accept::Refused) {
        if (!isFrameworkControl(control))
            window()->select(control);
        return;
    }
    frameworkAction(control);
}

void FormProcedure::frameworkAction(const QString& control)
{
    if (same(control, decl_.okControl))
        save(false);
    else if (same(control, decl_.saveControl))
        save(true);
    else if (same(control, decl_.cancelControl))
        cancel();
}

bool FormProcedure::takeCloseRequest()
{
    cancel();
    return false; // cancel() closes the window itself once it may
}

void FormProcedure::continueAccept(bool accepted)
{
    if (pass_ && !pass_->pending.isEmpty()) {
        const QString c = std::exchange(pass_->pending, QString());
        if (!accepted) {
            window()->select(c);
            endPass(false);
        } else {
            stepPass();
        }
        return;
    }
    if (pendingUser_.isEmpty() || isFinished())
        return;
    const QString c = std::exchange(pendingUser_, QString());
    if (!accepted) {
        if (!isFrameworkControl(c))
            window()->select(c);
        return;
    }
    frameworkAction(c);
}

void FormProcedure::callPicker(const QString& procedure, std::function<void(db::Response)> done)
{
    if (isViewOnly()) {
        if (done)
            done(db::Response::Cancelled);
        return;
    }
    call(procedure, db::Request::Select, std::move(done));
}

void FormProcedure::refresh(bool force)
{
    pendingForce_ = pendingForce_ || force;
    if (inAcceptPass() || isFinished() || !window())
        return;
    const bool f = std::exchange(pendingForce_, false);
    takeRefresh(f);
}

void FormProcedure::takeRefresh(bool force)
{
    (void)force;
    window()->display();
}

// ---------------------------------------------------------------------------------------- accept-all pass

bool FormProcedure::isDataControl(const QString& control) const
{
    const ControlDecl* d = self().window()->declOf(control);
    return d && !d->use.isEmpty() && isDataKind(d->kind);
}

QStringList FormProcedure::acceptOrder() const
{
    BuiltWindow* w = self().window();
    QStringList out;
    for (const QString& c : w->controlNames()) {
        const QWidget* widget = w->control(c);
        if (widget && isDataControl(c) && !explicitlyOff(widget))
            out.push_back(c);
    }
    return out;
}

QString FormProcedure::firstField() const
{
    const QStringList order = acceptOrder();
    return order.isEmpty() ? QString() : order.front();
}

void FormProcedure::runAcceptPass(std::function<void(bool)> done)
{
    pass_ = Pass{acceptOrder(), 0, {}, std::move(done)};
    stepPass();
}

void FormProcedure::stepPass()
{
    while (pass_ && pass_->next < pass_->controls.size()) {
        const QString c = pass_->controls[pass_->next++];
        const Accept r = acceptControl(c);
        if (isFinished() || !pass_)
            return;
        if (r == Accept::Refused) {
            window()->select(c);
            endPass(false);
            return;
        }
        if (r == Accept::Pending) {
            pass_->pending = c;
            return;
        }
    }
    if (pass_)
        endPass(true);
}

void FormProcedure::endPass(bool ok)
{
    auto done = std::move(pass_->done);
    pass_.reset();
    refresh();
    if (done)
        done(ok);
}

// ------------------------------------------------------------------------------------------------- saving

bool FormProcedure::isRecordChanged() const
{
    return !copy_ || self().table().rec().values() != copy_->values();
}

void FormProcedure::takeCopy()
{
    copy_ = table().rec();
}

std::vector<db::Value>& FormProcedure::history()
{
    return formstate::history(runtime(), ctx(), name(), table().def());
}

void FormProcedure::save(bool stay)
{
    saveRecord(stay ? SaveEnd::Stay : SaveEnd::Close);
}

void FormProcedure::saveRecord(SaveEnd end, std::optional<ToolbarAction> move)
{
    if (closing_ || saving_ || isFinished())
        return;
    if (!writes()) {
        // Under view OK only closes; a save-and-stay or a toolbar save does nothing.
        if (end == SaveEnd::Close)
            closeCancelled();
        return;
    }
    saving_ = true;
    if (!window()->update()) { // a value a field cannot hold was reported
        saving_ = false;
        return;
    }
    runAcceptPass([this, end, move](bool ok) {
        if (!ok) {
            saving_ = false;
            return;
        }
        afterAcceptPass(end, move);
    });
}

void FormProcedure::afterAcceptPass(SaveEnd end, std::optional<ToolbarAction> move)
{
    db::Table& t = table();
    auto stop = [this] { saving_ = false; };

    const db::Status v = t.validate();
    if (!v.ok()) {
        runtime().reportError({v.code, db::errorTitle(v.code), v.message, name()});
        for (const QString& c : window()->controlNames())
            if (const ControlDecl* d = window()->declOf(c); d && same(d->use, v.detail)) {
                window()->select(c);
                break;
            }
        return stop();
    }
    if (!validateRecord() || isFinished())
        return stop();
    if (!beforeSave() || isFinished())
        return stop();

    const bool insert = mode_ == db::Request::Insert;
    // A save that keeps the window open on a new record that nothing has changed since its priming (a "Register and
    // Save" pressed on a fresh event) stores nothing of its own: the record stays new, for OK to save, for Cancel to
    // withdraw and for the next start to remove when the program is killed.
    const bool untouched = insert && end == SaveEnd::Stay && t.isPrimed() && !t.rec().changesValues() &&
                           ctx().database().newRows().holds(t.def().name(), t.rec().rowId());
    if (!untouched && (insert || isRecordChanged())) {
        // A new record is written in place: through insert while primed, as a change of its row once a plain
        // write of the form has made it final. A change is written only while no other station has changed the
        // row since this window read or wrote it (the test is part of the write).
        db::Status s;
        if (insert)
            s = t.isPrimed() || !t.rec().hasRow() ? t.insert() : t.update();
        else
            s = t.updateIfUnchanged();
        if (s.code == db::ErrorCode::RecordChanged || s.code == db::ErrorCode::RecordNotFound) {
            showChangedByOther();
            return stop();
        }
        markSaved(s.ok());
        if (!s.ok())
            return stop(); // reported by the error handler (duplicate key, file errors); the form stays open
    }

    history() = t.rec().values();
    takeCopy();
    if (insert && !untouched) {
        t.markSaved();
        mode_ = db::Request::Change;
        newRow_ = 0;
        showMode();
    }
    afterSave();
    saving_ = false;
    if (isFinished())
        return;
    switch (end) {
    case SaveEnd::Stay:
        refresh();
        if (decl_.cancelHeldAfterSave && !decl_.cancelControl.isEmpty()) {
            window()->setEnabled(decl_.cancelControl, false);
            cancelHeld_ = true;
        }
        break;
    case SaveEnd::Move:
        formstate::setMove(runtime(), ctx(), *move);
        [[fallthrough]];
    case SaveEnd::Close:
        closing_ = true;
        finish(db::Response::Completed);
        break;
    }
}

// The caption and the status control follow the request the form works under now.
void FormProcedure::showMode()
{
    actionMessage_ = actionFor(mode_);
    if (!window())
        return;
    const QString caption = (decl_.captionIsAction ? actionMessage_ : decl_.window.caption) + captionSuffix();
    window()->setText({}, caption);
    if (frameWidget())
        frameWidget()->setWindowTitle(caption);
    if (!decl_.statusControl.isEmpty())
        window()->setText(decl_.statusControl, actionMessage_);
}

void FormProcedure::showChangedByOther()
{
    db::Table& t = table();
    history() = t.rec().values(); // the user's values, for Ctrl+H and the toolbar's history button
    showMessage({formtext::changedTitle, formtext::changed, {}, true});
    if (t.reread().ok())
        takeCopy();
    refresh(true);
}

db::Status FormProcedure::writeRecord()
{
    return writeMarked(&db::Table::update);
}

db::Status FormProcedure::writeOpening()
{
    return writeMarked(&db::Table::writePrimed);
}

db::Status FormProcedure::writeMarked(db::Status (db::Table::*write)())
{
    if (!writes())
        return db::Status::success();
    // a change the file or the server did not take stays in the buffer, marked, and goes with the next write
    const db::Status s = (table().*write)();
    markSaved(s.ok());
    return s;
}

void FormProcedure::markSaved(bool saved)
{
    if (unsaved_ == !saved)
        return;
    unsaved_ = !saved;
    showMode();
}

void FormProcedure::keepAsStored()
{
    if (mode_ != db::Request::Insert || !table().rec().hasRow() || table().rec().rowId() != newRow_)
        return;
    kept_ = true;
    table().markSaved();
    takeCopy(); // a Cancel right after asks nothing: nothing would be lost
}

void FormProcedure::countAsOpened(std::initializer_list<db::Field> fields)
{
    if (!copy_ || copy_->tableIndex() != table().rec().tableIndex())
        return;
    for (db::Field f : fields)
        copy_->mutableValues()[static_cast<size_t>(f.index)] = table().rec().value(f);
}

void FormProcedure::countAllAsOpened()
{
    if (copy_ && copy_->tableIndex() == table().rec().tableIndex())
        copy_->mutableValues() = table().rec().values();
}

void FormProcedure::countTakenInAsOpened(const db::Record& before)
{
    const db::Record& now = table().rec();
    if (!copy_ || copy_->tableIndex() != now.tableIndex() || before.fieldCount() != now.fieldCount())
        return;
    std::vector<db::Value>& opened = copy_->mutableValues();
    for (int f = 0; f < now.fieldCount(); ++f)
        if (opened[size_t(f)] == before.value(f) && now.value(f) != before.value(f))
            opened[size_t(f)] = now.value(f);
}

db::Status FormProcedure::writeRecordIfUnchanged()
{
    return writeMarked(&db::Table::updateIfUnchanged);
}

db::Status FormProcedure::writeCloseFlag(db::Field flag)
{
    if (writes())
        return writeRecord();
    if (!isViewOnly() || !table().rec().hasRow())
        return db::Status::success();
    // a context of its own: the form's buffer and what it last read stay as they are
    db::ThreadContext own(ctx().database());
    own.setErrorHandler([this](const db::ErrorReport& e) { runtime().reportError(e); });
    db::Table& t = own.table(decl_.table);
    db::Status s = t.open();
    if (!s.ok())
        return s;
    t.rec() = table().rec();
    s = t.reread();
    if (s.ok()) {
        t.rec().set(flag, table().rec().value(flag));
        s = t.update();
    }
    t.close();
    return s;
}

// ---------------------------------------------------------------------------------------------- cancelling

void FormProcedure::cancel()
{
    if (closing_ || isFinished())
        return;
    if (saving_) {
        if (!pass_ || pass_->pending.isEmpty())
            return;
        pass_.reset(); // a save waiting for a handler's answer is given up; its late answer changes nothing
        saving_ = false;
    }
    const bool kept = kept_ && mode_ == db::Request::Insert;
    const bool keptNewStays = kept && !decl_.cancelKeptNewQuestion.isEmpty() && writes();
    // What is typed but not taken yet counts too; text that its field cannot hold is a change as well. A new record
    // that a button made a kept one is told of even with nothing changed since: the user expects it gone.
    if (!writes() || (window()->updateQuietly() && !isRecordChanged() && !keptNewStays)) {
        closeCancelled();
        return;
    }
    const bool writesStay = mode_ == db::Request::Change && !decl_.cancelKeptQuestion.isEmpty();
    showMessage({writesStay || keptNewStays ? decl_.cancelKeptTitle : formtext::confirmCancelTitle,
                 writesStay     ? decl_.cancelKeptQuestion
                 : keptNewStays ? decl_.cancelKeptNewQuestion
                 : kept         ? formtext::confirmCancelKept
                                : formtext::confirmCancel,
                 {formtext::yes, formtext::no}},
                [this](int button) {
                    if (isFinished() || closing_)
                        return;
                    if (button == 0)
                        closeCancelled();
                    else if (const QString f = firstField(); !f.isEmpty())
                        window()->select(f);
                });
}

void FormProcedure::closeCancelled()
{
    closing_ = true;
    db::Table& t = table();
    if (mode_ == db::Request::Insert && kept_) {
        // The record stays as a button stored it; the caller's buffer gets it as stored, without the edits since.
        if (t.rec().rowId() == newRow_)
            t.reread();
    } else if (mode_ == db::Request::Insert) {
        // The new record goes again, also when a plain write of the form has made its prime final.
        if (t.isPrimed())
            t.cancelPrime();
        else if (newRow_ != 0 && t.rec().rowId() == newRow_)
            t.remove();
    } else {
        restoreOpenedCopy();
    }
    finish(db::Response::Cancelled);
}

void FormProcedure::restoreOpenedCopy()
{
    // The caller's buffer gets back the record as the form received it (or last saved it), not the
    // abandoned edits.
    if (copy_ && copy_->tableIndex() == table().rec().tableIndex())
        table().rec() = *copy_;
}

// ---------------------------------------------------------------------------------------- history, toolbar

int fieldOfControl(BuiltWindow& w, const db::TableDef& def, const QString& control)
{
    const ControlDecl* d = w.declOf(control);
    if (!d || d->use.isEmpty())
        return -1;
    const qsizetype colon = d->use.indexOf(QLatin1Char(':'));
    if (colon < 0 || d->use.left(colon).compare(QString::fromStdString(def.prefix()), Qt::CaseInsensitive) != 0)
        return -1;
    return def.fieldIndex(d->use.mid(colon + 1).toStdString());
}

QString focusedControl(BuiltWindow& w)
{
    QWidget* f = w.widget()->focusWidget();
    if (!f)
        f = QApplication::focusWidget();
    const QStringList names = w.controlNames();
    for (QWidget* p = f; p && p != w.widget(); p = p->parentWidget())
        for (const QString& c : names)
            if (w.control(c) == p)
                return c;
    return {};
}

void keepHistory(Procedure& p, const db::Table& t)
{
    formstate::history(p.runtime(), p.ctx(), p.name(), t.def()) = t.rec().values();
}

bool recallField(Procedure& p, db::Table& t, const QString& control)
{
    BuiltWindow* w = p.window();
    const int f = w ? fieldOfControl(*w, t.def(), control) : -1;
    if (f < 0)
        return false;
    const std::vector<db::Value>& h = formstate::history(p.runtime(), p.ctx(), p.name(), t.def());
    try {
        t.rec().set(f, h[static_cast<size_t>(f)]);
    } catch (const db::ValueError&) {
        return false;
    }
    w->display();
    return true;
}

QString FormProcedure::focusedControl() const
{
    BuiltWindow* w = self().window();
    if (!w)
        return {};
    const QString c = fw::focusedControl(*w);
    return c.isEmpty() ? lastSelected_ : c;
}

void FormProcedure::recallHistory(const QString& control)
{
    if (!writes() || closing_ || isFinished())
        return;
    recallField(*this, table(), control);
}

bool FormProcedure::toolbarEnabled(ToolbarAction a) const
{
    if (isFinished() || closing_ || saving_)
        return false;
    switch (a) {
    case ToolbarAction::History:
    case ToolbarAction::Insert:
        return writes();
    case ToolbarAction::Help:
        return !decl_.helpControl.isEmpty();
    case ToolbarAction::First:
    case ToolbarAction::PriorPage:
    case ToolbarAction::Prior:
    case ToolbarAction::Next:
    case ToolbarAction::NextPage:
    case ToolbarAction::Last:
        return mode_ == db::Request::Change;
    default:
        return false;
    }
}

void FormProcedure::takeToolbar(ToolbarAction a)
{
    if (!toolbarEnabled(a) || isSuspended())
        return;
    switch (a) {
    case ToolbarAction::History:
        recallHistory(focusedControl());
        break;
    case ToolbarAction::Help:
        window()->post({EventKind::Accepted, decl_.helpControl});
        break;
    default:
        saveRecord(SaveEnd::Move, a);
        break;
    }
}

void FormProcedure::showMessage(const Message& m, std::function<void(int)> answered)
{
    QWidget* parent =
        window() && !window()->widget()->testAttribute(Qt::WA_DontShowOnScreen) ? window()->widget() : nullptr;
    runtime().show(m, std::move(answered), parent);
}

} // namespace qv::fw
