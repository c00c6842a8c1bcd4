#include "scoreboards/boards.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

#include "database/fields/ScoreBoard.h"
#include "framework/flags.h"
#include "framework/runtime.h"
#include "framework/window_head.h"

namespace qv::boards {

using namespace qv::db;
using namespace qv::fw;
namespace SB = db::f::SB;

namespace {

constexpr int kBlack = 0, kRed = 255, kGreen = 65280, kBlue = 16711680, kWhite = 16777215;
constexpr int kSideColor[kSides] = {kBlue, kRed};
const char* const kSideName[kSides] = {"AO", "AKA"};
const char* const kTimeUpSound = "TimeUP.wav";

// clang-format off
const Member kMembers[] = {
    // procedure                                 layout              w    h    clock ini        clock prefix                                      auto sound  senshu team   winner float
    {"UpdateScoreBoard",                         Layout::SideBySide, 683, 430, ".\\xClock.ini", "UpdateScoreBoard:xDC:16",                        0, false, true,  false, false, false, Design::InProgram},
    {"UpdateScoreBoard1",                        Layout::Stacked,    945, 415, ".\\xClock.ini", "UpdateScoreBoard1:xDC:4",                        0, true,  true,  false, false, false, Design::InProgram},
    {"UpdateScoreBoard11",                       Layout::Stacked,    918, 412, ".\\xClock.ini", "UpdateScoreBoard11:xDC:4",                       0, true,  true,  false, false, true, Design::InProgram},
    {"UpdateScoreBoard3",                        Layout::SideBySide, 694, 431, ".\\xClock.ini", "UpdateScoreBoard3:xDC:16",                       1, false, false, false, false, true, Design::InProgram},
    {"UpDateEquipoScoreBoardPantalla",           Layout::SideBySide, 823, 436, ".\\xClock.ini", "UpDateEquipoScoreBoardPantalla:xDC:4",           0, true,  false, true,  false, false, Design::ArenadeskTeam},
    {"UpDateEquipoScoreBoardPantalla1",          Layout::SideBySide, 823, 437, ".\\xClock.ini", "UpDateEquipoScoreBoardPantalla1:xDC:4",          0, true,  false, true,  false, true, Design::ArenadeskTeam},
};
const Member kDisplayMembers[] = {
    {"UpDateScoreBoard2",                        Layout::SideBySide, 822, 415, ".\\digits.ini", "UpDateScoreBoard2:xDC:4",                        0, true,  true,  false, false, false, Design::Screen},
    {"UpdateScoreBoard1",                        Layout::Stacked,    861, 422, ".\\digits.ini", "UpdateScoreBoard1:xDC:4",                        1, true,  true,  false, false, false, Design::Screen},
    {"UpDateScoreBoardClasicName",               Layout::SideBySide, 822, 415, ".\\digits.ini", "UpDateScoreBoardClasicName:xDC:4",               0, true,  true,  false, true,  false, Design::Screen},
    {"UpDateEquipoScoreBoardPantalla",           Layout::SideBySide, 823, 437, ".\\xClock.ini", "UpDateEquipoScoreBoardPantalla:xDC:4",           0, false, true,  true,  false, false, Design::Team},
};
const Member kClassicMembers[] = {
    {"PantallaScoreBoardClasico",                Layout::SideBySide, 695, 431, ".\\xClock.ini", "PantallaScoreBoardClasico:xDC:16",               0, false, true,  false, false, false, Design::Classic},
    {"PantallaScoreBoardClasicoFloatingWindow",  Layout::SideBySide, 689, 430, ".\\xClock.ini", "PantallaScoreBoardClasicoFloatingWindow:xDC:16", 0, false, true,  false, false, true, Design::Classic},
};
// clang-format on

// The fields the displays show through variables of their names; the tick reads the rest from the record.
std::vector<int> shownFields()
{
    std::vector<int> out;
    for (Field f : {SB::IDCOMBATE, SB::IDNUMERODEEVENTOKINDIVIDUAL, SB::IDNUMERODEEVENTOEQUIPO, SB::CODIGODEEVENTO,
                    SB::FULLNAMEAO, SB::FULLNAMEAKA, SB::DOJONAMEAO, SB::DOJONAMEAKA, SB::PAISAO, SB::PAISAKA,
                    SB::PUNTOAO, SB::PUNTOAKA})
        out.push_back(f.index);
    return out;
}

QString variableOf(Field f)
{
    return fieldName(f).section(QLatin1Char(':'), 1);
}

QString side(const char* what, int s)
{
    return QStringLiteral("?%1:%2").arg(QLatin1String(what), QLatin1String(kSideName[s]));
}

QString markName(int s, int m)
{
    return side("MARK", s) + QLatin1Char(':') + QString::number(m);
}

const char* const kCheckName[4] = {"HANTEY", "KIKEN", "SHIKAKU", "WIN"};

// Places a design of `refW` × `refH` on a window of the member's size.
struct Scale {
    double sx, sy;
    At operator()(int x, int y, int w, int h) const
    {
        // half away from zero: a half that starts left of the window (x -4) keeps its place
        return {int(std::lround(x * sx)), int(std::lround(y * sy)), int(std::lround(w * sx)), int(std::lround(h * sy))};
    }
    int font(int points) const { return std::max(6, int(points * std::min(sx, sy) + 0.5)); }
};

class Builder {
public:
    Builder(WindowDecl& w, Scale s) : w_(w), s_(s) {}

