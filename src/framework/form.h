// The update form: one record of one table shown in a declared window and inserted, changed, deleted or
// viewed under the request its caller left in the thread context.
//
// How a form is declared: a FormDecl names the table whose thread buffer is the record, the window, and the
// form's controls (OK, Cancel, save-and-stay, Help); the concrete form overrides only the hooks it needs.
//
//     FormDecl d;
//     d.table = t::Positions;
//     d.window = positionsWindow();      // WindowDecl with "?OK", "?CANCEL" and the bound entries
//     rt.registerProcedure("UpdatePositions", [d](Runtime& rt, db::ThreadContext& ctx) {
//         return std::make_unique<FormProcedure>(rt, ctx, d);
//     });
//
// What the form does by request:
//   Insert  the record arrives primed by the caller (already added to the file); one that is not primed is
//           primed here. Saving writes it in place; Cancel removes it again.
//   Change  the buffer is compared with the copy taken when the form opened (or last saved). Saving runs the
//           accept-all pass, the dictionary's and the form's validation, the check for a record changed by
//           another station, then writes the fields that changed.
//   Delete  the window does not show (unless FormDecl::deleteShowsWindow): the user confirms and the record
//           is deleted.
//   View    every entry is read-only, the controls that would write are disabled, OK only closes, nothing
//           is written.
// The response is Completed when the record was saved or deleted and the form closed through OK (or a save
// command of the toolbar), Cancelled otherwise.
#pragma once

#include <QKeyCombination>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "database/context.h"
#include "framework/procedure.h"

namespace qv::fw {

// The standard texts of the form frame.
namespace formtext {
inline const QString insert = QStringLiteral("Record Will Be Added");
inline const QString change = QStringLiteral("Record Will Be Changed");
inline const QString view = QStringLiteral("View Record");
inline const QString newSuffix = QStringLiteral("  (New)");
// While the last write of the window's record failed: what the window shows is not what is stored, until a write
// goes through.
inline const QString notSavedSuffix = QStringLiteral("  - NOT SAVED");
inline const QString confirmDeleteTitle = QStringLiteral("Confirm Delete");
inline const QString confirmDelete = QStringLiteral("Are you sure you want to delete the highlighted record?");
inline const QString confirmCancelTitle = QStringLiteral("Changes will be lost!");
inline const QString confirmCancel = QStringLiteral("Are you sure you want to cancel?");
inline const QString confirmCancelKept =
    QStringLiteral("The record stays as its results were saved: only the changes made since then will be lost. "
                   "Are you sure you want to cancel?");
inline const QString changedTitle = QStringLiteral("Record Was Not Updated");
inline const QString changed =
    QStringLiteral("This record was changed by another station. Those changes will now be displayed. "
                   "Use the Ditto Button or Ctrl+H to recall your changes.");
inline const QString yes = QStringLiteral("&Yes");
inline const QString no = QStringLiteral("&No");
} // namespace formtext

// The key that recalls a field's previous value (the field history).
inline const int kHistoryKey = QKeyCombination(Qt::ControlModifier, Qt::Key_H).toCombined();
// The key that opens a date entry's calendar from the entry (the calendar button is no Tab stop).
inline const int kCalendarKey = QKeyCombination(Qt::AltModifier, Qt::Key_Down).toCombined();

struct FormDecl {
    db::TableId table; // the record is this table's buffer on the thread
    WindowDecl window; // its `procedure` is the form's name

    QString okControl = QStringLiteral("?OK");         // saves and closes (only closes under view)
    QString cancelControl = QStringLiteral("?CANCEL"); // closes without saving
    QString saveControl;   // saves and keeps the window open (an insert goes on as a change); empty = none
    QString helpControl;   // the control the toolbar's Help presses; empty = none
    QString statusControl; // a control that shows the action message (the window's status text); empty = none

