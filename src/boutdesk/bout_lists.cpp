#include "boutdesk/bout_lists.h"

#include <QPalette>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "database/fields/ScoreBoard.h"
#include "framework/builder.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/list_view.h"

namespace qv::boutdesk {

using namespace qv::fw;
namespace SB = db::f::SB;

namespace {

constexpr char kInsertMessage[] =
    "When you click this button you are creating a new combat which is will assign you a ID number that you will "
    "need to put in the scoreboard screen in order to show the scoreboard points and penalties on another display. "
    "Do not open the scoreboard and the control panel in the same running program but in two, and note the combat "
    "ID to pick it on the scoreboard screen of the other computer.";
constexpr char kPanelLocatorMessage[] =
    "By clicking this button you will open the control panel that will allow you to control the combat on the "
    "scoreboard. On the screen they will open you will be able to control time points and all the penalties allowed "
    "on this event.";
constexpr char kDisplayLocatorMessage[] =
    "By putting on this field the ID  combat that you want to display it will allow you to get to the combat that "
    "you want to show on the scoreboard by clicking the tab key.";
constexpr char kFloatingViewMessage[] =
    "Before you click this button make sure that you have open this program exclusively to show the scoreboard: pick "
    "the combat ID in a separate running program to show it on another display or computer. The scoreboard view "
    "window shows the scoreboard inside the program, the floating window shows it in a window of its own.";

// What sets one list apart.
struct BoutList {
    const char* name;
    const char* form; // the window it opens for the chosen bout
    const char* caption;
    int width;
    bool display;       // a display list: opens its window to show the bout, re-reads its rows on its timer
    int timer;          // hundredths
    const char* header; // the column's title
    int oddRows;        // the colour of the rows at odd positions counted from the top
    const char* tab;
    const char* locatorPrompt;
    const char* insertText; // the control-panel lists' insert button
    const char* viewText;
    const char* viewMessage;
    const char* title; // the title prompt beside the list
    const char* titleFace;
    int titleWeight;
    const char* tabTip;  // the tab's tip and status-bar message
    bool combatMessages; // "&Change" and "&Delete" say "Change a combat", "Delete A combat" (else their tips)
};

// clang-format off
constexpr BoutList kLists[] = {
    {"BrowseUpDatePantallaScoreBoardClasico", "UpDatePantallaScoreBoardClasico", "Scoreboard Control panel  Window",
     349, false, 200, "ID Combat", 14474460, "&1) ID Combat", "ID Combat:", "&New Combat Control Panel", "&View",
     "View a combat record without permission to change", " New Scoreboard Combat Control Panel Window",
     "Arial Narrow", 700, "ID Combate", true},
    {"BrowseUpdatePantallaScoreBoardClasicoFloatingWindow", "UpDatePantallaScoreBoardClasicoFloatingWindow",
     " New Scoreboard Combat  Control Panel Floating Window", 322, false, 50, "ID Combate", 14474460, "&1) ID Combat",
     "ID Combate:", "&New Combat", "&View", "View Record", "Scoreboard View Floating Window", "Arial Black", 0,
     "ID Combat", false},
    {"BrowsePantallaScoreBoardClasico", "PantallaScoreBoardClasico", "Scoreboard View Window", 301, true, 50,
     "ID Combat", 10156544, "1) &Scoreboard", "ID Combat:", nullptr, "&Open Scoreboard View Window",
     kPanelLocatorMessage, "Scoreboard View Window", "Arial Black", 700, "ID Combate", false},
    {"BrowsePantallaScoreBoardClasicoFloatingWindow", "PantallaScoreBoardClasicoFloatingWindow",
     "Scoreboard View Floating Window", 303, true, 50, "ID Combate", 8421616, "&1) ID Combat", "ID Combate:", nullptr,
     "&Open Scoreboard View Floating Window", kFloatingViewMessage, "Scoreboard View Floating Window", "Arial Black",
     0, "ID Combate", false},
};
// clang-format on

constexpr int kHeight = 276;
constexpr int kPane = 62; // the title, the locator and the help text under the buttons

const BoutList& listOf(const QString& name)
{
    for (const BoutList& l : kLists)
        if (name == QLatin1String(l.name))
            return l;
    throw std::logic_error("no bout list " + name.toStdString());
}

ControlDecl* find(WindowDecl& w, const QString& name)
{
    for (ControlDecl& c : w.controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

ListDecl boutList(const QString& name)
{
    const BoutList& l = listOf(name);
    ListFrame frame(QString::fromLatin1(l.name), QString::fromLatin1(l.caption), l.width, kHeight);
    frame.listTip = QStringLiteral("Browsing the ScoreBoard file");
    frame.tabs = {QString::fromLatin1(l.tab)};
    frame.bottomPane = kPane;
    frame.select = false; // nobody picks a bout from these lists
    frame.pages = PageButtons::ToolbarFirstLastShown;
    frame.savePosition = false;
    ListDecl d = listFrame(frame);
    d.table = db::t::ScoreBoard;
    d.form = QString::fromLatin1(l.form);
    d.viewOnly = l.display; // a display list only shows bouts: nothing inserts, changes or deletes through it
    d.window.timer = l.timer;
    d.window.at.x = d.window.at.y = 0;
    d.window.flags |= AtOrigin;
    d.greenbar = l.oddRows; // the first row and every second one after it

    const QString locator = l.display ? QStringLiteral("?SB:IDCOMBATE:2") : QStringLiteral("?SB:IDCOMBATE");
    d.orders.push_back({QString::fromLatin1(l.tab),
                        db::k::SB::KEYIDCOMBATE,
                        entryLocator(locator, SB::IDCOMBATE),
                        {},
                        QString::fromLatin1(l.tabTip)});
    for (ControlDecl& c : d.window.controls)
        if (c.kind == ControlKind::Sheet)
            for (ControlDecl& tab : c.children)
                tab.tip = tab.msg = QString::fromLatin1(l.tabTip);
    ListColumn id = column(SB::IDCOMBATE, QString::fromLatin1(l.header), QStringLiteral("@n-10"), 48, Align::Right);
    id.headerAlign = Align::Center;
    id.headerSorts(db::k::SB::KEYIDCOMBATE); // compares the IDs as numbers
    if (QLatin1String(l.header) == QLatin1String("ID Combat"))
        id.tipped(QStringLiteral("ID Combate"));
    d.columns.push_back(id);

    // the buttons: the display lists show only their view button
    if (ControlDecl* view = find(d.window, d.controls.view)) {
        view->text = QString::fromLatin1(l.viewText);
        view->msg = QString::fromLatin1(l.viewMessage);
        if (l.display)
            view->at.w = std::max(view->at.w, 130);
    }
    int wider = 0; // what the insert button's picture and long text add; the buttons after it move right by as much
    for (const QString& name : {d.controls.insert, d.controls.change, d.controls.del})
        if (ControlDecl* c = find(d.window, name)) {
            c->at.x += wider;
            if (l.display) {
                c->flags |= Hidden;
            } else if (name != d.controls.insert) { // the status bar says what the button does to a bout
                const bool change = name == d.controls.change;
                c->msg = !l.combatMessages ? c->tip
                         : change          ? QStringLiteral("Change a combat")
                                           : QStringLiteral("Delete A combat");
            } else {
                c->text = QString::fromLatin1(l.insertText);
                c->icon = QStringLiteral("kumite1.png"); // a bout's scoreboard
                c->msg = QString::fromLatin1(kInsertMessage);
                // room for the picture and the caption (about four units a character)
                const int room = 16 + 4 * static_cast<int>(std::strlen(l.insertText));
                wider = std::max({c->at.w, 96, room}) - c->at.w;
                c->at.w += wider;
            }
        }

    const At pane = bottomPane(frame);
    ControlDecl title = control(ControlKind::String, QStringLiteral("?PROMPT1"), QString::fromLatin1(l.title),
                                {pane.x + 4, pane.y, pane.w - 8, 20});
    title.font = {QString::fromLatin1(l.titleFace), 20, l.titleWeight};
    d.window.controls.push_back(title);
    ControlDecl clickTab = prompt(QStringLiteral("&Click Tab"), {pane.x + 4, pane.y + 22, 40, 10});
    clickTab.name = QStringLiteral("?CM:NOMBRECOM:PROMPT:2");
    d.window.controls.push_back(clickTab);
    d.window.controls.push_back(prompt(QString::fromLatin1(l.locatorPrompt), {pane.x + 46, pane.y + 22, 48, 10}));
    ControlDecl entryCtl =
        entry(QStringLiteral("SB:IDCOMBATE"), QStringLiteral("@n-10B"), {pane.x + 96, pane.y + 21, 50, 10});
    entryCtl.name = locator;
    entryCtl.tip = QStringLiteral("ID Combate");
    entryCtl.msg = QString::fromLatin1(l.display ? kDisplayLocatorMessage
                                                 : (QLatin1String(l.name).contains(QLatin1String("Floating"))
                                                        ? kDisplayLocatorMessage
                                                        : kPanelLocatorMessage));
    d.window.controls.push_back(entryCtl);
    // a picture of the window the list opens
    ControlDecl shot =
        control(ControlKind::Image, QStringLiteral("?IMAGE1"), {}, {pane.x + pane.w - 88, pane.y + 21, 84, 41});
    shot.icon = l.display ? QStringLiteral("Screen Shot 2020-03-15 at 3.13.41 PM.png")
                          : QStringLiteral("Screen Shot 2020-03-15 at 3.12.49 PM.png");
    d.window.controls.push_back(shot);
    return d;
}

void registerBoutLists(Runtime& rt)
{
    for (const BoutList& l : kLists) {
        auto decl = std::make_shared<const ListDecl>(boutList(QString::fromLatin1(l.name)));
        // the list's own timer tick re-reads the rows when another station wrote the table since the last one
        fw::registerProcedure(rt, QString::fromLatin1(l.name), [decl](Runtime& r, db::ThreadContext& c) {
            return std::make_unique<ListProcedure>(r, c, decl);
        });
    }
}

} // namespace qv::boutdesk
