#include "arenadesk/score_cards/score_card_form.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <memory>
#include <optional>

#include "arenadesk/score_cards/card_rules.h"
#include "arenadesk/score_cards/card_window.h"
#include "arenadesk/score_cards/registrations.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KataJuezCard1.h"
#include "framework/runtime.h"

namespace qv::arenadesk::cards {

using namespace qv::db;
using namespace qv::fw;

ScoreCardForm::ScoreCardForm(Runtime& rt, ThreadContext& ctx, const CardVariant& variant, FormDecl decl)
    : FormProcedure(rt, ctx, std::move(decl)), v_(variant)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataJuezCard1.index)];
    for (const ScorePair& p : scorePairs(v_.judge, v_.size))
        for (int f : {p.cardT, p.cardA})
            scoreEntries_.insert(QStringLiteral("?KJ1:") +
                                 QString::fromStdString(def.fields()[static_cast<size_t>(f)].name).toUpper());
}

Record& ScoreCardForm::card()
{
    return table().rec();
}

Record& ScoreCardForm::event()
{
    return ctx().rec(t::KataEvent);
}

std::int64_t ScoreCardForm::eventNumber()
{
    return card().lng(f::KJ1::NUMERODECOMPETICION);
}

// ------------------------------------------------------------------------------------------------ window steps

void ScoreCardForm::initForm()
{
    refresh();
    window()->select(ctl::queue);
}

void ScoreCardForm::takeRefresh(bool force)
{
    // The event as stored now: the picker and the copies into the card work from it.
    readEvent(ctx(), eventNumber());
    FormProcedure::takeRefresh(force);
}

void ScoreCardForm::takeNewSelection(const QString& control)
{
    if (control.compare(ctl::sheet, Qt::CaseInsensitive) == 0)
        refresh();
}

void ScoreCardForm::takeSelected(const QString& control)
{
    if (control.compare(ctl::eventNumber, Qt::CaseInsensitive) != 0) {
        numberArmed_ = true;
        return;
    }
    if (!std::exchange(numberArmed_, false) || isSaving())
        return;
    if (isViewOnly()) {
        // A card opened to view opens no picker: an event that is gone leaves the card's copy of it blank on the
        // screen, and nothing is written.
        if (!readEvent(ctx(), eventNumber())) {
            blankCardEventData(v_.size, card());
            refresh();
        }
        return;
    }
    enterEventNumber();
}

void ScoreCardForm::afterSave()
{
    // The eight-competitor card: after "Save Record" there is nothing left to cancel until the judge does
    // something more.
    if (v_.size == 8 && !isViewOnly())
        window()->setEnabled(ctl::cancel, false);
}

FormProcedure::Accept ScoreCardForm::acceptControl(const QString& control)
{
    const QString c = control.toUpper();
    if (v_.size == 8 && !inAcceptPass())
        window()->setEnabled(ctl::cancel, true);
    if (c == ctl::eventNumber)
        return acceptEventNumber();
    // Every score of the judge writes the card at once, those of competitors 9 to 16 and of the later rounds too:
    // a score "Register Result" carried into the event is so never missing from the card after a kill, where the
    // card's next "Register Result" would carry the blank back into the event.
    if (scoreEntries_.contains(c))
        return writeCard();
    if (c == ctl::registerResult)
        return registerResult();
    if (c == ctl::link)
        return link();
    if (c == ctl::lookup)
        lookupButton();
    else if (c == ctl::pickPage)
        pickPage();
    return Accept::Done;
}

// ------------------------------------------------------------------------------------------------ the event number

FormProcedure::Accept ScoreCardForm::pickEvent(std::function<bool(bool chosen)> answered)
{
    struct State {
        bool returned = false;
        std::optional<bool> result;
    };
    auto state = std::make_shared<State>();
    event().set(f::KE::NUMERODECOMPETICION, eventNumber()); // the picker opens on the card's event number
    callPicker(cardEventPicker(v_.size), [this, state, answered](Response r) {
        bool chosen = r == Response::Completed;
        // The picker lists by kind; an earlier build's event of a listed kind may still hold what no family of
        // this card holds: refused as a cancelled pick, and the user is told.
        if (chosen)
            if (const std::optional<QString> why = foreignEvent(v_.size, event())) {
                chosen = false;
                readEvent(ctx(), eventNumber());
                runtime().show({QStringLiteral("Validation"), *why, {}}, {}, window()->widget());
            }
        const bool goOn = answered(chosen);
        if (!state->returned)
            state->result = goOn;
        else
            continueAccept(goOn);
    });
    state->returned = true;
    if (state->result)
        return *state->result ? Accept::Done : Accept::Refused;
    return Accept::Pending;
}

void ScoreCardForm::enterEventNumber()
{
    if (readEvent(ctx(), eventNumber())) {
        refresh();
        return;
    }
    pickEvent([this](bool chosen) {
        if (chosen) {
            card().set(f::KJ1::NUMERODECOMPETICION, event().lng(f::KE::NUMERODECOMPETICION));
            copyEventIntoCard(v_.size, event(), card());
        } else {
            blankCardEventData(v_.size, card());
        }
        refresh();
        return true;
    });
}

