/*
 * Turns a BoutSheet description into the declaration of a printed bout report. The sheet's
 * settings pick the identification head, the widths and the note areas, while the rest of the
 * layout is fixed here. The small helpers make single controls, the two head functions fill the
 * top of the sheet, and boutSheet adds the remainder to the same list before handing it to the
 * detail band. No state is kept between calls, and the data appears only as field names and
 * pictures, so no record is read here.
 */
#include "scoreboards/bout_sheet.h"

namespace qv::boards {

using namespace qv::fw;

namespace {

// Height of one line of text, shared by label, value and tick. The identification rows at 104 and
// 323 are 219 apart, which leaves 39 between them, so a larger value soon makes rows touch.
constexpr int kLine = 180;
constexpr int kWhite = rgb(255, 255, 255), kBlack = 0, kBlue = rgb(0, 0, 255), kRed = rgb(255, 0, 0);

ReportControl label(const char* text, int x, int y, int w = 0)
{
    return textAt(QString::fromLatin1(text), {x, y, w, kLine});
}
ReportControl value(const char* field, const char* picture, int x, int y, int w)
{
    return fieldAt(QString::fromLatin1(field), QString::fromLatin1(picture), {x, y, w, kLine});
}
ReportControl tick(const char* text, const char* field, int x, int y, int w = 1000)
{
    return checkAt(QString::fromLatin1(text), QString::fromLatin1(field), {x, y, w, kLine});
}

// A value in the report's font, underlined where the sheet underlines its values.
ReportControl shownValue(const char* field, const char* picture, int x, int y, int w, bool underlined)
{
    ReportControl r = value(field, picture, x, y, w);
    // Without underlining the control keeps the font it was created with. The underlined form
    // replaces the whole font, with the face left empty and the size set to 8.
    return underlined ? r.withFont({{}, 8, 0, false, true, kNoColor}) : r;
}

// Inside the black box every text is white, the labels bold.
struct InTheBox {
    // A reference to the caller's list, so an InTheBox must not outlive it. Controls pushed
    // directly and through the helper end up in one list, in call order.
    std::vector<ReportControl>& c;
    bool underlined = false;
    void head(const char* text, int x, int y, int w = 0, int weight = 700)
    {
        c.push_back(label(text, x, y, w).withFont({{}, 8, weight, false, false, kWhite}).withColor(kWhite));
    }
    void shown(const char* field, const char* picture, int x, int y, int w)
    {
        c.push_back(value(field, picture, x, y, w).withFont({{}, 8, 0, false, underlined, kWhite}).withColor(kWhite));
    }
};

// The bracket windows' identification: two rows in a box 525 high and the modality, tournament and stop time below.
void bracketHead(std::vector<ReportControl>& c, const BracketHead& h, bool underlined)
{
    // The box goes into the list ahead of the white texts that lie on it; keep that order when
    // adding entries.
    c.push_back(boxAt({h.boxX, h.boxY, 8000, 525}, kBlack));
    InTheBox box{c, underlined};
    // Position in the array decides the style: the first kOnTheBox entries are printed white, the
    // others in the default colour. An entry moved below the box without moving it in the array
    // would be white on the bare page.
    for (int i = 0; i < 10; ++i) {
        const HeadEntry& e = h.entries[i];
        if (i < BracketHead::kOnTheBox) {
            box.head(e.label, e.labelX, e.labelY);
            box.shown(e.field, e.picture, e.x, e.y, e.width);
        } else {
            c.push_back(label(e.label, e.labelX, e.labelY));
            c.push_back(shownValue(e.field, e.picture, e.x, e.y, e.width, underlined));
        }
    }
}

// The rows of the individual bouts' sheets, with the sheet's labels.
BracketHead individualHead(const BoutSheet& s)
{
    // The order is significant to bracketHead. The first seven entries sit at 104 and 323, inside
    // a box that runs from 25 to 25 + 525 = 550; the last three sit at 600, under it.
    return {-8,
            25,
            {{s.idLabel, 108, 104, "SB:IDCOMBATE", "@n-10", 825, 104, 700},
             {s.dateLabel, 1542, 104, "SB:FECHAEVENTO", "@d17", 1958, 104, 900},
             {s.eventLabel, 2917, 104, s.eventField, "@n-14", 4521, 104, 1000},
             {"Event code:", 5775, 104, "SB:CODIGODEEVENTO", "@s20", 6933, 104, 1050},
             {"Tatami Mats No:", 108, 323, "SB:TATAMIMATSNO", "@s30", 1125, 323, 1850},
             {"Category:", 3021, 323, "SB:CATEGORIA", "@s45", 3719, 323, 1550},
             {"Division:", 5292, 323, "SB:DIVICION", "@s45", 5858, 323, 2100},
             {s.modalityLabel, 108, 600, "SB:MODALIDAD", "@s45", 775, 600, 1550},
             {s.tournamentLabel, 2375, 600, "SB:NOMBREDELEVENTO", "@s50", 3475, 600, 2950},
             {"Stop Time:", 6500, 600, "SB:STOPWATCH", "@T4", 7075, 600, 900}}};
}

// Used when a sheet brings no note positions. The upper area runs from 4493 to 6180 and the lower
// from 6493 to 8285, so both fit between the rule at 3958 and the signature line at 9698.
constexpr SheetNotes kModelNotes{222, 4493, 1326, 4493, 6500, 1687, 222, 6514, 1326, 6493, 6500, 1792};

// The console's identification: no event ID nor tournament name, a box 594 high, the date and the modality
// without labels.
void consoleHead(std::vector<ReportControl>& c, const BoutSheet& s)
{
    c.push_back(boxAt({-8, 25, 8000, 594}, kBlack));
    // The underlined flag stays false here, so the console's identification is never underlined,
    // even when the sheet underlines its other values.
    InTheBox box{c};
    box.head(s.idLabel, 125, 104);
    box.shown("SB:IDCOMBATE", "@n-10", 1021, 104, 800);
    box.head("Event Code:", 1854, 104, 740);
    box.shown("SB:CODIGODEEVENTO", "@s20", 2677, 104, 2100);
    box.head("Tatami Mats No:", 4844, 104);
    box.shown("SB:TATAMIMATSNO", "@s30", 5969, 104, 1950);
    box.shown("SB:FECHAEVENTO", "@d17", 125, 333, 850);
    // The width of 0 is spelled out only to reach the weight argument: these two labels use 400
    // instead of the usual 700.
    box.head("CATEGORY", 1021, 344, 0, 400);
    box.shown("SB:CATEGORIA", "@s45", 1833, 333, 2150);
    box.head("DIVISION", 4021, 344, 0, 400);
    box.shown("SB:DIVICION", "@s45", 4667, 354, 3300);

    c.push_back(value("SB:MODALIDAD", "@s45", 73, 635, 4000));
    c.push_back(label("Stop Time:", 6500, 656));
    c.push_back(value("SB:STOPWATCH", "@T4", 7073, 656, 900));
}

} // namespace

// Only creator, printKey, bracket and notes are tested for null and may be left out; every other
// setting is used as it comes.
ReportDecl boutSheet(const BoutSheet& s)
{
    ReportDecl d;
    d.name = QString::fromLatin1(s.name);
    d.title = QStringLiteral("ScoreBoard Report");
    if (s.creator)
        d.creator = QString::fromLatin1(s.creator);
    d.progressCaption = QStringLiteral("Report ScoreBoard");
    // The body ends at 507 + 9993 = 10500, exactly where the page footer begins, so a change to
    // one has to be matched in the other.
    d.page.body = {250, 507, 8000, 9993};
    d.source.table = QStringLiteral("ScoreBoard");
    d.source.key = QStringLiteral("SB:KEYIDCOMBATE"); // descending: the newest bout first
    // The range field and its key are set together or not at all. The range is on the bout number,
    // although the records are ordered by another key.
    if (s.printKey) {
        d.source.rangeField = QStringLiteral("SB:IDCOMBATE");
        d.source.printKey = QString::fromLatin1(s.printKey);
    }
    if (s.head == SheetHead::Console)
        d.pageHeader = bandAt({250, 250, 8187, 229},
                              {textAt(QStringLiteral("FINAL COMPETITION REPORT"), {2844, 31, 3000, kLine})});

    const FontDecl arial{QStringLiteral("Arial"), 8};
    d.pageFooter =
        bandAt({250, 10500, 8000, 250}, {textAt(QStringLiteral("Date:"), {115, 52, 350, kLine}).withFont(arial),
                                         dateStampAt({490, 52, 927, kLine}).withFont(arial),
                                         textAt(QStringLiteral("Time:"), {1625, 52, 300, kLine}).withFont(arial),
                                         timeStampAt({1927, 52, 927, kLine}).withFont(arial),
                                         pageNumberAt({6950, 52, 700, kLine}).withFont(arial)});

    std::vector<ReportControl> c;
    // A sheet's own bracket head takes precedence over the one built for individual bouts. The
    // built one is a temporary that lives until bracketHead returns.
    if (s.head == SheetHead::Console)
        consoleHead(c, s);
    else
        bracketHead(c, s.bracket ? *s.bracket : individualHead(s), s.underlined);
    // the rules that split the sheet into the ao and aka halves
    c.push_back(lineAt({0, 0, 0, 10092}));
    c.push_back(lineAt({8000, 0, 0, 10076}));
    c.push_back(lineAt({0, 823, 8000, 0}));
    c.push_back(lineAt({0, 3958, 8000, 0}));
    // The centre rule stops at 823 + 3133 = 3956, next to the lower horizontal rule, so the notes
    // below can use the full width.
    c.push_back(lineAt({4031, 823, 0, 3133}));
    const FontDecl side{{}, 12, 700, false, false, kWhite};
    c.push_back(boxAt({158, 875, 3533, 233}, kBlue));
    c.push_back(textAt(QStringLiteral("Ao:"), {1758, 892, 300, 217}).withFont(side).withColor(kWhite));
    c.push_back(boxAt({4308, 875, 3533, 233}, kRed));
    c.push_back(textAt(QStringLiteral("Aka:"), {5858, 892, 408, 233}).withFont(side).withColor(kWhite));
    // White frames for the scores, listed before the fields they surround. The ao frame spans 883
    // to 3000 across and its score 1025 to 2850.
    c.push_back(boxAt({883, 2467, 2117, 800}, kWhite));
    c.push_back(boxAt({4983, 2450, 1975, 800}, kWhite));
    // The last two numbers of a line are its extent, not its end point, hence the subtraction:
    // 3840 - 1073 = 2767.
    c.push_back(lineAt({1073, 9698, 3840 - 1073, 0}));
    c.push_back(lineAt({5823, 9698, 7498 - 5823, 0}));
    c.push_back(label("SIGNATURES", 1908, 9725));
    c.push_back(label("DATE", 6542, 9725));

    c.push_back(label("Name Ao:", 158, 1158));
    const bool u = s.underlined;
    // Positions are fixed and only the widths come from the sheet. An ao name wider than 4031 -
    // 717 = 3314 would cross the centre rule.
    c.push_back(shownValue("SB:FULLNAMEAO", "@s30", 717, 1158, s.nameAo, u));
    c.push_back(label("Name Aka:", 4308, 1158));
    c.push_back(shownValue("SB:FULLNAMEAKA", "@s30", 5042, 1158, s.nameAka, u));
    c.push_back(label("Dojo Name Ao:", 158, 1375));
    c.push_back(shownValue("SB:DOJONAMEAO", "@s20", 958, 1375, s.dojoAo, u));
    c.push_back(label("Dojo Name Aka:", 4308, 1375));
    c.push_back(shownValue("SB:DOJONAMEAKA", "@s30", 5150, 1375, s.dojoAka, u));
    c.push_back(value("SB:PAISAO", "@s20", 158, 1592, 2000));
    c.push_back(value("SB:PAISAKA", "@s20", 4308, 1592, 2000));

    // the penalty ticks: category 1, then category 2, each side at its own columns
    struct Penalty {
        const char* ao;
        const char* aka;
        const char* aoField;
        const char* akaField;
    };
    // The third field is spelled H1C in category 1 but HC2 in category 2, so the names cannot be
    // built from the row number.
    const Penalty rows[2][4] = {
        {{"C 1 Ao", "C 1 Aka", "SB:C1AO", "SB:C1AKA"},
         {"K 1 Ao", "K 1 Aka", "SB:K1AO", "SB:K1AKA"},
         {"HC 1 Ao", "HC 1 Aka", "SB:H1CAO", "SB:H1CAKA"},
         {"H 1 Ao", "H 1 Aka", "SB:H1AO", "SB:H1AKA"}},
        {{"C 2 Ao", "C 2 Aka", "SB:C2AO", "SB:C2AKA"},
         {"K 2 Ao", "K 2 Aka", "SB:K2AO", "SB:K2AKA"},
         {"HC 2 Ao", "HC 2 Aka", "SB:HC2AO", "SB:HC2AKA"},
         {"H 2 Ao", "H 2 Aka", "SB:H2AO", "SB:H2AKA"}},
    };
    const int aoX[] = {242, 1092, 1833, 2617}, akaX[] = {4350, 4992, 5700, 6542};
    // Row and column index together choose the place: r = 1, i = 2 puts "HC 2 Ao" at 1833, 2217
    // and "HC 2 Aka" at 5700, 2217.
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 4; ++i) {
            const int y = r == 0 ? 1908 : 2217;
            c.push_back(tick(rows[r][i].ao, rows[r][i].aoField, aoX[i], y, 700));
            c.push_back(tick(rows[r][i].aka, rows[r][i].akaField, akaX[i], y, 700));
        }
    c.push_back(tick("Senshu Ao:", "SB:SENSHUAO", 3067, 2467, 900));
    c.push_back(tick("Senshu Aka:", "SB:SENSHUAKA", 7008, 2467, 950));

