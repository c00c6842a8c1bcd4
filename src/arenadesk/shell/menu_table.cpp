/*
 * Builds the fixed list of rows from which the frame's menu bar is made. makeMainMenu sets a
 * current menu path, adds rows under it, and goes on to the next path; small helpers wrapped
 * around a row fill in its tip, its status bar message or its access place. The order of the rows
 * is the order on screen, so moving a line moves the item. The rights list at the end belongs to
 * the access places set on the rows: change the two together.
 */
#include "arenadesk/shell/menu_table.h"

namespace qv::arenadesk {

namespace {

using Rows = shell::MenuRows;

// Returns the very row it was given, so the helpers nest around one row: place(tip(r.start(...),
// ...), ...) sets two fields of the same item, in either nesting order. Use the reference at once,
// since adding a further row to a growing vector may move the earlier ones.
MenuItem& tip(MenuItem& i, const char* text)
{
    i.tip = QString::fromUtf8(text);
    return i;
}
MenuItem& message(MenuItem& i, const char* text)
{
    // Decoded as UTF-8 because a message may hold accented letters, as "Registración de
    // Competidores" does; read as Latin-1, its ó would turn into two characters.
    i.message = QString::fromUtf8(text);
    return i;
}
// `p` counts from 1 through the parts of mainRightsList: 2 is "Registration and administration", 3
// is "Reports". A row that does not pass through here keeps MenuItem's default place.
MenuItem& place(MenuItem& i, int p)
{
    i.accessPlace = p;
    return i;
}

std::vector<MenuItem> makeMainMenu()
{
    Rows r;

    r.in("&File");
    place(r.start("&Browse Competitors Historical", "BrowseHistorical"), kRegistrationPlace);
    place(r.start("&Browse Technical Personnel Historical", "BrowseEquipoTecnicoHistory"), kRegistrationPlace);
    r.separator();
    r.in("&File|&About Us");
    r.start("About Quorvane", "AboutUs");
    // Returns to the File menu after its submenu. The path is spelled exactly as before, ampersand
    // included, because menus are kept by path. "About Us" stands in File where its own row was
    // added, so this separator comes below it.
    r.in("&File");
    r.separator();
    message(r.command("&Print Setup ...", FrameCommand::PrintSetup), "Setup printer");
    r.separator();
    message(r.command("E&xit", FrameCommand::Exit), "Exit this application");

    r.in("Tournament Info");
    place(r.start("Register Current Tournament Events", "BrowseTournamentList"), kRegistrationPlace);
    place(r.start("Katas", "BrowseSelectNobresKatas"), kRegistrationPlace);
    place(r.start("Colores", "BrowseSelectColor"), kRegistrationPlace);

    r.in("&Registration");
    place(message(r.start("Registered Competitors And  Staff ", "RegisterMenuWin"), "Registración de Competidores"),
          kRegistrationPlace);
    place(
        tip(r.start("Voluntary's and Technical Staff  Register", "BrowseEquipoTecnico"), "Equipo Tecnico Voluntarios"),
        kRegistrationPlace);
    place(r.start("Voluntary's and Technical Staff  Create account", "BrowseEquipoTecnicoEdit"), kRegistrationPlace);
    place(tip(r.start("&League Affiliated", "BrowseAfiliadoLiga"), "Afiliados  a la Liga"), kRegistrationPlace);
    place(tip(r.start("Federacion Affiliated", "BrowseFederacion"), "Afiliados a la Federacion"), kRegistrationPlace);
    r.in("&Registration|Administrative");
    place(r.start("License Type", "BrowseLICENSETYPE"), kRegistrationPlace);
    place(r.start("Position ", "BrowsePOSITION"), kRegistrationPlace);

    // From here down to the manual results no row is given an access place, so none of them is
    // tied to the registration or the reports right.
    r.in("Kata|&Katas Competition WKF");
    tip(r.start("Kata 8 Competidor with 3 Judges", "BrowseKataEventJ3"), "Competencia de Kata 3 Jueces");
    tip(r.start("Kata 8 Competidor with 5 Judges", "BrowseKataEventC8"), "Competencia de Kata 5 Jueces");
    tip(r.start("Kata 8 Competidor with 7 Judges", "BrowseKataEventJ7"), "Competencia de Kata 7 Jueces");
    r.start("Kata 16 Competidor with 5 Judges", "BrowseKataEventC16");
    r.start("Kata 16 Competidor with 5 Judges Elite", "BrowseKataEventEliteC16");
    r.start("Kata 16 Competidor with 3 Judges", "BrowseKataEventC16J3");
    r.start("Kata 16 Competidor with 3 Judges Elite", "BrowseKataEventEliteC16J3");
    // The judges' score card lists: judge n of the sixteen- and of the eight-competitor cards.
    static const char* const cards16[] = {"BrowseCardJuez1Competitors16", "BrowseCardJuez2Competitors16",
                                          "BrowseCardJuez3Competitors16", "BrowseCardJuez4Competitors16",
                                          "BrowseCardJuez5Competitors16", "BrowseCardJuez6Competitors16",
                                          "BrowseCardJuez7Competitors16"};
    // The position alone ties a window to its judge, and the names cannot be computed from the
    // number: judge 1 has BrowseCardJuez11, but judge 3 has BrowseCardJuez131.
    static const char* const cards8[] = {"BrowseCardJuez11",  "BrowseCardJuez22",  "BrowseCardJuez131",
                                         "BrowseCardJuez141", "BrowseCardJuez151", "BrowseCardJuez161",
                                         "BrowseCardJuez171"};
    // `lists` is a bare pointer without a length, so each array must hold at least the seven names
    // that the loop below reads.
    struct CardMenu {
        const char* path;
        const char* const* lists;
    };
    // Each element spells out its type because a range-for cannot deduce one from plain nested
    // braces.
    for (const CardMenu& m : {CardMenu{"Kata|&All Score Cards for Judges 16 COMPETITORS", cards16},
                              CardMenu{"Kata|&All Score Cards for Judges 8 COMPETITORS", cards8}}) {
        r.in(m.path);
        // For judge 3 of the sixteen-competitor cards this adds "Judge 3 scorecard", opening
        // lists[2], BrowseCardJuez3Competitors16. The UTF-8 bytes of the text are a temporary that
        // lives only until the statement ends.
        for (int judge = 1; judge <= 7; ++judge)
            r.start(QStringLiteral("Judge %1 scorecard").arg(judge).toUtf8().constData(), m.lists[judge - 1]);
    }

    r.in("&Kobudo, Weapons and More");
    // All three rows start the same procedure, so a procedure name does not identify a menu row;
    // its path and text do.
    r.start("&Kobudo", "BrouseKataTradicional");
    r.start("Weapons", "BrouseKataTradicional");
    r.start("&Kata Traditional", "BrouseKataTradicional");

    r.in("Kumite|&Kumite Individual");
    r.start("&4 Competitors Individual Match Kumite", "BrowseKumiteIndividual4");
    r.start("&8 Competitors Individual Match Kumite", "BrowseKumiteIndividual");
    r.start("&16 Competitors Individual Match Kumite", "BrowseKumiteIndividual16");
    r.separator();
    r.start("&Score Board Display 1", "BrowseScoreBoardView");
    r.start("Score Board Display 2", "BrowseScoreBoardView1");
    r.start("&Score Board Display 1 (FLOATING WINDOW)", "BrowseScoreBoardView11");
    r.start("Score Board Display 2 (FLOATING WINDOW)", "BrowseScoreBoardView2");
    r.separator();
    r.start("Read Up Kumite Screen Competitors", "BrowseReadUpKumiteScreen42");
    r.start("Read Up Kumite Screen Competitors FLOATING WINDOW", "BrowseReadUpKumiteScreen41");
    r.in("Kumite|&Kumite Individual Elite");
    r.start("&4 Competitors Individual Match Kumite Elite", "BrowseKumiteIndividualElite4");
    r.start("&8 Competitors Individual Match Kumite Elite", "BrowseKumiteIndividualElite8");
    r.start("&16 Competitors Individual Match Kumite Elite", "BrowseKumiteIndividualElite16");
    r.separator();
    // The same text and procedure also stand under "Kumite|&Kumite Individual"; only the path
    // tells the two rows apart, which is why a look-up of an action needs the path too.
    r.start("Read Up Kumite Screen Competitors", "BrowseReadUpKumiteScreen42");
    r.start("Read Up Kumite Screen Competitors (FLOATING WINDOW)", "BrowseReadUpKumiteScreen41");

    r.in("&Team Kumite & Kata");
    r.start("4 Team Kumite Competition", "BrowseEquipo5");
    r.start("3 Team Kumite Competition", "BrowseEquipo3");
    r.separator();
    r.start("Team Kumite Score Board", "BrowseEquipo4ScoreBoard7");
    r.start("Team Kumite Score Board (FLOATING WINDOW)", "BrowseEquipo4ScoreBoard71");
    r.start("Read Up TEAM Screen", "BrowseReadUpTEAMScreen4");
    r.separator();
    r.start("Team Kata Competition WKF 5", "BrowseKataEvent1");
    r.start("Team Kata Competition WKF 3", "BrowseKataEventJ31");
    r.start("Team Kata Competition WKF 7", "BrowseKataEventJ71");
    r.start("Team Kata Competition TRADITIONAL", "BrouseKataTradicionTeaml");
    r.start("& 3 Team ,Kata Form", "BrowseEquipo3Kata");

    r.in("&Events Queue");
    r.start("Events Queue Katas", "BrouseQueueKata");
    r.start("Events Queue Kumite Kata Individual", "BrowseQueueKKIndividual");
    r.start("Events Queue Team", "BrowseQueueEquipos");

    r.in("&Display Manuel Competition Results");
    r.start("Results Display Manually for Kata", "BrowseResultadosManualesKata");
    r.start("Results Display Manually for Kumite Individual", "BrowseResultadosManualesIndividual");
    r.start("Results Display Manually for Team Kumite", "BrowseResultadosManualesEquipos");

    // Reports holds submenus only, and each row in them names the reports place; a new report
    // needs it as well to depend on that right.
    r.in("&Reports|Report By Competitors");
    place(r.start("Print By Competitors", "ReportByCompetitors"), kReportsPlace);
    place(r.start("Tournament Income Report", "ReportByCompetitors1"), kReportsPlace);
    r.in("&Reports|Report By Kata");
    place(r.start("Print By  Kata", "ReportByIDKata"), kReportsPlace);
    r.in("&Reports|Report By Divisiones");
    place(r.start("Print By Divisiones", "ReportByIDDivision"), kReportsPlace);
    r.in("&Reports|Report By Position");
    place(r.start("Technical officials", "ReportByTechnicalAndOfficials"), kReportsPlace);

    r.in("Display &Programs");
    // These rows name an executable instead of a procedure of this program. The names carry no
    // folder: that comes from FrameOptions::programFolder.
    tip(r.program("Formboard Result Display", "Formboard.exe "), "Runs the result display program");
    tip(r.program("Boutdesk Kumite Scoreboard Console", "Boutdesk.exe "), "Runs the kumite scoreboard console");
    tip(r.program("Boutwall Kumite Scoreboard Display", "Boutwall.exe "), "Runs the kumite scoreboard display");
    tip(r.program("Soloview Individual Scoreboard", "Soloview.exe "), "Runs the individual scoreboard display");
    tip(r.program("Squadview Team Scoreboard", "Squadview.exe "), "Runs the team scoreboard display");

    r.in("&Window");
    message(r.command("T&ile", FrameCommand::Tile), "Arrange multiple opened windows");
    message(r.command("&Cascade", FrameCommand::Cascade), "Arrange multiple opened windows");
    message(r.command("&Arrange Icons", FrameCommand::ArrangeIcons), "Arrange the icons for minimized windows");

    r.in("Security");
    // The first-user row and the rows below carry opposite conditions: this one is for the time
    // before any user exists, the others for afterwards.
    r.security("Create First User", "SecwinFirstUser").shown = MenuShown::WhileNoUser;
    r.security("Change Password", "SecwinChangePassword").shown = MenuShown::OnceUsers;
    r.command("Change Login", FrameCommand::ChangeLogin).shown = MenuShown::OnceUsers;
    struct SupervisorWindow {
        const char* text;
        const char* window;
    };
    for (const SupervisorWindow& w : {SupervisorWindow{"Browse Users", "SecwinBrowseOperators"},
                                      SupervisorWindow{"Browse User Groups", "SecwinBrowseUserGroups"},
                                      SupervisorWindow{"Set User Access", "SecwinSetAllAccess"}}) {
        // Taken by reference so that both settings reach the row in the list; a copy would leave
        // the menu unchanged.
        MenuItem& i = r.security(w.text, w.window);
        i.shown = MenuShown::OnceUsers;
        i.supervisor = true;
    }
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // list would be copied.
    return std::move(r.items);
}

} // namespace

// The order is fixed by kRegistrationPlace and kReportsPlace: a right put in between would shift
// the later ones and attach the rows to the wrong right.
QString mainRightsList()
{
    return QStringLiteral("Access|Registration and administration|Reports");
}

// Built on the first call and kept until the program ends. Callers may hold its address, as the
// program and frame profiles do with &mainMenu().
const std::vector<MenuItem>& mainMenu()
{
    static const std::vector<MenuItem> items = makeMainMenu();
    return items;
}

} // namespace qv::arenadesk
