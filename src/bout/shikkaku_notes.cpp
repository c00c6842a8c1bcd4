#include "bout/shikkaku_notes.h"

#include <QString>

#include "database/fields/ScoreBoard.h"
#include "framework/form.h"
#include "framework/window_head.h"

namespace qv::bout {

using namespace qv::fw;

namespace {

// The two note forms are one design; a row per side gives what differs.
struct NoteSide {
    const char* procedure;
    const char* caption;
    db::Field memo;
    const char* memoControl;
    const char* prompt;
    At promptAt;
    const char* tip;
    At memoAt;
    int idX;
    int cancelX;
};

const NoteSide kNoteSides[] = {
    {"NotaShikakuAo",
     "Nota Shikaku Ao",
     db::f::SB::SHIKAKUAOMO,
     "?SB:SHIKAKUAOMO:2",
     "Shikaku Ao Memo:",
     {8, 43, 47, 20},
     "Shikaku Ao Memo",
     {60, 44, 386, 290},
     60,
     5},
    {"NotaShikakuAka",
     "Nota Shikaku Aka",
     db::f::SB::SHIKAKUAKAMO,
     "?SB:SHIKAKUAKAMO",
     "Shikaku Aka Memo:",
     {8, 43, 45, 17},
     "Shikaku Aka Memo:",
     {64, 44, 382, 289},
     64,
     4},
};

FormDecl noteForm(const NoteSide& s, NotesOf program)
{
    const bool console = program == NotesOf::Console;
    FormDecl d;
    d.table = db::t::ScoreBoard;
    WindowDecl& w = d.window;
    // Arenadesk's notes open at the top left of its frame; the console's where the user last left them
    w = windowHead(QString::fromLatin1(s.procedure) + (console ? QStringLiteral("1") : QString()),
                   QString::fromLatin1(s.caption), {0, 0, 457, 360},
                   SystemMenu | Gray | Resizable | MdiChild | (console ? 0u : AtOrigin));
    w.savePosition = console;

    // The bout's ID is shown, never edited: it is the key that ties the note to its bout.
    ControlDecl id = entry(fieldName(db::f::SB::IDCOMBATE), QStringLiteral("@n-10"), {s.idX, 29, 48, 10});
    id.flags |= ReadOnly | Skip;
    id = tipped(id, QStringLiteral("ID Combate"), true);
    ControlDecl memo = control(ControlKind::Text, QString::fromLatin1(s.memoControl), {}, s.memoAt);
    memo.use = fieldName(s.memo);
    memo.flags |= VScroll;
    memo = tipped(memo, QString::fromLatin1(s.tip), true);

    ControlDecl tab = control(ControlKind::Tab, QStringLiteral("?TAB:1"), QStringLiteral("&1) General"), {});
    tab.children = {prompt(QStringLiteral("Combat ID:"), {8, 30, 50, 10}), id,
                    prompt(QString::fromLatin1(s.prompt), s.promptAt), memo};
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CURRENTTAB"), {}, {4, 4, 452, 337});
    sheet.children = {tab};
    w.controls.push_back(sheet);

    ButtonText ok{QStringLiteral("?OK"), QStringLiteral("&OK"), QStringLiteral("Accept data and close the window")};
    ok.icon = QStringLiteral("WAOK.ICO");
    ButtonText cancel{QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), QStringLiteral("Cancel operation")};
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    ButtonRowAt at;
    at.x = 406;
    at.y = 344;
    at.width = 49;
    at.gap = s.cancelX - 406 - 49; // "&Cancel" stands at the left edge, before "&OK" at the right
    at.inStatusBar = true;
    addOkCancel(w.controls, ok, cancel, at);

    d.captionIsAction = false; // "Nota Shikaku Ao  (12)"
    d.idField = fieldName(db::f::SB::IDCOMBATE);
    return d;
}

// A note form: the caller's bout buffer, its unsaved values included, is what it shows and what OK writes back.
class NoteForm final : public FormProcedure {
public:
    using FormProcedure::FormProcedure;

protected:
    Accept acceptControl(const QString& control) override
    {
        // OK with nothing changed writes nothing and answers Cancelled
        if (control == QLatin1String("?OK") && mode() == db::Request::Change) {
            window()->update();
            if (!isRecordChanged()) {
                cancel();
                return Accept::Refused;
            }
        }
        return Accept::Done;
    }
};

} // namespace

void registerShikkakuNotes(Runtime& rt, NotesOf program)
{
    for (const NoteSide& s : kNoteSides)
        registerForm<NoteForm>(rt, noteForm(s, program));
}

} // namespace qv::bout
