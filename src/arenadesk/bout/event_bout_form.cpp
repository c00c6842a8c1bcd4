#include "arenadesk/bout/event_bout_form.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "bout/bout_record.h"
#include "database/fields/Competidor.h"
#include "database/fields/ScoreBoard.h"
#include "framework/outside_program.h"

namespace qv::arenadesk {

using namespace qv::fw;
using bout::Side;
namespace SB = db::f::SB;

namespace {

QString fieldName(db::Field f)
{
    return QString::fromStdString(db::dictionary().tables()[size_t(f.table)].fields()[size_t(f.index)].name);
}

} // namespace

std::vector<std::pair<db::Field, db::Field>> boutDetailsOf(db::TableId event)
{
    const db::TableDef& def = db::dictionary().tables()[size_t(event.index)];
    std::vector<std::pair<db::Field, db::Field>> out;
    for (db::Field to : {SB::FECHAEVENTO, SB::CODIGODEEVENTO, SB::NOMBREDELEVENTO, SB::TATAMIMATSNO, SB::CATEGORIA,
                         SB::DIVICION, SB::MODALIDAD}) {
        const int index = def.fieldIndex(fieldName(to).toStdString());
        if (index < 0)
            throw std::logic_error("the event table lacks the bout detail " + fieldName(to).toStdString());
        out.push_back({{event.index, index}, to});
    }
    return out;
}

EventBoutForm::EventBoutForm(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, const bout::BoutFormTraits& traits,
                             BoutEvent event, BoutWindowParts parts)
    : BoutForm(rt, ctx, d, traits), event_(std::move(event)), parts_(std::move(parts))
{
}

FormProcedure::Accept EventBoutForm::acceptControl(const QString& c)
{
    if (inAcceptPass())
        return Accept::Done; // OK stores what the window shows: the rules ran when the operator used the controls
    if (const auto done = boutControl(c))
        return *done;
    if (c == "?BUTTON3" || c == "?BUTTON4") {
        window()->update();
        // opened to view, the note is shown, not edited: the window writes nothing
        call(c == "?BUTTON3" ? "NotaShikakuAo" : "NotaShikakuAka",
             isViewOnly() ? db::Request::View : db::Request::Change,
             whileOpen([this](db::Response) { window()->display(); }));
        return Accept::Done;
    }
    if (c == "?OK") {
        if (decide(true))
            return closeAfterNotice();
        if (closingNotice_) // the window stays open: the message shows now
            ask(*std::exchange(closingNotice_, std::nullopt));
        return Accept::Refused;
    }
    if (c == "?SAVE:12")
        decide(false);
    else if (c == "?SAVE:7")
        unregister();
    else if (c.compare(eventEntry(), Qt::CaseInsensitive) == 0)
        eventEntered();
    else if (c == "?CALLLOOKUP")
        pickEvent(false);
    else if (c == parts_.aoFlagLookup || c == parts_.akaFlagLookup)
        pickFlag(c == parts_.aoFlagLookup ? Side::Ao : Side::Aka);
    else if (c == parts_.printButton)
        printSheet();
    else if (c == parts_.displayButton)
        runOutsideProgram(parts_.displayProgram, [this](const QString& text) { ask({QString(), text, {}, true}); });
    else if (c.compare(parts_.selectorControl.isEmpty() ? QLatin1Char('?') + selectorUse() : parts_.selectorControl,
                       Qt::CaseInsensitive) == 0)
        chooseBout();
    else if (!c.startsWith("?CANCEL"))
        otherControl(c);
    return Accept::Done;
}

void EventBoutForm::tellOnDecision(const Message& m, bool closing)
{
    if (closing)
        closingNotice_ = m;
    else
        ask(m);
}

// The message OK's decision left is shown before the window closes (a message of a closed window is never seen).
FormProcedure::Accept EventBoutForm::closeAfterNotice()
{
    if (!closingNotice_)
        return Accept::Done;
    const Message m = *std::exchange(closingNotice_, std::nullopt);
    auto answered = std::make_shared<bool>(false), waiting = std::make_shared<bool>(false);
    ask(m, whileOpen([this, answered, waiting](int) {
            if (*waiting)
                continueAccept(true);
            else
                *answered = true;
        }));
    if (*answered)
        return Accept::Done;
    *waiting = true;
    return Accept::Pending;
}

void EventBoutForm::initForm()
{
    BoutForm::initForm();
    if (!parts_.pickEventOnEntry || isViewOnly() || isFinished())
        return;
    window()->select(eventEntry());
    if (arrivedForLookUp(eventEntry())) // unless selecting it was the arrival
        eventEntryReached();
}

void EventBoutForm::takeSelected(const QString& control)
{
    BoutForm::takeSelected(control);
    if (parts_.pickEventOnEntry && control.compare(eventEntry(), Qt::CaseInsensitive) == 0 && arrivedForLookUp(control))
        eventEntryReached();
}

QString EventBoutForm::eventEntry() const
{
    return QStringLiteral("?SB:") + fieldName(event_.boutEventId);
}

// The event entry reached: an event that exists copies nothing; an ID that names none (0 too) opens the picker,
// whose cancel clears the bout's event details and keeps the ID.
void EventBoutForm::eventEntryReached()
{
    const db::Status read = fetchEvent();
    if (failedRead(read))
        reportEventRead(read, QStringLiteral("the bout did not take its details."));
    else if (!read.ok())
        pickEvent(true);
}

void EventBoutForm::otherControl(const QString&)
{
    writeIfChanged();
}

void EventBoutForm::announceWin(Side s, const bout::Bout& scored, bout::ScoreOutcome out)
{
    bout::Bout pointsOnly = bout::readBout(record());
    pointsOnly.side(s).points = scored.side(s).points;
    pointsOnly.side(s).lead = scored.side(s).lead;
    bout::storeBout(pointsOnly, record());
    window()->display();
    ask({QString(), bout::winMessage(s), {}, true}, whileOpen([this, s, out](int) {
            setButtons(bout::other(s), out.otherSide);
            bout::Bout now = bout::readBout(record());
            now.side(s).win = 1;
            bout::setBanners(now);
            bout::storeBout(now, record());
            showAndBeep(writeIfChanged());
        }));
}

QString EventBoutForm::selectorUse() const
{
    return QStringLiteral("SB:") + fieldName(parts_.selector);
}

int EventBoutForm::selectedBout() const
{
    bool ok = false;
    const int code = const_cast<EventBoutForm*>(this)->table().rec().str(parts_.selector).trimmed().toInt(&ok);
    return ok ? code : 0;
}

db::Table& EventBoutForm::event()
{
    return ctx().table(event_.table);
}

db::Status EventBoutForm::fetchEvent()
{
    db::Table& ev = event();
    ev.rec().clear();
    ev.rec().set(event_.id, record().lng(event_.boutEventId));
    db::Status s = ev.tryFetch(event_.key);
    refused_ = s.ok() ? refusesEvent(ev.rec()) : std::nullopt;
    if (refused_)
        s = {db::ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), *refused_};
    if (!s.ok())
        ev.rec().clear();
    return s;
}

