#include "framework/display.h"
#include "framework/form.h"
#include "framework/form_state.h"
#include "framework/runtime.h"

namespace qv::fw {

DisplayProcedure::DisplayProcedure(Runtime& rt, db::ThreadContext& ctx, DisplaySource setup)
    : Procedure(rt, ctx), setup_(std::move(setup)), own_(std::make_unique<db::ThreadContext>(ctx.database()))
{
    own_->setErrorHandler([&rt](const db::ErrorReport& e) { rt.reportError(e); });
    if (setup_.changeable) {
        peek_ = std::make_unique<db::ThreadContext>(ctx.database());
        peek_->setErrorHandler([&rt](const db::ErrorReport& e) { rt.reportError(e); });
    }
}

const db::Record& DisplayProcedure::record() const
{
    return own_->table(setup_.table).rec();
}

void DisplayProcedure::prepare()
{
    db::Table& own = own_->table(setup_.table);
    const db::TableDef& def = own.def();
    for (int f : setup_.fields)
        vars().add(QString::fromStdString(def.fields()[static_cast<size_t>(f)].name),
                   def.fields()[static_cast<size_t>(f)].type);
    // what the caller holds is shown until the stored record has been read; its key fields find that record
    own.rec() = ctx().rec(setup_.table);
    if (own.open().ok())
        opened_ = true;
    else
        runtime().reportError(
            {db::ErrorCode::FileNotFound, QStringLiteral("File Error"),
             QStringLiteral("The file of %1 could not be opened.").arg(QString::fromStdString(def.name())), name()});
}

void DisplayProcedure::init()
{
    if (!isChanging())
        window()->setAllReadOnly(true); // a view: nothing typed here could ever be stored
    redraw();
    takeTimer();
}

void DisplayProcedure::takeTimer()
{
    db::Table& own = own_->table(setup_.table);
    if (!opened_)
        return;
    bool changed = true;
    if (read_) {
        const db::Status asked = own.changedByOther(changed);
        if (tellsFailure(asked))
            return;
        if (asked.ok() && !changed)
            return; // nobody has saved the record since the last reading: the screen shows it already
    }
    const std::vector<size_t> edited = edits();
    if (!edited.empty()) {
        // The user's typing stays. The stored record is read beside the buffer: a change to other fields is taken
        // in; one to a field the user edited is not, so that the save finds it and says so.
        db::Table& stored = peek_->table(setup_.table);
        if (!peekOpened_) {
            if (!stored.open().ok())
                return;
            peekOpened_ = true;
        }
        stored.rec() = own.rec();
        if (const db::Status read = stored.tryFetch(setup_.key); !read.ok()) {
            tellsFailure(read);
            return;
        }
        bool conflict = false;
        for (size_t i : edited)
            conflict = conflict || stored.rec().value(setup_.fields[i]) != shown_[i];
        if (!conflict && own.tryFetch(setup_.key).ok())
            redraw();
        if (setup_.closeFlag >= 0 && stored.rec().lng(setup_.closeFlag) == 1)
            saveAndClose();
        return;
    }
    if (const db::Status read = own.tryFetch(setup_.key); !read.ok()) {
        if (tellsFailure(read))
            return;
        // not there (not saved yet, or deleted): the next tick tries again. A record never read shows the caller's
        // copy, and that copy's close flag is the one that closes the window.
        if (!read_ && !isChanging() && setup_.closeFlag >= 0 && own.rec().lng(setup_.closeFlag) == 1)
            window()->post({EventKind::CloseWindow, {}});
        return;
    }
    read_ = true;
    if (setup_.closeFlag >= 0 && own.rec().lng(setup_.closeFlag) == 1) {
        if (isChanging()) {
            saveAndClose();
            return;
        }
        window()->post({EventKind::CloseWindow, {}});
        if (isFinished())
            return;
    }
    redraw();
}

// A read that failed (the server lost, a row holding a value its field cannot hold, a damaged file): told once for
// the window, however many ticks meet it (a lost server's message goes by itself at the first tick that reads
// again); the screen keeps what it showed. A record not there (not saved yet, or deleted) stays unsaid.
bool DisplayProcedure::tellsFailure(const db::Status& s)
{
    if (s.ok() || s.code == db::ErrorCode::RecordNotFound)
        return false;
    own_->reportError(s);
    return true;
}

// The close box: as an update form cancels, typing not saved yet is given up only once the user says so.
bool DisplayProcedure::takeCloseRequest()
{
    if (!holdsEdits())
        return true;
    ask({formtext::confirmCancelTitle, formtext::confirmCancel, {formtext::yes, formtext::no}}, [this](int button) {
        if (button == 0)
            finish(db::Response::Cancelled);
    });
    return false;
}

QString DisplayProcedure::shownName(size_t i) const
{
    return QString::fromStdString(record().def().fields()[static_cast<size_t>(setup_.fields[i])].name);
}

std::vector<size_t> DisplayProcedure::edits()
{
    std::vector<size_t> out;
    if (!isChanging() || !window() || onScreen_.size() != setup_.fields.size())
        return out;
    window()->updateQuietly();
    for (size_t i = 0; i < setup_.fields.size(); ++i)
        if (vars().get(shownName(i)) != onScreen_[i])
            out.push_back(i);
    return out;
}

// The close flag under change: the update form's save of the fields typed here, then the window closes.
void DisplayProcedure::saveAndClose()
{
    db::Table& own = own_->table(setup_.table);
    const std::vector<size_t> edited = edits();
    db::Status s = db::Status::success();
    if (!edited.empty()) {
        for (size_t i : edited)
            own.rec().set(setup_.fields[i], vars().get(shownName(i)));
        s = own.updateIfUnchanged();
    }
    std::vector<db::Value>& history = formstate::history(runtime(), ctx(), name(), own.def());
    history = own.rec().values(); // the user's values, for Ctrl+H
    if (s.code == db::ErrorCode::RecordChanged || s.code == db::ErrorCode::RecordNotFound) {
        runtime().show({formtext::changedTitle, formtext::changed, {}, true});
        if (own.tryFetch(setup_.key).ok())
            redraw(true);
        finish(db::Response::Cancelled);
        return;
    }
    finish(s.ok() ? db::Response::Completed : db::Response::Cancelled);
}

void DisplayProcedure::kill()
{
    if (opened_)
        own_->table(setup_.table).close();
    if (peekOpened_)
        peek_->table(setup_.table).close();
    opened_ = peekOpened_ = false;
}

// Sets each variable whose field changed (every one with `all`); under change a field the user edited keeps its
// typing, as a field the stored record changed too never reaches this while edits are held.
void DisplayProcedure::redraw(bool all)
{
    const db::Record& rec = record();
    const bool first = shown_.size() != setup_.fields.size();
    bool changed = first || all;
    shown_.resize(setup_.fields.size());
    onScreen_.resize(setup_.fields.size());
    for (size_t i = 0; i < setup_.fields.size(); ++i) {
        const db::Value v = shownValue(rec, setup_.fields[i]);
        if (all || shown_[i] != v) {
            shown_[i] = v;
            vars().set(shownName(i), v);
            onScreen_[i] = vars().get(shownName(i));
            changed = true;
        } else if (first) {
            onScreen_[i] = vars().get(shownName(i));
        }
    }
    if (changed)
        window()->display();
}

} // namespace qv::fw