    // The action message by request; the delete request has none unless given.
    QString insertCaption = formtext::insert;
    QString changeCaption = formtext::change;
    QString viewCaption = formtext::view;
    QString deleteCaption;
    // The question a delete asks first.
    QString deleteQuestion = formtext::confirmDelete;
    // The question Cancel asks under change in a form whose own writes stay (a window that writes its record as it
    // goes): what stays and what does not. Empty: the standard question.
    QString cancelKeptTitle, cancelKeptQuestion;
    // The same for a new record that a button has made a kept one (keepAsStored). Empty: the standard question of
    // a kept new record.
    QString cancelKeptNewQuestion;
    // true: the action message replaces the designed caption; false: the designed caption stays (the message
    // then goes to the status control).
    bool captionIsAction = true;
    // The record's number in the caption: "  (New)" under insert and "  (<number>)" under change and delete.
    // Empty: the field the table numbers itself (its auto-numbered key), else its primary key's single field.
    QString idField;
    // false: the caption is the action message alone, without the record's number.
    bool numberInCaption = true;

    // Controls disabled under view: buttons whose own handling writes, "..." picker buttons, drop lists …
    // (entries, texts and spins become read-only by themselves; OK and the save-and-stay control stay, as
    // under view they save nothing).
    QStringList viewDisabled;
    // Controls that stay usable under view: the close flag box, whose handler writes through writeCloseFlag().
    QStringList viewEditable;
    // The delete request shows the record read-only behind its confirmation instead of no window at all.
    bool deleteShowsWindow = false;
    // A save through the save control disables Cancel until the next control is accepted.
    bool cancelHeldAfterSave = false;
    // Calendar buttons: each takes the screen values and opens "Select a Date" on its date field; the chosen date
    // is stored in the field and the window refreshed. Under view they are disabled. The mouse or kCalendarKey in
    // the date's entry opens them; Tab passes them by.
    struct Calendar {
        QString control;
        db::Field field;
    };
    std::vector<Calendar> calendars;
    int historyKey = kHistoryKey;
};

class FormProcedure : public Procedure {
    Q_OBJECT
public:
    // What the form's handling of an accepted control answers.
    enum class Accept {
        Done,    // handled; a running save goes on
        Refused, // the control gets the focus back and a running save stops
        Pending, // a picker or question is open; the handler calls continueAccept() when it has answered
    };

    FormProcedure(Runtime& rt, db::ThreadContext& ctx, FormDecl decl);
    ~FormProcedure() override;

    QString name() const override { return decl_.window.procedure; }
    const FormDecl& formDecl() const { return decl_; }
    db::Table& table() { return ctx().table(decl_.table); }

    // The request the form works under now (an insert becomes a change once saved with save-and-stay).
    db::Request mode() const { return mode_; }
    // View, and any request that is not insert, change or delete: nothing is written.
    bool isViewOnly() const { return !writes() && mode_ != db::Request::Delete; }
    QString actionMessage() const { return actionMessage_; }
    // Whether the buffer differs from the copy taken when the form opened or last saved.
    bool isRecordChanged() const;
    bool isSaving() const { return saving_; }
    bool inAcceptPass() const { return pass_.has_value(); }

    // What the form did when it closed through a save command of the toolbar: the move the caller's list is
    // to make next (Next, Prior, First, Last, NextPage, PriorPage) or Insert for "save and add another".
    // Taken once by the caller after the form answered.
    static std::optional<ToolbarAction> takeToolbarMove(db::ThreadContext& ctx);

    // Saves as OK does (stay = false: closes with Completed) or as the save-and-stay control does.
    void save(bool stay);
    // Cancel: asks first when the record changed; Cancelled.
    void cancel();
    // Ctrl+H / the toolbar's history button: puts back the control's field from the last record this form
    // saved on this thread (blank before the first save).
    void recallHistory(const QString& control);

