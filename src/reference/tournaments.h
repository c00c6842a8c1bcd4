// The tournament register: its list (shown with the active tournament's code) and its form, whose "Set as Active
// Tournament" makes the form's row the one active tournament.
#pragma once

#include "framework/form.h"
#include "framework/list.h"

namespace qv::reference {

// The TournamentList lists: a list procedure that also shows ActiveTournamentCode ("Active Event Code:").
class TournamentListProcedure : public fw::ListProcedure {
    Q_OBJECT
public:
    using fw::ListProcedure::ListProcedure;

protected:
    void prepare() override;
    void init() override;
    void formReturned(db::Request request, db::Response response) override;

private:
    void showActiveCode();
};

class TournamentForm : public fw::FormProcedure {
    Q_OBJECT
public:
    TournamentForm(fw::Runtime& rt, db::ThreadContext& ctx, fw::FormDecl decl, bool canActivate);

    // "Set as Active Tournament": the form saves its row first (as OK does, staying open; a row that cannot be
    // saved stays as it was, with the save's own message), then the row becomes the only active one in one write
    // of the file and ActiveTournamentCode takes its code.
    void makeActive();

protected:
    Accept acceptControl(const QString& control) override;
    bool takeCloseRequest() override;
    void initForm() override;
    void afterSave() override;

private:
    void showActiveImage();
    void activate();
    bool closedAfterActivation();

    bool canActivate_;
    bool activateAfterSave_ = false;
    std::vector<db::Value> afterActivation_; // the record as the action left it
};

// Registers UpdateTournamentList (with the action) and UpdateSelectTournamentList (the picker's form, without it:
// a pick never changes the active tournament).
void registerTournamentForms(fw::Runtime& rt);

} // namespace qv::reference
