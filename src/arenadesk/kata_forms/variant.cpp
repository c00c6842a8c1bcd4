#include "arenadesk/kata_forms/variant.h"

#include "arenadesk/kata_forms/window.h"
#include "database/fields/Globals.h"

namespace qv::arenadesk::kata16 {

namespace {

QStringList tabs(const char* six, const char* seven)
{
    return {QStringLiteral("&1) Competition Information."),
            QStringLiteral("&2) Competitors 1 a 4"),
            QStringLiteral("&3) Competitors 5 a 8"),
            QStringLiteral("&4) Competitors 9 a 12"),
            QStringLiteral("&5) Competitors 13 a 16"),
            QString::fromLatin1(six),
            QString::fromLatin1(seven)};
}

} // namespace

const FormVariant& sixteenVariant()
{
    static const FormVariant v = [] {
        FormVariant v;
        v.name = kFormName;
        v.tabs = tabs("&6) Finals Competition Results", "&7) Draw Resolution");
        v.okCaption = QStringLiteral("&OK Save Record Close");
        v.laterTabs = LaterTabs::FinalsAndDraw;
        v.rules = kata::fiveJudgesSixteen();
        v.reports = {
            {"?BUTTON4", "ReportKata5Jueces", "Print 8", 'b', " Print results"},
            {"?BUTTON11:6", "ReportKata5Jueces4ForFinalist16", "Quarter Finals"},
            {"?BUTTON11", "ReportKata5Jueces16", "Print 16"},
            {"?BUTTON11:2", "ReportKata5JuecesWin1", "Winners"},
            {"?BUTTON11:3", "ReportKata5JuecesDraw", "Draw"},
            {"?BUTTON11:5", "ReportKata5JuecesWin", "Winners", '6'},
            {"?BUTTON11:4", "ReportKata5JuecesDraw", "Draw", '7'},
        };
        v.displays = {
            {"?BUTTON3", "PantallaJueces5SemiFinals16CompetitorsDisplay", "Display Semi Finals"},
            {"?BUTTON3:2", "PantallaJueces5Competitors16FullDisplay", "Full Display Results"},
            {"?BUTTON3:3", "PantallaKata5Judges16CompetitorsFullDetailResults", "Second Display  Results"},
            {"?BUTTON10", "PantallaJueces5UpdateWin", "Display Finals Winners"},
            {"?BUTTON10:2", "PantallaJueces5UpdateDraw", "Display Draw"},
            {"?BUTTON3:4", "PantallaJueces5UpdateSemiFinal", "Display SemiFinals"},
        };
        v.divisionReport = "ReportByCompetitorsList";
        v.categoryReport = "ReportByCompetitorsList3Cat";
        v.divisionGlobal = db::g::Glob_Divicion;
        v.categoryGlobal = db::g::Glob_Category;
        v.lookupRounds = {'F'};
        v.scoreRounds = {'F'};
        return v;
    }();
    return v;
}

const FormVariant& eliteVariant()
{
    static const FormVariant v = [] {
        FormVariant v;
        v.name = kEliteFormName;
        v.tabs = tabs("&6) Semi Finals Competition Results", "&7) Finals Competition Results");
        v.okCaption = QStringLiteral("&OK Save Results Close");
        v.laterTabs = LaterTabs::SemiFinalsAndFinal;
        v.rules = kata::fiveJudgesElite();
        v.resultado = kata::fiveJudgesFirstEight();
        v.reports = {
            {"?BUTTON4", "ReportKata5Jueces", "Print 8", 'b', " Print results"},
            {"?BUTTON11:2", "ReportKata5JuecesWin16Competitors", "Winners", 'b'},
            {"?BUTTON11", "ReportKata5Jueces16", "Print 16"},
            {"?BUTTON4:2", "ReportKata5JuecesWin", "Semi Finals"},
            {"?BUTTON11:6", "ReportKata5Jueces4ForFinalist16", "Quarter Finals"},
            {"?BUTTON11:3", "ReportKata5JuecesDraw", "Draw"},
        };
        v.displays = {
            {"?BUTTON3", "PantallaJueces5SemiFinals16CompetitorsDisplay", "Display Quarter Finalist"},
            {"?BUTTON3:2", "PantallaJueces5Competitors16FullDisplay", "Full Display Results"},
            {"?BUTTON3:3", "PantallaKata5Judges16CompetitorsFullDetailResults", "Second Display  Results"},
            {"?BUTTON10", "PantallaJueces5USemiFinals16C", "Display Semi Finals"},
            {"?BUTTON10:2", "PantallaJueces5UpdateDraw", "Display Draw"},
            {"?BUTTON3:4", "PantallaJueces5UpdateFinalsWinners16", "Display  Finalist"},
        };
        v.divisionReport = "ReportByCompetitorsList2";
        v.categoryReport = "ReportByCompetitorsListJElite3Cat";
        v.divisionGlobal = db::g::Glob_Divicion2;
        v.categoryGlobal = db::g::Glob_Category2;
        v.lookupRounds = {'F', 'W'};
        v.scoreRounds = {'F', 'W'};
        v.drawSaysDone = true;
        return v;
    }();
    return v;
}

} // namespace qv::arenadesk::kata16