QString EventBoutForm::eventOfThisBout() const
{
    return QStringLiteral("The %1 of this bout").arg(event_.named);
}

void EventBoutForm::reportEventRead(const db::Status& s, const QString& consequence)
{
    ctx().reportError({s.code,
                       QStringLiteral("%1 could not be read: %2\n%3").arg(eventOfThisBout(), consequence, s.message),
                       s.detail});
}

// The event entry: an event that exists gives the bout its details; another ID (not 0) opens the event picker.
void EventBoutForm::eventEntered()
{
    if (record().lng(event_.boutEventId) == 0) {
        writeIfChanged();
        return;
    }
    const db::Status read = fetchEvent();
    if (read.ok())
        takeEventDetails();
    else if (failedRead(read))
        reportEventRead(read, QStringLiteral("the bout did not take its details."));
    else if (refused_)
        refuseEntered(*refused_);
    else
        pickEvent(true);
}

// A typed ID of an event the window refuses: said, and the entry holds the bout's event again, for another try.
void EventBoutForm::refuseEntered(const QString& why)
{
    record().set(event_.boutEventId, record().storedValue(event_.boutEventId.index));
    window()->display();
    ask({QStringLiteral("Wrong Event"), why, {}, true}, whileOpen([this](int) { window()->select(eventEntry()); }));
}