FormProcedure::Accept ScoreCardForm::acceptEventNumber()
{
    if (isViewOnly())
        return Accept::Done;
    // The typed number is kept on the card at once (with the previous event's details, until the copy below).
    if (const Accept w = writeCard(); w != Accept::Done)
        return w;
    acknowledge();
    if (eventNumber() == 0) {
        refresh(true);
        return Accept::Done;
    }
    auto copy = [this] {
        copyEventIntoCard(v_.size, event(), card());
        refresh(true);
    };
    if (readEvent(ctx(), eventNumber())) {
        if (const std::optional<QString> why = foreignEvent(v_.size, event())) {
            // Not an event of this card: as a number that names none, without the picker, and the user is told.
            blankCardEventData(v_.size, card());
            numberArmed_ = false;
            refresh();
            runtime().show({QStringLiteral("Validation"), *why, {}}, {}, window()->widget());
            return Accept::Refused;
        }
        copy();
        return Accept::Done;
    }
    return pickEvent([this, copy](bool chosen) {
        if (!chosen) {
            blankCardEventData(v_.size, card());
            numberArmed_ = false; // the cursor goes back into the number: no second look-up for it
            refresh();
            return false;
        }
        card().set(f::KJ1::NUMERODECOMPETICION, event().lng(f::KE::NUMERODECOMPETICION));
        copy();
        return true;
    });
}

void ScoreCardForm::lookupButton()
{
    if (isViewOnly() || !window()->update())
        return;
    pickEvent([this](bool chosen) {
        if (chosen) {
            card().set(f::KJ1::NUMERODECOMPETICION, event().lng(f::KE::NUMERODECOMPETICION));
            copyEventIntoCard(v_.size, event(), card());
        }
        refresh(true);
        return true;
    });
}

void ScoreCardForm::pickPage()
{
    auto* sheet = qobject_cast<QTabWidget*>(window()->control(ctl::sheet));
    if (!sheet || !window()->update())
        return;
    auto* menu = new QMenu(window()->widget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList captions = pageCaptions(v_.size);
    for (int i = 0; i < captions.size(); ++i) {
        QAction* a = menu->addAction(captions[i]);
        a->setCheckable(true);
        a->setChecked(i == sheet->currentIndex());
        QObject::connect(a, &QAction::triggered, sheet, [sheet, i] { sheet->setCurrentIndex(i); });
    }
    menu->popup(QCursor::pos()); // where the judge clicked
}

// ------------------------------------------------------------------------------------------------ writes

FormProcedure::Accept ScoreCardForm::writeCard()
{
    // A failed write is reported by the error handler; it stops a running save.
    return writeRecord().ok() ? Accept::Done : Accept::Refused;
}

void ScoreCardForm::reportEventWrite(EventWrite w, const QString& refusal)
{
    QString text;
    if (w == EventWrite::Missing)
        text = QStringLiteral("Kata event %1 was not found: nothing was written to it.").arg(eventNumber());
    else if (w == EventWrite::Changed)
        text = QStringLiteral("Kata event %1 is being changed at another station: nothing was written to it. "
                              "Press the button again.")
                   .arg(eventNumber());
    else if (w == EventWrite::Refused)
        text = refusal;
    else
        return; // a read or write error: the error handler has said so
    runtime().show({QStringLiteral("Validation"), text, {}}, {}, window()->widget());
}

FormProcedure::Accept ScoreCardForm::carryIntoEvent(CardAction action)
{
    if (!window()->update())
        return Accept::Refused;
    QString refusal;
    const EventWrite w = writeCardIntoEvent(ctx(), action, v_.judge, v_.size, card(), refusal);
    if (w != EventWrite::Written) {
        reportEventWrite(w, refusal);
        return Accept::Refused;
    }
    return Accept::Done;
}

void ScoreCardForm::keepNewCard()
{
    // The event now names this card: a new card stays in the file from here on, so that a cancel cannot leave the
    // event linked to a card that is gone (the cancel question says the card stays).
    if (mode() == Request::Insert && writeRecord().ok())
        keepAsStored();
}

FormProcedure::Accept ScoreCardForm::registerResult()
{
    if (isViewOnly())
        return Accept::Done;
    if (const Accept a = carryIntoEvent(CardAction::Register); a != Accept::Done)
        return a;
    if (v_.size == 16)
        copyLaterRoundsIntoCard(event(), card());
    labelCard(v_.judge, card(), true);
    keepNewCard();
    acknowledge();
    return Accept::Done;
}

FormProcedure::Accept ScoreCardForm::link()
{
    if (isViewOnly())
        return Accept::Done; // closes the window; nothing is written
    if (const Accept a = carryIntoEvent(CardAction::Link); a != Accept::Done)
        return a; // the card is not saved either
    labelCard(v_.judge, card(), false);
    keepNewCard();
    acknowledge();
    return Accept::Done;
}

void ScoreCardForm::acknowledge()
{
    refresh(true);
    QApplication::beep();
}

} // namespace qv::arenadesk::cards

namespace qv::arenadesk::cards {

void registerCardForms(fw::Runtime& rt)
{
    for (const CardVariant& v : cardVariants()) {
        const fw::LazyDecl<fw::FormDecl> d([&v] {
            checkFieldNames(v.judge, v.size);
            return cardFormDecl(v);
        });
        rt.registerProcedure(QString::fromLatin1(v.form), [&v, d](fw::Runtime& r, db::ThreadContext& c) {
            return std::make_unique<ScoreCardForm>(r, c, v, *d);
        });
    }
}

} // namespace qv::arenadesk::cards