    // Refresh the window (the window manager's reset step). During the accept-all pass a refresh only
    // remembers its force for the next refresh.
    void refresh(bool force = false);

    void takeToolbar(ToolbarAction a) override;
    bool toolbarEnabled(ToolbarAction a) const override;

protected:
    // Hooks of the concrete forms ---------------------------------------------------------------------
    // The form's own handling of an accepted control: the user left a changed entry, pressed a button or
    // ticked a box, or the accept-all pass of a save reached the control. For OK, Cancel and the save-and-stay
    // control it runs before the framework's own action, which a refusal stops.
    virtual Accept acceptControl(const QString& control)
    {
        (void)control;
        return Accept::Done;
    }
    // Validation beyond the dictionary's; false stops the save (the hook shows its own message).
    virtual bool validateRecord() { return true; }
    // Just before the record is written (after every check); false stops the save.
    virtual bool beforeSave() { return true; }
    // After the record was written, before the window closes or goes on.
    virtual void afterSave() {}
    // The form's reset step; the default redisplays every control from its field.
    virtual void takeRefresh(bool force);
    // The form's opening: after the record is ready and the window built (not run for a delete request
    // whose window does not show).
    virtual void initForm() {}

    // A handler that answered Pending reports its outcome here.
    void continueAccept(bool accepted);
    // The form's picker dispatcher: calls `procedure` on this thread under the select request and hands its
    // response to `done`; under view it answers Cancelled at once and opens nothing.
    void callPicker(const QString& procedure, std::function<void(db::Response)> done);
    // The form's plain write of its record (no check for a change by another station, as the forms' own
    // buttons write). Under view it writes nothing.
    db::Status writeRecord();
    // The same write as part of opening a new record (the defaults and the kind it opens with): a record nothing
    // else wrote stays a new one, removed at the next start when this program is killed.
    db::Status writeOpening();
    // A button stored the new record's results on purpose ("Save Results"): from now on Cancel keeps the record as
    // stored and drops only what was changed since, as it does for a record the form changes.
    void keepAsStored();
    // The values `fields` hold now count as the record as opened: bookkeeping the window writes by itself (who
    // runs a record, a heartbeat) is no change that Cancel asks about.
    void countAsOpened(std::initializer_list<db::Field> fields);
    // Every value the record holds now counts as the record as opened: what the window's opening did by itself.
    void countAllAsOpened();
    // What another writer stored, read into the record over `before` (the buffer as it was), counts as the record as
    // opened: a field this window had left as opened takes the stored value as its opened value, so that the other's
    // writes are no change that Cancel asks about.
    void countTakenInAsOpened(const db::Record& before);
    // The record is not stored as the window shows it (a write that depends on a read that failed was not tried).
    void markNotSaved() { markSaved(false); }
    // The plain write, only while the stored row is still the one this buffer last read or wrote (tested in the
    // write itself): RecordChanged otherwise, which the error handler does not hear of.
    db::Status writeRecordIfUnchanged();
    // The close flag box's write: under insert and change the plain write above; under view the flag alone, onto
    // the record as stored (the one write a view makes: the flag is what closes the displays of the record).
    db::Status writeCloseFlag(db::Field flag);
    // "Record Was Not Updated": another station changed the record; the stored record is shown and the values this
    // window held are kept for Ctrl+H.
    void showChangedByOther();

    // Procedure steps
    WindowDecl declaration() const override;
    void prepare() override;
    void init() override;
    void takeEvent(const Event& e) override;
    void takeAccepted(const QString& control) final;
    bool takeCloseRequest() override;
    void kill() override;

private:
    struct Pass {
        QStringList controls;
        int next = 0;
        QString pending; // the control whose handler answered Pending
        std::function<void(bool)> done;
    };
    enum class SaveEnd { Close, Stay, Move };