void EventBoutForm::pickEvent(bool clearOnCancel)
{
    window()->update();
    const std::int64_t id = record().lng(event_.boutEventId);
    event().rec().set(event_.id, id != 0 ? id : eventOffered());
    pick(event_.picker, whileOpen([this, clearOnCancel](db::Response r) {
             if (r == db::Response::Completed) {
                 // marked as another kind by another station since the picker read its rows
                 if (const std::optional<QString> why = refusesEvent(event().rec()))
                     refuseEntered(*why);
                 else {
                     record().set(event_.boutEventId, event().rec().lng(event_.id));
                     takeEventDetails();
                 }
             } else if (clearOnCancel) {
                 for (const auto& [from, to] : event_.details)
                     if (to == SB::FECHAEVENTO)
                         record().set(to, db::Value());
                     else
                         record().set(to, QString());
                 writeIfChanged();
                 window()->display();
             }
         }));
}

void EventBoutForm::takeEventDetails()
{
    const db::Record& ev = event().rec();
    for (const auto& [from, to] : event_.details)
        record().set(to, ev.value(from));
    writeIfChanged();
    window()->display();
}

// The bout drop list: both sides from the bout's slots of its event, then their countries.
void EventBoutForm::chooseBout()
{
    const int code = selectedBout();
    if (hasSides(code)) {
        if (const db::Status read = fetchEvent(); failedRead(read)) {
            reportEventRead(read, QStringLiteral("the sides of the bout were not filled."));
            return;
        }
        fillSides(code);
    }
    countryStep(Side::Ao);
    countryStep(Side::Aka);
    const bool written = writeIfChanged();
    if (parts_.beepOnBoutChosen)
        showAndBeep(written);
    else
        window()->display();
}

// A side's country from the competitor register: the last competitor of the side's name (exact) with a country
// gives it (with `countryAlways` a blank country too), unless the flag is kept by hand.
void EventBoutForm::countryStep(Side s)
{
    if (parts_.manualFlagGuards && record().lng(SB::MANUALFLAG) == 1)
        return;
    const QString name = record().str(s == Side::Ao ? SB::FULLNAMEAO : SB::FULLNAMEAKA);
    if (name.isEmpty())
        return;
    db::Table& cm = ctx().table(db::t::Competidor);
    cm.set(-1);
    while (cm.next().ok()) {
        const QString country = cm.rec().str(db::f::CM::PAIS);
        if (cm.rec().str(db::f::CM::FULLNAMEC) == name && (parts_.countryAlways || !country.trimmed().isEmpty()))
            record().set(s == Side::Ao ? SB::COUNTRYAO : SB::COUNTRYAKA, country);
    }
}

// The bout sheet: the bout's ID handed to the report in its print key as it starts.
void EventBoutForm::printSheet()
{
    if (parts_.report.isEmpty())
        return;
    window()->update();
    writeIfChanged();
    ctx().globals().set(parts_.printKey.toStdString(), record().lng(SB::IDCOMBATE));
    if (parts_.reportOnOwnThread)
        start(parts_.report);
    else
        call(parts_.report, db::Request::None);
}

} // namespace qv::arenadesk