    const FontDecl big{QStringLiteral("Arial Black"), 25};
    c.push_back(label("Punto Ao:", 225, 2542));
    // Built with fieldAt because value() fixes the height at kLine, far too low for a 25-point
    // font.
    c.push_back(fieldAt(QStringLiteral("SB:PUNTOAO"), QStringLiteral("@n-10B"), {1025, 2525, 1825, 692}).withFont(big));
    c.push_back(label("Punto Aka:", 4233, 2542));
    c.push_back(
        fieldAt(QStringLiteral("SB:PUNTOAKA"), QStringLiteral("@n-10B"), {5142, 2508, 1683, 692}).withFont(big));

    c.push_back(tick("Hantey AO:", "SB:HANTEYAO", 250, 3283));
    c.push_back(label("TimerMatch:", 1758, 3283));
    // The same timer field is printed once in each half, with the picture and width the sheet
    // gives.
    c.push_back(shownValue("SB:TIMERMATCH", s.timerPicture, 2483, 3283, s.timer, u));
    c.push_back(tick("Hantey Aka:", "SB:HANTEYAKA", 4308, 3283));
    c.push_back(label("TimerMatch:", 5775, 3283));
    c.push_back(shownValue("SB:TIMERMATCH", s.timerPicture, 6500, 3283, s.timer, u));
    c.push_back(tick("Kiken AO:", "SB:KIKENAO", 250, 3500));
    c.push_back(tick("Kiken Aka:", "SB:KIKENAKA", 4308, 3500));
    c.push_back(tick("Shikaku Ao CK", "SB:SHIKAKUAOCK", 242, 3717, 1150));
    c.push_back(tick("Override Win Ao:", "SB:OVERRIDEWINAO", 1442, 3717, 1300));
    c.push_back(tick("Ao Win:", "SB:AOWIN", 3267, 3717, 700));
    c.push_back(tick("Shikaku Aka CK", "SB:SHIKAKUAKACK", 4308, 3717, 1150));
    c.push_back(tick("Override Win Aka:", "SB:OVERRIDEWINAKA", 5483, 3717, 1400));
    c.push_back(tick("Aka Win:", "SB:AKAWIN", 7083, 3717, 800));

    const SheetNotes& n = s.notes ? *s.notes : kModelNotes;
    c.push_back(label("Shikaku Aka Nota:", n.akaLabelX, n.akaLabelY));
    // The notes need their own height and wrapping, so long text continues on further lines within
    // the width.
    c.push_back(fieldAt(QStringLiteral("SB:SHIKAKUAKAMO"), {}, {n.akaX, n.akaY, n.akaW, n.akaH}).withFlags(rf::Wrap));
    c.push_back(label("Shikaku Ao Nota:", n.aoLabelX, n.aoLabelY));
    c.push_back(fieldAt(QStringLiteral("SB:SHIKAKUAOMO"), {}, {n.aoX, n.aoY, n.aoW, n.aoH}).withFlags(rf::Wrap));

    // The list is moved into the band and must not be used afterwards; add new controls above this
    // line.
    d.detail = flowingBand(10125, std::move(c));
    d.detail.y = s.detailY;
    // Starts a new page after each bout.
    d.detail.pageBreakAfter = true;
    return d;
}

} // namespace qv::boards
