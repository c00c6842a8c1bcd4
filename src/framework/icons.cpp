#include "framework/icons.h"

#include <QFileInfo>
#include <iterator>

namespace qv::fw {

namespace {

struct Drawing {
    const char* name; // as the declarations spell it
    const char* file; // in assets/icons
};

// One row per declared picture name.
constexpr Drawing kPictures[] = {
    {"qvnICON.ico", "qvn.svg"},                       // every window's icon
    {"qvnICON2.png", "qvn.svg"},                      // the reports' emblem
    {"qvn1024.png", "qvn.svg"},                       // the splash window and the bracket charts
    {"qvn1024.bmp", "qvn.svg"},                       // the result display programs' frame background
    {"qvn.png", "qvn-logo.svg"},                      // the word mark of the forms
    {"SAVE.ICO", "save.svg"},                         // "Save Record"
    {"CANCEL.ICO", "cancel.svg"},                     // "&Cancel"
    {"WACANCEL.ICO", "cancel.svg"},                   // "&Cancel" of the kata forms and advice windows
    {"WAOK.ICO", "ok.svg"},                           // "&OK" of the advice windows
    {"open.ico", "open.svg"},                         // the active tournament's mark
    {"Quorvane Enterprise Pic.png", "arenadesk.svg"}, // the product picture of the about window
    {"VCRFIRST.GIF", "vcr-first.svg"},
    {"VCRLAST.GIF", "vcr-last.svg"},
    {"VCRPRIOR.GIF", "vcr-prior.svg"}, // a list's page up
    {"VCRUP.GIF", "vcr-up.svg"},       // a row up
    {"VCRDOWN.GIF", "vcr-down.svg"},   // a row down
    {"VCRNEXT.GIF", "vcr-next.svg"},   // a page down
    {"FIND.GIF", "find.svg"},          // the rest of a list's browse toolbar: locate
    {"MARK.GIF", "list-select.svg"},   // select, insert, change, delete
    {"INSERT.GIF", "list-insert.svg"},
    {"EDIT.GIF", "list-change.svg"},
    {"DELETE.GIF", "list-delete.svg"},
    {"DITTO.GIF", "ditto.svg"}, // the previous value
    {"HELP.GIF", "help.svg"},
    {"WASELECT.ICO", "list-select.svg"}, // the list buttons
    {"WAVIEW.ICO", "list-view.svg"},
    {"WAINSERT.ICO", "list-insert.svg"},
    {"WACHANGE.ICO", "list-change.svg"},
    {"WADELETE.ICO", "list-delete.svg"},
    {"WACLOSE.ICO", "list-close.svg"},
    {"WAPARENT.ICO", "list-parent.svg"},                            // a list's picker of the record its rows belong to
    {"Cal.ico", "calendar.svg"},                                    // the calendar button of a date entry
    {"Athlete Competition Pass 2.png", "athlete-pass.svg"},         // the strip of the competitor's pass
    {"oficial pass.png", "official-pass.svg"},                      // the strip of the official's pass
    {"kumite1.png", "kumite1.svg"},                                 // a bracket's bout buttons (the bout's scoreboard)
    {"Karate-1.png", "karate-1.svg"},                               // a bracket's competitor pickers, blue
    {"Karate-2.png", "karate-2.svg"},                               // and red
    {"Screen Shot 2020-03-15 at 3.12.49 PM.png", "panel-shot.svg"}, // the console's lists: the control panel
    {"Screen Shot 2020-03-15 at 3.13.41 PM.png", "display-shot.svg"}, // and the scoreboard display
    {"fileopen.ico", "ok.svg"},                                       // a team event's mark beside the match's winner
    {"Payment.ico", "payment.svg"},                                   // the income reports' buttons
    {"Blue Disk 1.ico", "blue-disk.svg"},                             // "Data Transfer for External PCs"
    {"NO.ICO", "no.svg"},                                             // "(Reset)  Tournament Data"
    {"qvn - Copy.png", "qvn-wallpaper.svg"},                          // the scoreboard programs' frame wallpaper
    {"Scoreboard.png", "scoreboard.svg"},                             // the console's control-panel buttons
    {"DScoreboard.png", "dscoreboard.svg"},                           // the scoreboard programs' display buttons
    {"installer.ico", "installer.svg"},                               // the console's "External Display"
    {"Scoreboard2.ico", "scoreboard2.svg"},                           // the control panel's "Display Results"
    {"CHART15.ICO", "chart.svg"},                                     // "Update Chart" of the kata forms
    {"TeamKata.png", "team-kata.svg"},
    {"WACHILD.ICO", "child-window.svg"}, // "Register Result" of the sixteen-competitor cards // the team kata match's
                                         // bout list buttons
};

constexpr Drawing kPrograms[] = {
    {"Arenadesk", "arenadesk.svg"}, {"Formboard", "formboard.svg"}, {"Boutdesk", "boutdesk.svg"},
    {"Boutwall", "boutwall.svg"},   {"Soloview", "soloview.svg"},   {"Squadview", "squadview.svg"},
};

QString resource(const char* file)
{
    return QStringLiteral(":/icons/") + QLatin1String(file);
}

template <size_t N> const Drawing* find(const Drawing (&table)[N], const QString& name)
{
    for (const Drawing& d : table)
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

} // namespace

QString builtInPicture(const QString& name)
{
    const QString bare = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    const Drawing* d = find(kPictures, bare.trimmed());
    return d ? resource(d->file) : QString();
}

QStringList builtInPictureNames()
{
    QStringList out;
    for (const Drawing& d : kPictures)
        out << QLatin1String(d.name);
    return out;
}

QIcon programIcon(const QString& program)
{
    const Drawing* d = find(kPrograms, program);
    return d ? QIcon(resource(d->file)) : QIcon();
}

} // namespace qv::fw
