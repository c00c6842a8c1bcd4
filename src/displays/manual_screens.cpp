/*
 * Builds three windows that show the placings held in one results record: four places, each with a
 * name, a dojo and one or three numbers, laid out differently for kata, individual and team
 * events. A table of database fields and a table of coordinates share the same place index, and
 * declare() walks both together to produce a window's controls. No data is moved here: the
 * controls name variables, and the base display is told which fields to read. Registration keeps
 * one lasting set of layouts, and every screen it creates refers into that set. The procedure
 * names for opening and for registering come from the same layouts, so they agree.
 */
#include "displays/manual_screens.h"

#include "database/fields/ResultadosManual.h"
#include "framework/display.h"
#include "framework/window_head.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

// The index is the row on the screen and must match places[] and captions[] in every layout. Both
// third places have a row: the STERCEROLUGAR fields fill index 2 and the TERCEROLUGAR fields index
// 3.
const ManualPlace kManualPlaces[4] = {
    {f::RM::PRIMERLUGARNOMBRE, f::RM::PRIMERLUGARDOJO, f::RM::PRIMERLUGARPUNTOSTOTAL, f::RM::PRIMERLUGARPUNTOST,
     f::RM::PRIMERLUGARPUNTOSA},
    {f::RM::SEGUNDOLUGARNOMBRE, f::RM::SEGUNDOLUGARDOJO, f::RM::SEGUNDOLUGARPUNTOSTOTAL, f::RM::SEGUNDOLUGARPUNTOST,
     f::RM::SEGUNDOLUGARPUNTOSA},
    {f::RM::STERCEROLUGARNOMBRE, f::RM::STERCEROLUGARDOJO, f::RM::STERCEROLUGARPUNTOSTOTAL, f::RM::STERCEROLUGARPUNTOST,
     f::RM::STERCEROLUGARPUNTOSA},
    {f::RM::TERCEROLUGARNOMBRE, f::RM::TERCEROLUGARDOJO, f::RM::TERCEROLUGARPUNTOSTOTAL, f::RM::TERCEROLUGARPUNTOST,
     f::RM::TERCEROLUGARPUNTOSA},
};