    FormProcedure& self() const { return const_cast<FormProcedure&>(*this); } // Procedure's accessors are not const
    bool writes() const { return mode_ == db::Request::Insert || mode_ == db::Request::Change; }
    bool isFrameworkControl(const QString& control) const;
    void openCalendar(const FormDecl::Calendar& c);
    void frameworkAction(const QString& control);
    QString actionFor(db::Request r) const;
    QString idField() const;
    QString captionSuffix() const;
    bool isDataControl(const QString& control) const;
    QStringList acceptOrder() const;
    QString firstField() const;
    QString focusedControl() const;
    void applyViewState();
    void askDelete();
    void runAcceptPass(std::function<void(bool)> done);
    void stepPass();
    void endPass(bool ok);
    void saveRecord(SaveEnd end, std::optional<ToolbarAction> move = {});
    void afterAcceptPass(SaveEnd end, std::optional<ToolbarAction> move);
    void showMode();
    // `write` on the record, unless under view, and the record marked saved or not by its answer.
    db::Status writeMarked(db::Status (db::Table::*write)());
    void markSaved(bool saved);
    void closeCancelled();
    void restoreOpenedCopy();
    void takeCopy();
    std::vector<db::Value>& history();
    void showMessage(const Message& m, std::function<void(int)> answered = {});

    FormDecl decl_;
    db::Request mode_ = db::Request::None;
    QString actionMessage_;
    std::optional<db::Record> copy_; // the record as opened or last saved, with what its caller had set
    bool opened_ = false;            // the table was opened by this form
    bool failed_ = false;            // the table could not be opened or the new record not primed
    std::int64_t newRow_ = 0;        // under insert: the row the form added, until a save makes it final
    bool kept_ = false;              // under insert: a button stored the new record (keepAsStored)
    bool cancelHeld_ = false;        // Cancel disabled by a save-and-stay (cancelHeldAfterSave)
    QString pendingUser_;            // an accepted control whose handler answered Pending outside a save
    bool saving_ = false;
    bool closing_ = false;
    bool unsaved_ = false; // the last write of the record failed: its changes are still the buffer's own
    bool pendingForce_ = false;
    std::optional<Pass> pass_;
    QString lastSelected_;
};

// The field history of the update forms for a procedure that edits a record of `t` without being one: the copy of
// the last record the procedure saved on its thread, which Ctrl+H recalls field by field.
void keepHistory(Procedure& p, const db::Table& t);
// Puts back the field that `control` shows from that copy (blank before the first save) and redisplays the window;
// false when the control shows no field of the table.
bool recallField(Procedure& p, db::Table& t, const QString& control);
// The field of `def` that the control shows (-1: none), and the named control that holds the focus (empty: none).
int fieldOfControl(BuiltWindow& w, const db::TableDef& def, const QString& control);
QString focusedControl(BuiltWindow& w);

// Registers a form under its window's procedure name; each start makes a T (taking the runtime, the context and
// the declaration) from a copy of the declaration.
template <class T = FormProcedure> void registerForm(Runtime& rt, FormDecl decl)
{
    const QString name = decl.window.procedure;
    registerProcedure(rt, name,
                      [d = std::move(decl)](Runtime& r, db::ThreadContext& c) { return std::make_unique<T>(r, c, d); });
}

// Registers the form `name`, whose declaration `declare` makes when the form first opens (its window's procedure
// must be `name`): registering it costs the name and the factory.
template <class T = FormProcedure>
void registerForm(Runtime& rt, const QString& name, std::function<FormDecl()> declare)
{
    const LazyDecl<FormDecl> d([name, declare = std::move(declare)] {
        FormDecl decl = declare();
        if (decl.window.procedure != name)
            throw std::logic_error("form registered as " + name.toStdString() + " declares " +
                                   decl.window.procedure.toStdString());
        return decl;
    });
    registerProcedure(rt, name, [d](Runtime& r, db::ThreadContext& c) { return std::make_unique<T>(r, c, *d); });
}

} // namespace qv::fw
