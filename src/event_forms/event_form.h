// The base of the event forms (brackets, kata events …), whatever table their record is in. A form declares what it
// has and the base carries it out:
//
//   handlers    `on(control, handler)`: the form's own handling of an accepted control, run by control name;
//   lookups     `addLookup(l)`: an entry tied to a reference table, checked when the cursor enters it, when its value
//               is accepted (and in the save's pass over every control) and by the "..." button beside it
//               (lookups.cpp, the one lookup engine);
//   defaults    `defaults()`: values for the blank fields, stored at once when the form opens (`openingWrite`);
//   buttons     `onButton(control, policy, change)`: take the screen, change the record, write it (or not), refresh,
//               beep and say "Done" as the button's policy says; a refused value or a failed write stops it;
//   starters    a report started with its print key, a list started on a context of its own;
//   boxes       `applyBoxRules`: boxes that enable controls, pairs where one box disables its partner, groups of
//               boxes of which one at a time may be ticked;
//   messages    `tell` (the "Validation" message, a bar starting a new line), `beep`;
//   view lock   opened to view, nothing writes: the controls of the declaration's `viewDisabled` stay disabled
//               whatever the form enables, their handlers and the lookups do nothing.
#pragma once

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "database/field_ref.h"
#include "framework/form.h"

namespace qv::eventforms {

// A field of the reference row that goes with a looked-up value into the form's record.
struct CopiedField {
    int to;         // the field of the form's table
    db::Field from; // the field of the reference row
};

// An entry of the form tied to a reference table.
struct Lookup {
    QString control;   // the entry ("?KE:CODIGOEVENTO")
    int field = -1;    // its field in the form's table
    QString button;    // the "..." button beside it; empty: none
    QString procedure; // the picker
    db::TableId table; // the reference table, the field compared and the key read
    db::Field value;
    db::Key key;
    // What goes with the value: copied with a picked row and, on acceptance, with a found one; cleared when the
    // picker that the cursor's entering or the acceptance opened is cancelled. A cancelled "..." picker changes
    // nothing.
    std::vector<CopiedField> copies;
    // The acceptance of a found value also stores the reference's own spelling of it (else the typed text stays).
    bool foundTakesValue = false;
    // Values that stand for no reference row (a bye): neither entering nor accepting them looks anything up.
    std::function<bool(const QString&)> notLookedUp;
    // The acceptance stores the form's record once the look-up has run (found, picked or closed without a pick),
    // what it copied or cleared in the same write; the save's pass stores nothing of its own.
    bool storesWhenAccepted = false;
};

// A value for a field the form finds blank when it opens.
struct Default {
    int field;
    QString value;
};

enum class Refresh { None, Display, Ordinary, Forced };

// What a button does around its change of the record.
struct ButtonPolicy {
    bool takeScreen = true; // the window's values into the record first; a refused value stops the button
    bool writes = false;    // the record is written after the change; a failed write (reported) stops the button
    Refresh refresh = Refresh::Forced;
    bool beeps = true;
    QString done; // a message once the step went through ("Done"); empty: none

    // A button that writes the record it changed; one that changes the buffer only (saying `done`, if given).
    static ButtonPolicy writing(Refresh r = Refresh::Forced)
    {
        ButtonPolicy p;
        p.writes = true;
        p.refresh = r;
        return p;
    }
    static ButtonPolicy inBuffer(Refresh r, QString done = {})
    {
        ButtonPolicy p;
        p.refresh = r;
        p.done = std::move(done);
        return p;
    }
};

// Boxes and what they enable or disable.
struct BoxGroup {
    QStringList boxes;
    QString free; // a box of the group that carries no rule of its own (enabled with the others)
};
struct BoxRules {
    std::vector<std::pair<QString, QStringList>> enablers; // a ticked box enables its controls, else disables them
    std::vector<std::pair<QString, QString>> pairs;        // a ticked box disables its partner
    std::vector<BoxGroup> groups; // one ticked box disables the others of its group; none ticked enables all
};

class EventForm : public fw::FormProcedure {
    Q_OBJECT
public:
    using Handler = std::function<Accept()>;

