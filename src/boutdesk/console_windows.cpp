#include "boutdesk/console_windows.h"

#include "reference/forms.h"
#include "reference/lists.h"
#include "boutdesk/bout_lists.h"
#include "boutdesk/bout_report.h"
#include "boutdesk/console.h"
#include "boutdesk/control_panel.h"
#include "bout/shikkaku_notes.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "scoreboards/boards.h"
#include "framework/builder.h"
#include "framework/flags.h"
#include "framework/frames.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/runtime.h"
#include "framework/window_head.h"
#include "shell/about_window.h"
#include "shell/window_tables.h"

namespace qv::boutdesk {

using namespace qv::fw;

void registerAboutWindow(Runtime& rt)
{
    shell::registerContactAbout(rt, {{{"Company:", nullptr, "Marrowind", 14},
                                      {"Website:", "Website", nullptr, 28},
                                      {"Telephone Number:", "Telephone", nullptr, 42},
                                      {"Email:", "Email", nullptr, 56},
                                      {"Address:", "Address", nullptr, 70},
                                      {"Developer:", "Developer", nullptr, 84}},
                                     QStringLiteral("qvnICON.ico"),
                                     {{"?IMAGE1", "qvnICON2.png", 427, 14, 104, 104},
                                      {"?IMAGE2", "Quorvane Enterprise Pic.png", 184, 160, 200, 200}},
                                     265,
                                     QStringLiteral("WACANCEL.ICO"),
                                     true});
}

// The register's states picker and form. The console's picker reaches the form only through the Insert and Delete
// keys, Ctrl+Enter and its popup menu: its update buttons are hidden (still enabled, so those reach them).
void registerStates(Runtime& rt)
{
    for (const reference::ListSetup& plan : reference::referenceLists()) {
        if (QLatin1String(plan.name) != QLatin1String("SelectState"))
            continue;
        ListDecl d = reference::listDecl(plan);
        renameListControls(d, plainNames());
        const auto hide = [](ControlDecl& c) { c.flags |= Hidden; };
        d.window = variant(d.window, {{d.controls.insert, hide},
                                      {d.controls.change, hide},
                                      {d.controls.del, hide},
                                      {d.search.clear, [](ControlDecl& c) { c.text = QStringLiteral("&Clear"); }}});
        d.window.flags |= AtOrigin; // the console's picker stands at the top left of the frame
        // its columns as designed: every cell and heading left-aligned, the ID narrower and the name wider
        struct Designed {
            db::Field field;
            int width;
        };
        for (const Designed& col :
             {Designed{db::f::STA::ID, 44}, Designed{db::f::STA::STATECODE, 51}, Designed{db::f::STA::NAME, 100}})
            for (ListColumn& c : d.columns)
                if (!c.matchResult && c.field == col.field) {
                    c.width = col.width;
                    c.align = c.headerAlign = Align::Left;
                }
        registerList(rt, std::move(d));
    }
    const reference::FormSetup form{"UpdateStates", db::t::States, "Form States", {}, {0, 0, 173, 126}};
    FormDecl decl = reference::formDecl(form);
    decl.numberInCaption = false; // the caption is the request's text alone, empty for a delete
    decl.window = variant(
        decl.window, {{QStringLiteral("?OK"), [](ControlDecl& c) { c.icon = QStringLiteral("WAOK.ICO"); }},
                      {QStringLiteral("?CANCEL"), [](ControlDecl& c) { c.icon = QStringLiteral("WACANCEL.ICO"); }}});
    fw::registerProcedure(rt, QStringLiteral("UpdateStates"), [decl](Runtime& r, db::ThreadContext& c) {
        return std::make_unique<reference::PlainForm>(r, c, decl, std::vector<reference::Lookup>{});
    });
}

void registerConsoleProcedures(Runtime& rt)
{
    registerBoutLists(rt);
    registerControlPanels(rt);
    bout::registerShikkakuNotes(rt, bout::NotesOf::Console);
    registerStates(rt);
    registerAboutWindow(rt);
    registerBoutReport(rt);
    boards::registerClassicScoreboards(rt); // Boutwall's classic displays, which Boutdesk carries too
    shell::applyWindowTables(rt, shell::ConsoleWindows);
    // the displays look their flags up in the data folder, which on a display computer is this program's alone
    fw::layOutFlags(rt.database().options().dataFolder);
}

} // namespace qv::boutdesk