    ControlDecl& box(const QString& name, At at, int fill, int border, bool hidden = false)
    {
        ControlDecl c = control(ControlKind::Box, name, {}, at);
        c.background = fill;
        c.color = border;
        if (hidden)
            c.flags |= Hidden;
        return push(c);
    }
    // a senshu or penalty mark: a filled circle with its border
    ControlDecl& mark(const QString& name, At at, int fill, int border)
    {
        return box(name, at, fill, border, true).with(Round);
    }
    ControlDecl& text(const QString& name, const QString& t, At at, FontDecl font, int background, bool hidden = false)
    {
        ControlDecl c = control(ControlKind::String, name, t, at);
        c.font = std::move(font);
        c.background = background;
        c.flags |= Centered;
        if (hidden)
            c.flags |= Hidden;
        return push(c);
    }
    ControlDecl& shown(Field f, const char* picture, At at, FontDecl font, int background)
    {
        ControlDecl c = control(ControlKind::String, QLatin1Char('?') + fieldName(f), {}, at);
        c.use = variableOf(f);
        c.picture = QString::fromLatin1(picture);
        c.font = std::move(font);
        c.background = background;
        return push(c);
    }
    ControlDecl& check(const QString& name, const QString& t, At at, int background)
    {
        ControlDecl c = control(ControlKind::Check, name, t, at);
        c.font = {{}, 8, 700, false, false, kWhite};
        c.background = background;
        c.flags |= ReadOnly;
        return push(c);
    }
    FontDecl font(const char* face, int points, int color, int weight = 700) const
    {
        return {QString::fromLatin1(face), s_.font(points), weight, false, false, color};
    }
    const Scale& at() const { return s_; }

private:
    ControlDecl& push(ControlDecl c)
    {
        w_.controls.push_back(std::move(c));
        return w_.controls.back();
    }
    WindowDecl& w_;
    Scale s_;
};

// One side-by-side screen as its design gives it, in the design's own dialog units; index 0 is AO, 1 is AKA. A
// member of another size is scaled from it.
struct SideDesign {
    int w, h;
    At half[kSides];
    At name[kSides];
    int nameFont;
    At dojo[kSides], country[kSides];
    const char* dojoFace; // "Arial Black", or "" for the window's font
    int dojoFont, countryFont, dojoWeight;
    At label[kSides];
    int labelFont;
    At flag[kSides];
    At points[kSides];
    int pointsFont;
    At senshu[kSides], senshuText[kSides];
    int headY[kSides];
    int headX[kSides][5];
    int headFont;
    At band[kSides];
    int markY[kSides];
    int markX[kSides][5]; // the first row: C2, C1, K1, H1C, H1
    int mark2Y[kSides];
    int mark2X[kSides][3]; // the second row: K2, HC2, H2
    At clockBox, clock, timeUp;
    int timeUpFont;
    At goStop;
    int goFont, stopFont;
    const char* category; // "Category", or "Category 1" with a second label "Category 2"
    At categoryAt, category2At;
    int categoryFont;
    // the check boxes by kind (hantei, kiken, shikkaku, win) and side; a kind whose boxes are {0,0,0,0} is absent
    At check[4][kSides];
    At checkText[3]; // "HANTEY", "KIKEN", "SHIKAKU" between the sides
    int checkFont;
    bool hanteyShown; // the team screens keep their hantei boxes hidden
    At numbers[3];    // the bout ID, the event number, the event code (a zero width: not shown)
    int numbersBackground;
};

// clang-format off
// Arenadesk's individual displays (UpdateScoreBoard and its twins)
const SideDesign kInProgram = {683, 430,
    {{2, 2, 341, 425}, {339, 2, 344, 425}},
    {{8, 9, 325, 42}, {341, 9, 339, 42}}, 30,
    {{9, 54, 241, 21}, {427, 54, 253, 21}}, {{253, 54, 80, 21}, {341, 54, 82, 21}}, "", 15, 15, 400,
    {{38, 89, 94, 71}, {526, 89, 143, 71}}, 65,
    {{38, 164, 80, 35}, {559, 164, 80, 35}},
    {{173, 171, 157, 126}, {341, 171, 157, 126}}, 90,
    {{55, 207, 29, 25}, {568, 207, 29, 25}}, {{38, 236, 110, 30}, {551, 236, 110, 30}},
    {304, 304}, {{24, 64, 104, 144, 187}, {423, 461, 500, 539, 580}}, 25,
    {{9, 338, 209, 26}, {417, 338, 199, 26}},
    {339, 339}, {{24, 61, 103, 144, 185}, {424, 457, 498, 539, 581}},
    {367, 367}, {{103, 144, 185}, {498, 539, 581}},
    {164, 88, 355, 81}, {168, 89, 345, 78}, {168, 94, 345, 71}, 55,
    {177, 100, 126, 60}, 60, 40,
    "Category 1", {288, 333, 130, 24}, {288, 362, 130, 24}, 20,
    {{{297, 391, 14, 12}, {363, 391, 14, 12}}, {{297, 407, 14, 12}, {363, 407, 14, 12}}, {}, {}},
    {{316, 390, 42, 12}, {320, 405, 30, 12}, {}}, 10, true,
    {{601, 409, 38, 12}, {646, 409, 34, 12}, {}}, kRed};

// Boutwall's classic display and its floating twin
const SideDesign kClassic = {695, 431,
    {{2, 2, 341, 425}, {339, 2, 352, 425}},
    {{8, 9, 325, 42}, {341, 9, 339, 42}}, 35,
    {{9, 54, 241, 21}, {427, 54, 253, 21}}, {{253, 54, 80, 21}, {341, 54, 82, 21}}, "Arial Black", 20, 20, 700,
    {{24, 79, 108, 62}, {529, 79, 151, 62}}, 65,
    {{33, 150, 80, 35}, {545, 150, 80, 35}},
    {{139, 171, 199, 126}, {341, 171, 192, 126}}, 90,
    {{57, 211, 29, 25}, {577, 205, 29, 25}}, {{25, 240, 110, 30}, {545, 235, 110, 30}},
    {304, 305}, {{24, 64, 104, 144, 187}, {423, 461, 500, 539, 580}}, 25,
    {{9, 338, 209, 26}, {417, 338, 199, 26}},
    {338, 338}, {{24, 61, 103, 144, 185}, {424, 457, 498, 539, 581}},
    {367, 367}, {{103, 144, 185}, {498, 539, 581}},
    {164, 88, 355, 81}, {173, 94, 334, 71}, {168, 94, 345, 71}, 55,
    {180, 99, 124, 61}, 60, 40,
    "Category", {279, 310, 130, 24}, {}, 20,
    {{{297, 391, 14, 12}, {363, 391, 14, 12}}, {{297, 407, 14, 12}, {363, 407, 14, 12}}, {}, {}},
    {{316, 390, 42, 12}, {320, 405, 30, 12}, {}}, 10, true,
    {}, kRed};

// The result display programs' classic screens (UpDateScoreBoard2, UpDateScoreBoardClasicName)
const SideDesign kScreen = {822, 415,
    {{-4, 2, 400, 409}, {396, 1, 424, 410}},
    {{5, 8, 388, 62}, {399, 8, 416, 62}}, 50,
    {{5, 72, 236, 26}, {578, 72, 236, 26}}, {{241, 72, 152, 26}, {399, 72, 176, 26}}, "", 20, 20, 400,
    {{34, 102, 92, 57}, {643, 102, 128, 63}}, 60,
    {{35, 163, 80, 35}, {663, 169, 80, 35}},
    {{163, 102, 229, 150}, {399, 102, 219, 150}}, 120,
    {{58, 209, 29, 25}, {692, 209, 29, 25}}, {{26, 239, 110, 30}, {660, 239, 110, 30}},
    {327, 327}, {{3, 45, 86, 127, 171}, {609, 649, 691, 732, 775}}, 25,
    {{5, 297, 185, 26}, {608, 297, 172, 26}},
    {298, 298}, {{5, 41, 81, 121, 159}, {609, 646, 685, 724, 767}},
    {327, 327}, {{61, 103, 144}, {717, 757, 767}},
    {194, 255, 407, 81}, {206, 261, 383, 71}, {202, 261, 387, 71}, 60,
    {214, 265, 116, 63}, 60, 45,
    "Category", {352, 338, 85, 20}, {}, 15,
    {{{345, 383, 14, 12}, {434, 383, 14, 12}}, {{345, 396, 14, 12}, {434, 396, 14, 12}}, {}, {}},
    {{370, 380, 48, 12}, {377, 394, 33, 12}, {}}, 10, true,
    {{9, 396, 48, 10}, {61, 396, 53, 10}, {}}, kBlue};

// The team screens: no hantei boxes, the winner boxes "Ao Win:" and "Aka Win:"
const SideDesign kTeam = {823, 437,
    {{-4, 1, 409, 432}, {405, 1, 414, 432}},
    {{2, 8, 399, 35}, {409, 8, 403, 35}}, 30,
    {{2, 47, 326, 22}, {480, 47, 332, 22}}, {{332, 47, 67, 22}, {409, 47, 67, 22}}, "", 15, 12, 400,
    {{48, 77, 87, 70}, {662, 81, 143, 68}}, 60,
    {{48, 151, 80, 35}, {691, 162, 80, 35}},
    {{161, 162, 239, 124}, {409, 162, 255, 124}}, 120,
    {{67, 208, 29, 25}, {713, 217, 29, 25}}, {{37, 237, 110, 30}, {682, 246, 110, 30}},
    {324, 318}, {{67, 105, 142, 179, 219}, {526, 566, 607, 649, 691}}, 20,
    {{48, 353, 209, 26}, {515, 347, 203, 26}},
    {354, 348}, {{55, 95, 136, 179, 219}, {521, 558, 599, 639, 682}},
    {383, 377}, {{136, 179, 219}, {599, 639, 682}},
    {211, 77, 394, 81}, {223, 82, 373, 71}, {214, 82, 387, 71}, 60,
    {226, 86, 116, 63}, 60, 45,
    "Category", {344, 290, 140, 28}, {}, 25,
    {{{363, 357, 16, 10}, {439, 357, 16, 10}}, {{363, 370, 16, 10}, {439, 370, 16, 10}},
     {{363, 382, 12, 10}, {439, 382, 9, 10}}, {{343, 399, 60, 12}, {406, 399, 64, 12}}},
    {{385, 357, 49, 12}, {389, 370, 38, 12}, {382, 385, 52, 12}}, 12, false,
    {{616, 419, 48, 10}, {672, 419, 53, 10}, {732, 419, 84, 10}}, kRed};
// clang-format on

// The kumite display's floating twin: the classic design in a window of its own size, with these controls placed
// by its own table.
SideDesign floatingClassic()
{
    SideDesign d = kClassic;
    d.w = 689;
    d.h = 430;
    const auto pair = [](At(&to)[kSides], At ao, At aka) {
        to[Ao] = ao;
        to[Aka] = aka;
    };
    pair(d.half, {2, 2, 331, 425}, {334, 2, 352, 425});
    pair(d.label, {38, 79, 108, 62}, {529, 79, 151, 61});
    d.goStop = {179, 100, 125, 60};
    pair(d.flag, {47, 153, 80, 35}, {559, 153, 80, 35});
    pair(d.points, {144, 171, 187, 126}, {337, 171, 202, 126});
    pair(d.senshu, {70, 208, 29, 25}, {586, 208, 29, 25});
    pair(d.senshuText, {38, 237, 110, 30}, {554, 237, 110, 30});
    const int heads[kSides][5] = {{30, 70, 110, 150, 193}, {429, 467, 506, 545, 586}};
    std::copy(&heads[0][0], &heads[0][0] + 2 * 5, &d.headX[0][0]);
    pair(d.band, {19, 338, 200, 26}, {415, 338, 201, 26});
    d.markX[Ao][0] = 28; // the circle of C2AO, under "C1"
    return d;
}

// The result programs' named classic screen: the classic screen with its penalty labels, circles and AKA band a
// little apart.
SideDesign namedScreen()
{
    SideDesign d = kScreen;
    const int heads[kSides][5] = {{5, 47, 88, 129, 173}, {606, 646, 687, 729, 771}};
    std::copy(&heads[0][0], &heads[0][0] + 2 * 5, &d.headX[0][0]);
    const int marks[kSides][5] = {{9, 49, 85, 122, 157}, {609, 650, 687, 726, 767}};
    std::copy(&marks[0][0], &marks[0][0] + 2 * 5, &d.markX[0][0]);
    const int second[3] = {683, 723, 767};
    std::copy(second, second + 3, d.mark2X[Aka]);
    d.band[Aka] = {605, 297, 198, 26};
    return d;
}

// Arenadesk's members whose clock panel stands where their own design puts it, not scaled from the design they
// share; and the one that shows a single "Category" label.
struct OwnClock {
    const char* procedure;
    At at;
};
constexpr OwnClock kOwnClocks[] = {{"UpdateScoreBoard11", {432, 167, 202, 70}},
                                   {"UpdateScoreBoard3", {170, 89, 341, 79}}};
constexpr const char* kOneCategoryLabel = "UpdateScoreBoard3";

bool isInProgram(const Member& m, const char* procedure)
{
    return m.design == Design::InProgram && std::strcmp(m.procedure, procedure) == 0;
}

// The clock panel of member `m`: its own, or the design's scaled to its window.
At clockOf(const Member& m, const Scale& s, At designed)
{
    for (const OwnClock& c : kOwnClocks)
        if (isInProgram(m, c.procedure))
            return c.at;
    return s(designed.x, designed.y, designed.w, designed.h);
}

// The design of a side-by-side member.
SideDesign designOf(const Member& m)
{
    if (m.team) {
        SideDesign d = kTeam;
        if (m.design == Design::ArenadeskTeam) {
            d.pointsFont = 80; // Arenadesk's own: smaller points and side labels, "STOP" in 40 points, "Category 1"
            d.labelFont = 40;
            d.stopFont = 40;
            d.category = "Category 1";
        }
        return d;
    }
    if (m.design == Design::Screen)
        return m.winnerPanel ? namedScreen() : kScreen;
    if (m.design == Design::Classic)
        return m.floating ? floatingClassic() : kClassic;
    if (isInProgram(m, kOneCategoryLabel)) {
        SideDesign d = kInProgram;
        d.category = "Category";
        d.category2At = {};
        return d;
    }
    return kInProgram;
}

void declareSideBySide(const Member& m, Builder& b, const SideDesign& d)
{
    const Scale& s = b.at();
    auto at = [&](At a) { return s(a.x, a.y, a.w, a.h); };
    const Field names[] = {SB::FULLNAMEAO, SB::FULLNAMEAKA}, dojos[] = {SB::DOJONAMEAO, SB::DOJONAMEAKA},
                results[] = {SB::PAISAO, SB::PAISAKA}, points[] = {SB::PUNTOAO, SB::PUNTOAKA};
    for (int sd : {Ao, Aka})
        b.box({}, at(d.half[sd]), kSideColor[sd], kBlack);
    for (int sd : {Ao, Aka}) {
        const int c = kSideColor[sd];
        const bool ao = sd == Ao;
        b.shown(names[sd], "@s30", at(d.name[sd]), b.font("Arial Black", d.nameFont, kWhite), c);
        b.shown(dojos[sd], "@s30", at(d.dojo[sd]), b.font(d.dojoFace, d.dojoFont, kWhite, d.dojoWeight), c);
        b.shown(results[sd], "@s20", at(d.country[sd]), b.font(d.dojoFace, d.countryFont, kWhite, d.dojoWeight), c);
        b.text({}, QString::fromLatin1(kSideName[sd]), at(d.label[sd]), b.font("Arial Black", d.labelFont, kWhite), c);
        ControlDecl& flag = b.box(side("FLAG", sd), at(d.flag[sd]), kNoColor, kNoColor, true);
        flag.kind = ControlKind::Image;
        b.shown(points[sd], "@n-10", at(d.points[sd]), b.font("Arial Black", d.pointsFont, kWhite), c).flags |=
            Centered;
        b.mark(side("SENSHU", sd), at(d.senshu[sd]), ao ? kRed : kBlue, kWhite);
        b.text(side("SENSHUTEXT", sd), QStringLiteral("Senshu"), at(d.senshuText[sd]), b.font("Arial", 30, kWhite), c,
               m.senshuLabels);
        // the penalty marks: the headers, a band of the side's colour, two rows of marks
        const char* const heads[] = {"C1", "C2", "C3", "HC", "H"};
        for (int i = 0; i < 5; ++i)
            b.text({}, QString::fromLatin1(heads[i]), s(d.headX[sd][i], d.headY[sd], 36, 28),
                   b.font("Arial Black", d.headFont, kWhite), c);
        b.box({}, at(d.band[sd]), c, kWhite);
        for (int mk = 0; mk < kMarks; ++mk) {
            const bool second = mk >= MarkK2;
            const At a =
                second ? At{d.mark2X[sd][mk - MarkK2], d.mark2Y[sd], 29, 25} : At{d.markX[sd][mk], d.markY[sd], 29, 25};
            b.mark(markName(sd, mk), at(a), second ? c : (ao ? kRed : kBlue), second ? c : kWhite);
        }
    }
    // the clock in its white box, and over it the clock's state
    b.box({}, at(d.clockBox), kWhite, kBlack);
    b.box(QStringLiteral("?CLOCK"), clockOf(m, s, d.clock), kWhite, kWhite);
    b.text(QStringLiteral("?TIMEUP"), QStringLiteral("TIME UP Oss"), at(d.timeUp),
           b.font("Arial Black", d.timeUpFont, kBlack, 400), kWhite, true);
    b.text(QStringLiteral("?GO"), QStringLiteral("GO"), at(d.goStop), b.font("Arial Black", d.goFont, kGreen, 400),
           kWhite, true);
    b.text(QStringLiteral("?STOP"), QStringLiteral("STOP"), at(d.goStop), b.font("Arial Black", d.stopFont, kRed, 400),
           kWhite, true);
    b.text({}, QString::fromLatin1(d.category), at(d.categoryAt), b.font("Arial Black", d.categoryFont, kWhite),
           kNoColor);
    if (d.category2At.w)
        b.text({}, QStringLiteral("Category 2"), at(d.category2At), b.font("Arial Black", d.categoryFont, kWhite),
               kNoColor);
    // hantei and kiken between the sides; a team bout adds shikkaku and the winner boxes
    for (int i = 0; i < 4; ++i) {
        if (!d.check[i][Ao].w)
            continue;
        for (int sd : {Ao, Aka}) {
            QString text = i == CheckWin ? QString::fromLatin1(sd == Ao ? "Ao Win:" : "Aka Win:") : QString();
            At where = d.check[i][sd];
            if (m.design == Design::Classic && i < CheckShikkaku) {
                // the kumite display's classic boxes carry their own texts (the AO kiken box none), sized to them
                static const char* const texts[2][kSides] = {{"HanteyAO", "Hantey Aka"}, {nullptr, "KikenAka"}};
                if (const char* t = texts[i][sd]) {
                    text = QString::fromLatin1(t);
                    const int room = static_cast<int>(text.size()) * 4 + 2;
                    where.w += room;
                    if (sd == Ao) // its text stands left of the box, clear of "HANTEY" (set right to left at opening)
                        where.x -= room;
                }
            }
            ControlDecl& box = b.check(side(kCheckName[i], sd), text, at(where), kSideColor[sd]);
            box.font = b.font("", i == CheckWin ? d.checkFont : 8, kWhite);
            if (i == CheckHantei && !d.hanteyShown)
                box.flags |= Hidden; // shown by nothing
        }
        if (i < 3)
            b.text({}, QString::fromLatin1(kCheckName[i]), at(d.checkText[i]), b.font("", d.checkFont, kWhite),
                   kNoColor);
    }
    const Field numbers[] = {SB::IDCOMBATE, m.team ? SB::IDNUMERODEEVENTOEQUIPO : SB::IDNUMERODEEVENTOKINDIVIDUAL,
                             SB::CODIGODEEVENTO};
    const char* const pictures[] = {"@n-10", "@n-14", "@s20"};
    for (int i = 0; i < 3; ++i)
        if (d.numbers[i].w)
            b.shown(numbers[i], pictures[i], at(d.numbers[i]), b.font("", 8, kWhite, 400), d.numbersBackground);
    if (m.winnerPanel) {
        b.box(QStringLiteral("?WINNER"), s(0, 0, d.w, d.h), kRed, kBlack, true);
        b.shown(SB::FULLNAMEAKA, "@s30", s(20, 92, d.w - 39, 100), b.font("Arial Black", 60, kWhite), kRed).flags |=
            Hidden | Centered;
        b.shown(SB::DOJONAMEAKA, "@s30", s(306, 208, 474, 76), b.font("Arial Black", 50, kWhite), kRed).flags |=
            Hidden | Centered;
        // the winner's country stands on the panel too, and nothing ever shows it
        b.shown(SB::PAISAKA, "@s20", s(51, 208, 229, 76), b.font("Arial Black", 50, kWhite), kRed).flags |= Hidden;
    }
}

// A black screen (AKA's row over AO's) as its design gives it; index 0 is AO (the lower row), 1 is AKA.
struct StackDesign {
    int w, h;
    At name[kSides], dojo[kSides], country[kSides], label[kSides], flag[kSides], points[kSides];
    At senshuText[kSides], senshu[kSides];
    At band[kSides]; // a zero width: none
    int headY;
    int headX[5];
    int markY[kSides];
    int markX[kSides][5];
    At second[kSides][3];
    At category, category2; // a zero width: none
    At checks[2][kSides];   // hantei, kiken
    At checkText[2];
    At clockBox, clock, timeUp;
    int timeUpFont;
    At go, stop;
    At numbers[2];
    bool darkBands; // two black bands behind the second rows
};

// clang-format off
// Arenadesk's black displays (UpdateScoreBoard1, and UpdateScoreBoard11 within a few units of it)
const StackDesign kInProgramStack = {945, 415,
    {{12, 266, 739, 84}, {6, 6, 743, 96}}, {{10, 353, 418, 33}, {6, 106, 422, 33}},
    {{432, 353, 133, 33}, {432, 106, 133, 33}}, {{569, 349, 98, 40}, {569, 106, 98, 41}},
    {{671, 356, 80, 33}, {671, 112, 80, 35}}, {{766, 241, 166, 133}, {766, 40, 166, 143}},
    {{787, 207, 100, 30}, {787, 6, 100, 30}}, {{888, 210, 29, 25}, {888, 8, 29, 25}},
    {}, 148, {36, 59, 81, 104, 129},
    {215, 168}, {{38, 59, 79, 103, 127}, {40, 59, 81, 104, 128}},
    {{{243, 241, 15, 15}, {267, 241, 15, 15}, {291, 241, 15, 15}},
     {{243, 241, 15, 15}, {267, 241, 15, 15}, {291, 241, 15, 15}}},
    {150, 168, 60, 16}, {311, 241, 90, 16},
    {{{210, 188, 14, 12}, {274, 188, 14, 12}}, {{210, 201, 14, 12}, {274, 201, 14, 12}}},
    {{226, 188, 46, 12}, {232, 201, 36, 12}},
    {311, 167, 396, 70}, {426, 167, 202, 70}, {311, 166, 397, 71}, 55,
    {12, 233, 92, 30}, {110, 233, 92, 30},
    {{859, 377, 36, 12}, {898, 376, 36, 12}}, false};

// The result programs' "Score Board 2 Black"
const StackDesign kScreenStack = {861, 422,
    {{6, 257, 687, 84}, {6, 6, 687, 83}}, {{10, 350, 417, 33}, {6, 93, 421, 33}},
    {{431, 351, 112, 33}, {431, 93, 112, 33}}, {{550, 346, 98, 40}, {550, 93, 98, 41}},
    {{652, 356, 67, 28}, {652, 105, 67, 30}}, {{704, 220, 155, 127}, {723, 41, 136, 133}},
    {{697, 183, 100, 30}, {697, 5, 100, 30}}, {{798, 186, 29, 25}, {798, 7, 29, 25}},
    {{32, 193, 115, 26}, {32, 154, 115, 26}}, 132, {36, 59, 81, 104, 129},
    {201, 162}, {{38, 59, 79, 103, 127}, {40, 59, 81, 104, 128}},
    {{{243, 236, 15, 15}, {267, 236, 15, 15}, {291, 236, 15, 15}},
     {{240, 238, 15, 15}, {263, 238, 15, 15}, {287, 238, 15, 15}}},
    {221, 158, 90, 20}, {},
    {{{215, 180, 14, 12}, {283, 180, 14, 12}}, {{215, 193, 14, 12}, {283, 193, 14, 12}}},
    {{235, 180, 45, 12}, {243, 193, 30, 12}},
    {321, 151, 362, 83}, {321, 151, 362, 83}, {328, 158, 349, 71}, 57,
    {111, 223, 92, 33}, {12, 223, 91, 33},
    {{769, 378, 27, 12}, {801, 378, 27, 12}}, true};
// clang-format on

const StackDesign& stackOf(const Member& m)
{
    return m.design == Design::Screen ? kScreenStack : kInProgramStack;
}

void declareStacked(const Member& m, Builder& b, const StackDesign& d)
{
    const Scale& s = b.at();
    auto at = [&](At a) { return s(a.x, a.y, a.w, a.h); };
    const Field names[] = {SB::FULLNAMEAO, SB::FULLNAMEAKA}, dojos[] = {SB::DOJONAMEAO, SB::DOJONAMEAKA},
                results[] = {SB::PAISAO, SB::PAISAKA}, points[] = {SB::PUNTOAO, SB::PUNTOAKA};
    for (int sd : {Aka, Ao}) {
        const int c = kSideColor[sd];
        b.shown(names[sd], "@s30", at(d.name[sd]), b.font("Arial Black", 80, kWhite), kBlack);
        b.shown(dojos[sd], "@s30", at(d.dojo[sd]), b.font("", 20, c), kBlack);
        b.shown(results[sd], "@s20", at(d.country[sd]), b.font("", 20, c), kBlack);
        b.text({}, QString::fromLatin1(kSideName[sd]), at(d.label[sd]), b.font("Arial Black", 35, kWhite), c);
        ControlDecl& f = b.box(side("FLAG", sd), at(d.flag[sd]), kNoColor, kNoColor, true);
        f.kind = ControlKind::Image;
        b.shown(points[sd], "@n-10", at(d.points[sd]), b.font("Arial Black", 90, c), kBlack).flags |= Centered;
        b.text(side("SENSHUTEXT", sd), QStringLiteral("Senshu"), at(d.senshuText[sd]), b.font("Arial", 30, kWhite), c,
               m.senshuLabels);
        b.mark(side("SENSHU", sd), at(d.senshu[sd]), c, kWhite);
        if (d.band[sd].w)
            b.box({}, at(d.band[sd]), c, kWhite);
    }
    if (d.darkBands) {
        b.box({}, s(215, 230, 92, 26), kBlack, kBlack);
        b.box({}, s(213, 230, 92, 26), kBlack, kBlack);
    }
    for (int sd : {Aka, Ao})
        for (int mk = 0; mk < kMarks; ++mk) {
            const bool lower = mk >= MarkK2;
            const At a = lower ? d.second[sd][mk - MarkK2] : At{d.markX[sd][mk], d.markY[sd], 15, 15};
            b.mark(markName(sd, mk), at(a), lower ? kBlack : (sd == Aka ? kBlue : kRed), lower ? kBlack : kWhite);
        }
    const char* const heads[] = {"C1", "C2", "C3", "HC", "H"};
    for (int i = 0; i < 5; ++i)
        b.text({}, QString::fromLatin1(heads[i]), s(d.headX[i], d.headY, 22, 20), b.font("Arial Black", 14, kWhite),
               kBlack);
    b.text({}, QStringLiteral("Category"), at(d.category), b.font("Arial Black", 14, kWhite), kBlack);
    if (d.category2.w)
        b.text({}, QStringLiteral("Category 2"), at(d.category2), b.font("Arial Black", 14, kWhite), kBlack);
    for (int i = 0; i < 2; ++i) {
        b.check(side(kCheckName[i], Ao), {}, at(d.checks[i][Ao]), kBlue);
        b.text({}, QString::fromLatin1(kCheckName[i]), at(d.checkText[i]), b.font("", 10, kWhite), kBlack);
        b.check(side(kCheckName[i], Aka), {}, at(d.checks[i][Aka]), kRed);
    }
    if (d.clockBox.w != d.clock.w)
        b.box({}, at(d.clockBox), kWhite, kBlack);
    b.box(QStringLiteral("?CLOCK"), clockOf(m, s, d.clock), kWhite, kWhite);
    b.text(QStringLiteral("?TIMEUP"), QStringLiteral("TIME UP Oss"), at(d.timeUp),
           b.font("Arial Black", d.timeUpFont, kBlack, 400), kWhite, true);
    b.text(QStringLiteral("?STOP"), QStringLiteral("STOP"), at(d.stop), b.font("Arial Black", 30, kRed, 400), kBlack,
           true);
    b.text(QStringLiteral("?GO"), QStringLiteral("GO"), at(d.go), b.font("Arial Black", 30, kGreen, 400), kBlack, true);
    b.shown(SB::IDCOMBATE, "@n-10", at(d.numbers[0]), b.font("", 8, kWhite, 400), kBlack);
    b.shown(SB::IDNUMERODEEVENTOKINDIVIDUAL, "@n-14", at(d.numbers[1]), b.font("", 8, kWhite, 400), kBlack);
}

WindowDecl declare(const Member& m)
{
    unsigned flags = SystemMenu | Resizable | Maximizable;
    if (!m.floating)
        flags |= MdiChild;
    if (m.design == Design::ArenadeskTeam)
        flags |= Center; // Arenadesk's team boards open in the middle; the others where the platform puts them
    WindowDecl w = windowHead(QString::fromLatin1(m.procedure), {}, {0, 0, m.width, m.height}, flags);
    w.background = m.layout == Layout::Stacked ? kBlack : kBlue;
    w.font = {QStringLiteral("Microsoft Sans Serif"), 8, 0, false, false, kNoColor};
    w.timer = 1; // the clock sets it to a tenth of a second
    if (m.layout == Layout::Stacked) {
        const StackDesign& d = stackOf(m);
        Builder b(w, {double(m.width) / d.w, double(m.height) / d.h});
        declareStacked(m, b, d);
        return w;
    }
    const SideDesign d = designOf(m);
    Builder b(w, {double(m.width) / d.w, double(m.height) / d.h});
    declareSideBySide(m, b, d);
    return w;
}

template <size_t N> void registerAll(Runtime& rt, const Member (&members)[N])
{
    for (const Member& m : members)
        rt.registerProcedure(QString::fromLatin1(m.procedure), [&m](Runtime& r, ThreadContext& c) {
            return std::make_unique<ScoreboardDisplay>(r, c, m);
        });
}

} // namespace

ScoreboardDisplay::ScoreboardDisplay(Runtime& rt, ThreadContext& ctx, const Member& m)
    : DisplayProcedure(rt, ctx, {t::ScoreBoard, k::SB::KEYIDCOMBATE, shownFields(), SB::CERRAR.index}), member_(m),
      dataFolder_(rt.database().options().dataFolder)
{
}

void ScoreboardDisplay::setClockTimer(int hundredths)
{
    timer_ = hundredths;
    setTimer(hundredths);
}

WindowDecl ScoreboardDisplay::declaration() const
{
    return declare(member_);
}

void ScoreboardDisplay::init()
{
    if (member_.design == Design::Classic)
        if (QWidget* box = window()->control(side(kCheckName[CheckHantei], Ao)))
            box->setLayoutDirection(Qt::RightToLeft);
    const Record& rec = record();
    clock_.ClockConstruct();
    clock_.ClockInit(*this, window()->control(QStringLiteral("?CLOCK")), 300, 1, false, clock::Countdown, 0,
                     member_.autosize, kWhite, QStringLiteral("Paint"), QStringLiteral(".\\Digits"),
                     QString::fromLatin1(member_.clockIni), QString::fromLatin1(member_.clockPrefix));
    clock_.ClockStopCountdown();
    clock_.ClockSetCountdown(int(rec.lng(SB::TIMER1STARTTIME)));
    // time-up is the display's own: it marks its state, never the record
    clock_.ClockSetAlarm(
        false, [this] { clockRanOut(state_); }, false, false,
        member_.sound ? QString::fromLatin1(kTimeUpSound) : QString(),
        member_.sound ? QStringLiteral("TIME UP!") : QString());
    clock_.ClockTakeTimer();
    // the clock's digits stand on the window: the clock's state stands over them, "GO" and "STOP" over the hours
    for (const char* name : {"?TIMEUP", "?GO", "?STOP"})
        if (QWidget* label = window()->control(QString::fromLatin1(name)))
            label->raise();
    clockReady_ = true;
    DisplayProcedure::init(); // read-only, first redraw, first tick
    if (hanteiRules()) {
        // the viewer may click the hantei and kiken boxes; the rule runs once on the bout as opened, AKA first
        for (const int check : {CheckHantei, CheckKiken})
            for (const int sd : {Ao, Aka}) {
                const QString name = side(kCheckName[check], sd);
                window()->setReadOnly(name, false);
                if (auto* box = qobject_cast<QAbstractButton*>(window()->control(name)))
                    QObject::connect(box, &QAbstractButton::clicked, box, [this, check, sd] { boxClicked(check, sd); });
            }
        for (const int sd : {Aka, Ao})
            hanteiRule(sd, shown_.checks[sd][CheckHantei]);
    }
}

bool ScoreboardDisplay::hanteiRules() const
{
    return member_.layout == Layout::SideBySide && member_.design == Design::Screen;
}

void ScoreboardDisplay::hanteiRule(int sd, bool ticked)
{
    window()->setEnabled(side(kCheckName[CheckHantei], sd == Ao ? Aka : Ao), !ticked);
}

// A click on a hantei or kiken box changes only what the screen holds: the hantei rule sets the other side's box
// enabled or not, and the box shows the bout as stored again (the kiken boxes' rule raises a win flag that nothing
// on these screens shows). The boxes show the record without the window's own bookkeeping, so their clicks are taken
// straight from the boxes.
void ScoreboardDisplay::boxClicked(int check, int sd)
{
    auto* box = qobject_cast<QAbstractButton*>(window()->control(side(kCheckName[check], sd)));
    if (!box)
        return;
    if (check == CheckHantei)
        hanteiRule(sd, box->isChecked());
    box->setChecked(shown_.checks[sd][check]);
}

void ScoreboardDisplay::takeTimer()
{
    for (auto& step : steps_)
        step();
    DisplayProcedure::takeTimer();
    if (isFinished() || !clockReady_)
        return;
    apply(boards::tick(readBoard(record()), state_), !drawn_);
    drawn_ = true;
}

void ScoreboardDisplay::apply(const TickResult& r, bool all)
{
    switch (r.clock) {
    case ClockCommand::Start:
        clock_.ClockStartCountdown();
        break;
    case ClockCommand::Stop:
        clock_.ClockStopCountdown();
        break;
    case ClockCommand::StopAt:
    case ClockCommand::StartAt:
        clock_.ClockStopCountdown();
        // the seconds the operator's clock showed (its value less one hundredth, whole seconds)
        clock_.ClockSetCountdown(int(std::max<std::int64_t>(r.stopAt - 1, 0) / 100));
        if (r.clock == ClockCommand::StartAt)
            clock_.ClockStartCountdown();
        clock_.ClockTakeTimer();
        break;
    case ClockCommand::None:
        break;
    }
    const BoardView& v = r.view;
    BuiltWindow& w = *window();
    auto show = [&](const QString& name, bool now, bool before) {
        if (all || now != before)
            w.setHidden(name, !now);
    };
    show(QStringLiteral("?GO"), v.go, shown_.go);
    show(QStringLiteral("?STOP"), v.stop, shown_.stop);
    show(QStringLiteral("?TIMEUP"), v.timeUp, shown_.timeUp);
    for (int sd : {Ao, Aka}) {
        for (int m = 0; m < kMarks; ++m)
            show(markName(sd, m), v.marks[sd][m], shown_.marks[sd][m]);
        show(side("SENSHU", sd), v.senshu[sd], shown_.senshu[sd]);
        if (member_.senshuLabels)
            show(side("SENSHUTEXT", sd), v.senshu[sd], shown_.senshu[sd]);
        if (all || v.flag[sd] != shown_.flag[sd])
            showFlag(sd, v.flag[sd]);
        const int rows = member_.team && member_.layout == Layout::SideBySide ? 4 : 2;
        for (int c = 0; c < rows; ++c)
            if (all || v.checks[sd][c] != shown_.checks[sd][c])
                if (auto* box = qobject_cast<QAbstractButton*>(w.control(side(kCheckName[c], sd))))
                    box->setChecked(v.checks[sd][c]);
        if (all || v.green[sd] != shown_.green[sd]) {
            const Field points = sd == Ao ? SB::PUNTOAO : SB::PUNTOAKA;
            const QString name = QLatin1Char('?') + fieldName(points);
            const ControlDecl* d = w.declOf(name);
            w.setColor(name, v.green[sd] ? kGreen : (d ? d->font.color : kWhite));
        }
    }
    if (member_.winnerPanel)
        for (const QString& n :
             {QStringLiteral("?WINNER"), QStringLiteral("?SB:FULLNAMEAKA:2"), QStringLiteral("?SB:DOJONAMEAKA:2")})
            show(n, v.winner, shown_.winner);
    shown_ = v;
}

void ScoreboardDisplay::showFlag(int sd, int country)
{
    auto* label = qobject_cast<QLabel*>(window()->control(side("FLAG", sd)));
    if (!label)
        return;
    const QString file = country < 0 ? QString() : findFlagFile(dataFolder_, countryPicture(country));
    QPixmap pic;
    if (!file.isEmpty() && pic.load(file)) {
        label->setPixmap(pic.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label->setVisible(true);
    } else {
        label->clear();
        label->setVisible(false); // no flag for a name outside the table, nor for a missing picture
    }
}

void registerArenadeskScoreboards(Runtime& rt)
{
    registerAll(rt, kMembers);
}

void registerClassicScoreboards(Runtime& rt)
{
    registerAll(rt, kClassicMembers);
}

void registerDisplayScreens(Runtime& rt)
{
    registerAll(rt, kDisplayMembers);
}

} // namespace qv::boards