    EventForm(fw::Runtime& rt, db::ThreadContext& ctx, fw::FormDecl decl);

    const std::vector<Lookup>& lookups() const { return lookups_; }

protected:
    db::Record& record() { return table().rec(); }

    // The handler table. A control may have one handler; a lookup's entry and button are handled by the engine.
    void on(const QString& control, Handler h);
    void addLookup(Lookup l);
    // The acceptance check of the lookups also runs in the save's pass over every control (the default); off, the
    // pass leaves the lookup fields as they are.
    void setLookupsInSavePass(bool on) { lookupsInSavePass_ = on; }
    // Under view only OK and Cancel are handled (else every control that the declaration does not lock).
    void setViewRunsOnlyClosing(bool on) { viewRunsOnlyClosing_ = on; }

    // The defaults; `fillDefaults` puts them into the blank fields, `openingWrite` does so unless the form was
    // opened to view and stores them at once (a failure is reported; the form opens on the record as it is).
    virtual std::vector<Default> defaults() { return {}; }
    void fillDefaults();
    void openingWrite();
    // What the value of a lookup's entry brings from its register row, copied as an accepted value copies it; false
    // (nothing copied, no picker) when the value is blank or the register does not hold it, or under view.
    bool takeLookedUp(const QString& control);

    // The form's own write of its record; false under view (nothing written) or when it failed (reported).
    bool write();
    // A button that runs `change` on the record as `policy` says; `after` runs once the write (if any) went through.
    void onButton(const QString& control, ButtonPolicy policy, std::function<void()> change,
                  std::function<void()> after = {});

    // A report of this record: `printKey` takes `id`, then the report starts on a context of its own.
    Accept startReport(const QString& report, const std::string& printKey, const db::Value& id);
    // A list on a context of its own, `before` setting what it reads (its globals).
    Accept startList(const QString& procedure, const std::function<void()>& before = {});

    void tell(const QString& text, std::function<void()> then = {});
    static void beep();
    bool checked(const QString& box);
    void enable(const QString& control, bool enabled);
    bool isViewLocked(const QString& control) const;
    void applyBoxRules(const BoxRules& rules);
    void refreshAs(Refresh r);

    // True while the form is in a step during which entering a field looks nothing up (a draw, a tab changing).
    virtual bool lookupsPaused() { return false; }

    Accept acceptControl(const QString& control) override;
    void takeSelected(const QString& control) override;
    void takeEvent(const fw::Event& e) override;

private:
    // The lookup engine (lookups.cpp).
    enum class Trigger { Entered, Accepted, Button };
    Accept runLookup(const Lookup& l, Trigger trigger);
    std::optional<bool> found(const Lookup& l, const QString& value);
    void copyRow(const Lookup& l, bool withValue);
    void clearCopies(const Lookup& l);
    void storeAccepted(const Lookup& l);
    void tellMissing(const Lookup& l, const QString& value);

    QHash<QString, Handler> handlers_;
    std::vector<Lookup> lookups_;
    QHash<QString, int> lookupByEntry_;
    QHash<QString, int> lookupByButton_;
    QStringList viewLocked_;
    bool lookupsInSavePass_ = true;
    bool viewRunsOnlyClosing_ = false;
    // The entry whose picker opened last: the cursor coming back into it (from the picker, or sent back after a
    // cancelled pick) looks nothing up until it has left the entry.
    QString pickerEntry_;
    bool pickerOpen_ = false;
};

// The division information of the category named `category` (its `Categoria` record, by name), blank when there is
// none. Read on `ctx`'s own `Categoria`, whose buffer is left as it was: a form looks it up on every refresh and
// never stores it.
QString categoryDivisionInfo(db::ThreadContext& ctx, const QString& category);

} // namespace qv::eventforms
