// The judge's score card form: one KataJuezCard1 record, generated from a row of the card table. The judge picks
// the kata event, types a technical and an athletic score per slot, "Register Result" carries the scores to the
// event and the link button stores the card's number there and saves the card.
//
// The card writes only its own judge's fields of the event, on the event as stored at that moment, so cards of
// other judges and the event's form writing the same event meanwhile lose nothing. A card whose event no longer
// exists writes nothing to any event and says so, as does a card meeting an event of a family its layout does not
// serve, or an event whose judge's scores another card holds (writeCardIntoEvent). Opened to view, the card writes
// nothing at all.
#pragma once

#include <QSet>

#include "arenadesk/score_cards/card_rules.h"
#include "arenadesk/score_cards/card_table.h"
#include "framework/form.h"

namespace qv::arenadesk::cards {

// The kata event picker of every kata event, and the pickers of the cards, each listing only the events its card
// serves (servedKinds()).
inline const QString kEventPicker = QStringLiteral("SelectKataEvent");
QString cardEventPicker(int size);

class ScoreCardForm : public fw::FormProcedure {
    Q_OBJECT
public:
    ScoreCardForm(fw::Runtime& rt, db::ThreadContext& ctx, const CardVariant& variant, fw::FormDecl decl);

    const CardVariant& variant() const { return v_; }

protected:
    Accept acceptControl(const QString& control) override;
    void takeRefresh(bool force) override;
    void initForm() override;
    void takeSelected(const QString& control) override;
    void takeNewSelection(const QString& control) override;
    void afterSave() override;

private:
    db::Record& card();
    db::Record& event();
    std::int64_t eventNumber();

    Accept writeCard();
    Accept acceptEventNumber();
    void enterEventNumber();
    void lookupButton();
    void pickPage();
    Accept registerResult();
    Accept link();
    // Register Result and the link button: the card into its event, or the reason why not told.
    Accept carryIntoEvent(CardAction action);
    void keepNewCard();
    void reportEventWrite(EventWrite w, const QString& refusal = {}); // a failed read or write: the error handler
    void acknowledge();
    // Calls the event picker with the event number preset; `answered` runs with its answer and says whether the
    // step goes on. Done/Refused when the answer came at once, Pending otherwise (continueAccept follows).
    Accept pickEvent(std::function<bool(bool chosen)> answered);

    const CardVariant& v_;
    QSet<QString> scoreEntries_;
    bool numberArmed_ = true; // entering the event number looks the event up once per visit
};

} // namespace qv::arenadesk::cards
