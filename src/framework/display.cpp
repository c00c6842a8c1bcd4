#include "framework/display.h"
#include "framework/runtime.h"

namespace qv::fw {

DisplayProcedure::DisplayProcedure(Runtime& rt, db::ThreadContext& ctx, DisplaySource setup)
    : Procedure(rt, ctx), setup_(std::move(setup)), own_(std::make_unique<db::ThreadContext>(ctx.database()))
{
    own_->setErrorHandler([&rt](const db::ErrorReport& e) { rt.reportError(e); });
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
    window()->setAllReadOnly(true); // a display: nothing typed here could ever be stored
    redraw();
    takeTimer();
}

void DisplayProcedure::takeTimer()
{
    db::Table& own = own_->table(setup_.table);
    if (!opened_)
        return;
    bool changed = true;
    if (read_ && own.changedByOther(changed).ok() && !changed)
        return; // nobody has saved the record since the last reading: the screen shows it already
    if (!own.tryFetch(setup_.key).ok())
        return; // not there (not saved yet, or deleted): the next tick tries again
    read_ = true;
    if (setup_.closeFlag >= 0 && own.rec().lng(setup_.closeFlag) == 1) {
        window()->post({EventKind::CloseWindow, {}});
        if (isFinished())
            return;
    }
    redraw();
}

void DisplayProcedure::kill()
{
    if (opened_)
        own_->table(setup_.table).close();
    opened_ = false;
}

void DisplayProcedure::redraw()
{
    const db::Record& rec = record();
    bool changed = shown_.size() != setup_.fields.size();
    shown_.resize(setup_.fields.size());
    for (size_t i = 0; i < setup_.fields.size(); ++i) {
        const db::Value& v = rec.value(setup_.fields[i]);
        if (shown_[i] != v) {
            shown_[i] = v;
            vars().set(QString::fromStdString(rec.def().fields()[static_cast<size_t>(setup_.fields[i])].name), v);
            changed = true;
        }
    }
    if (changed)
        window()->display();
}

} // namespace qv::fw