namespace {

constexpr int kRed = rgb(0xFF, 0, 0);
constexpr int kBlack = 0;
constexpr int kWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr int kGreen = rgb(0, 0xFF, 0);
constexpr int kYellow = rgb(0xFF, 0xFF, 0);
constexpr int kGrey = rgb(0x80, 0x80, 0x80);

struct Caption {
    const char* text;
    int x, y, size;
};

// A number shown in a place's row with its text before it (on the value's line unless `textY` says otherwise).
struct Number {
    // Indexes both a row of kNumberTexts and the numbers[] array in declare(), so the two must
    // keep the same order. Nothing checks the range; only 0 to 2 is valid.
    int which; // 0 total ("Total:" / "Puntos:"), 1 rounds won, 2 wins
    int x, y, w, textX;
    int textY = -1;
};

// Positions for one place. The vector lets a kata or individual row carry the total alone while a
// team row carries three numbers.
struct PlaceLayout {
    At row, name, dojo;
    std::vector<Number> numbers;
};

struct Layout {
    ManualScreen screen;
    const char* procedure;
    const char* caption;
    int width, height;
    At panel, background;
    PlaceLayout places[4];
    Caption captions[4];
    int nameSize;
    const char* namePicture;
    // Left edges of the two logos, which flank the panel; their height on the window and their
    // size are fixed in declare(). For kata the left logo spans 2 to 46, where the panel starts,
    // and the panel ends at 46 + 746 = 792, just before the right logo at 795.
    int logoLeft, logoRight;
};

// The first row serves kata and individual, the second team. The two empty texts are never
// reached, because those layouts list only number 0.
const char* const kNumberTexts[2][3] = {{"Total:", "", ""}, {"Puntos:", "Rondas Ganadas:", "Ganadas:"}};

std::vector<Layout> layouts()
{
    std::vector<Layout> out;
    // The initialiser is positional, so its order must follow the members of Layout. The empty
    // braces leave the places blank until the loop below fills them, which has to happen before
    // push_back copies the layout.
    Layout kata{ManualScreen::Kata,
                "PantallaResultadosManualKata",
                "Resultados Manual Kata",
                842,
                442,
                {46, 2, 746, 438},
                {48, 2, 738, 433},
                {},
                {{"&First place:", 302, 7, 25},
                 {"Second place:", 324, 121, 12},
                 {"&Third place:", 330, 227, 12},
                 {"&Third place:", 330, 330, 12}},
                70,
                "@s45",
                2,
                795};
    // One entry per place. Captions sit in the gaps between rows: the first row covers 37 to 117,
    // the second caption stands at 121 and the second row begins at 138. The total and its text
    // have separate heights because they differ in the last two places, 298 against 296 and 410
    // against 412.
    const int kataRowY[] = {37, 138, 247, 348}, kataNameY[] = {43, 145, 252, 354}, kataDojoY[] = {48, 153, 258, 368},
              kataTotalY[] = {90, 194, 298, 410}, kataTextY[] = {90, 194, 296, 412};
    for (int i = 0; i < 4; ++i)
        kata.places[i] = {{i == 3 ? 54 : 53, kataRowY[i], 726, 80},
                          {58, kataNameY[i], 606, i == 3 ? 67 : 68},
                          {674, kataDojoY[i], 96, 10},
                          {{0, 704, kataTotalY[i], 48, 674, kataTextY[i]}}};
    out.push_back(kata);

    Layout individual{ManualScreen::Individual,
                      "PantallaResultadosManualIndividual",
                      "Resultados Manual Competicion Individual",
                      829,
                      423,
                      {46, 2, 734, 418},
                      {48, 2, 728, 411},
                      {},
                      {{"&First place:", 333, 4, 12},
                       {"Second place:", 325, 104, 12},
                       {"&Third place:", 331, 206, 12},
                       {"&Third place:", 331, 308, 12}},
                      75,
                      "@s40",
                      2,
                      783};
    const At indNames[] = {{58, 24, 608, 74}, {58, 126, 608, 73}, {56, 228, 609, 72}, {58, 331, 608, 73}};
    const int indRowY[] = {18, 120, 222, 324}, indDojoY[] = {24, 126, 230, 331}, indTotalY[] = {36, 139, 242, 344};
    // The number gives no textY, so its -1 default puts the text on the value's own line.
    for (int i = 0; i < 4; ++i)
        individual.places[i] = {{52, indRowY[i], i == 0 ? 717 : 718, 85},
                                indNames[i],
                                {668, indDojoY[i], 96, 10},
                                {{0, 697, indTotalY[i], 48, 673}}};
    out.push_back(individual);

    Layout team{ManualScreen::Team,
                "PantallaResultadosManualEquipo",
                "Resultados Manual Evento de Equipo",
                842,
                471,
                {46, 2, 748, 458},
                {48, 2, 740, 452},
                {},
                {{"&First place:", 304, 9, 25},
                 {"&Second place:", 308, 124, 18},
                 {"&Third place:", 332, 235, 12},
                 {"&Third place:", 332, 346, 12}},
                75,
                "@s40",
                2,
                796};
    // Top to bottom a team row shows rounds won, wins and then the total, hence the order 1, 2, 0.
    team.places[0] = {{52, 39, 730, 84},
                      {58, 45, 610, 74},
                      {676, 106, 96, 10},
                      {{1, 736, 48, 36, 676}, {2, 734, 66, 38, 676}, {0, 733, 84, 39, 676}}};
    team.places[1] = {{52, 148, 730, 84},
                      {58, 152, 618, 79},
                      {676, 214, 96, 10},
                      {{1, 733, 154, 39, 681}, {2, 733, 174, 39, 681}, {0, 733, 194, 39, 681}}};
    team.places[2] = {{52, 254, 730, 89},
                      {58, 258, 618, 76},
                      {676, 324, 96, 10},
                      {{1, 733, 262, 39, 681}, {2, 733, 284, 39, 681}, {0, 733, 304, 39, 681}}};
    team.places[3] = {{52, 360, 730, 82},
                      {57, 362, 615, 74},
                      {676, 428, 96, 10},
                      {{1, 733, 368, 39, 676}, {2, 733, 390, 39, 676}, {0, 733, 410, 39, 676}}};
    out.push_back(team);
    return out;
}

// The variable through which the display shows a field: its name without the prefix.
QString variableOf(Field f)
{
    // Takes everything after the first colon, so "KE:MODALIDAD" would give "MODALIDAD"; a name
    // without a colon would give an empty string.
    return fieldName(f).section(QLatin1Char(':'), 1);
}

// Lists five fields for each of four places, 20 indexes in all, whichever screen asks. Kata and
// individual screens therefore also request the rounds and wins they don't show.
std::vector<int> shownFields()
{
    std::vector<int> out;
    for (const ManualPlace& p : kManualPlaces)
        for (Field f : {p.name, p.dojo, p.total, p.second, p.third})
            out.push_back(f.index);
    return out;
}

// Turns a layout into a window declaration. Controls are appended from the back forward: panel,
// red box, then for each place its black row before the texts that lie on it, and finally the
// logos.
WindowDecl declare(const Layout& l)
{
    WindowDecl w = windowHead(QString::fromLatin1(l.procedure), QString::fromLatin1(l.caption),
                              {0, 0, l.width, l.height}, SystemMenu | Resizable | Maximizable);
    w.background = kGrey;
    w.timer = 1;
    ControlDecl panel = control(ControlKind::Panel, {}, {}, l.panel);
    panel.background = kGrey;
    ControlDecl back = control(ControlKind::Box, {}, {}, l.background);
    back.color = kBlack;
    back.background = kRed;
    w.controls = {panel, back};
    const FontDecl small{QStringLiteral("Arial"), 8, 700, false, true, kWhite};
    const bool team = l.screen == ManualScreen::Team;
    for (int i = 0; i < 4; ++i) {
        const PlaceLayout& pl = l.places[i];
        const ManualPlace& p = kManualPlaces[i];
        ControlDecl row = control(ControlKind::Box, {}, {}, pl.row);
        row.color = kWhite;
        row.background = kBlack;
        w.controls.push_back(row);

        // Makes a control bound to a record field. Its name and its variable both derive from the
        // same field, so a place's data can't end up under another field's name.
        auto shown = [&](Field f, const char* picture, At at, FontDecl font) {
            ControlDecl c = control(ControlKind::String, QLatin1Char('?') + fieldName(f), {}, at);
            c.use = variableOf(f);
            c.picture = QString::fromLatin1(picture);
            c.font = std::move(font);
            c.background = kBlack;
            return c;
        };
        w.controls.push_back(shown(p.name, l.namePicture, pl.name,
                                   {QStringLiteral("Arial Black"), l.nameSize, 700, false, false, kGreen}));
        w.controls.push_back(shown(p.dojo, "@s45", pl.dojo, {{}, 0, 0, false, false, kYellow}));
        const Field numbers[] = {p.total, p.second, p.third};
        for (const Number& n : pl.numbers) {
            // The text's width is what remains before the value, less one unit: the first kata
            // total gets 704 - 674 - 1 = 29. A layout must therefore keep textX at least two units
            // left of x for the text to have any width.
            ControlDecl text =
                control(ControlKind::String, {}, QString::fromLatin1(kNumberTexts[team ? 1 : 0][n.which]),
                        {n.textX, n.textY < 0 ? n.y : n.textY, n.x - n.textX - 1, 10}); // clear of its value
            text.font = small;
            text.background = kBlack;
            w.controls.push_back(text);
            w.controls.push_back(
                shown(numbers[n.which], "@n-10", {n.x, n.y, n.w, 10}, {{}, 0, 0, false, false, kYellow}));
        }
        const Caption& c = l.captions[i];
        // A caption carries no size of its own, so width and height are passed as 0.
        ControlDecl caption = control(ControlKind::String, {}, QString::fromLatin1(c.text), {c.x, c.y, 0, 0});
        caption.font = {QStringLiteral("Arial"), c.size, 700, false, false, kWhite};
        w.controls.push_back(caption);
    }
    for (const int x : {l.logoLeft, l.logoRight}) {
        ControlDecl logo = control(ControlKind::Image, {}, {}, {x, 150, 44, 36});
        logo.icon = QStringLiteral("qvn.png");
        w.controls.push_back(logo);
    }
    return w;
}

// One screen: the framework's display of one record (read on every tick into its own buffer, closed by the close
// flag, never written) with the layout of its kind; it has no buttons, the close box closes it.
class ManualResultScreen : public DisplayProcedure {
public:
    // The base is constructed before layout_ is bound, so name() and declaration() can be used
    // only once this constructor has finished. The close flag goes to the base separately and
    // isn't among the shown fields.
    ManualResultScreen(Runtime& rt, ThreadContext& ctx, const Layout& l)
        : DisplayProcedure(rt, ctx, {t::ResultadosManual, k::RM::KEYIDRESULTADOSM, shownFields(), f::RM::CERRAR.index}),
          layout_(l)
    {
    }
    QString name() const override { return QString::fromLatin1(layout_.procedure); }

protected:
    WindowDecl declaration() const override { return declare(layout_); }

private:
    // A reference, not a copy: the layout must outlive the screen, which holds for the static set
    // used at registration.
    const Layout& layout_;
};

} // namespace

// Searches a freshly built set of layouts, and the returned string owns its text, so nothing
// refers to that set afterwards. A value that matches no layout gives an empty string.
QString manualScreenName(ManualScreen s)
{
    for (const Layout& l : layouts())
        if (l.screen == s)
            return QString::fromLatin1(l.procedure);
    return {};
}

void registerManualResultScreens(Runtime& rt)
{
    // Static because the factories below capture references to its elements and run after this
    // function has returned; a local vector would leave them dangling. It is const, so its
    // elements never move.
    static const std::vector<Layout> all = layouts();
    for (const Layout& l : all)
        fw::registerProcedure(rt, QString::fromLatin1(l.procedure), [&l](Runtime& r, ThreadContext& c) {
            return std::make_unique<ManualResultScreen>(r, c, l);
        });
}

} // namespace qv::displays
