// The single-result windows (forty members of one engine) and the points boards of a kata event.
#include "displays/kata_results.h"

#include "database/fields/KataEvent.h"
#include "framework/display.h"
#include "framework/palette.h"
#include "framework/window_head.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

QString slotField(const char* stem, int n)
{
    const QString s = QStringLiteral("KE:") + QLatin1String(stem);
    return n <= 8 ? s + QString::number(n) : s + QStringLiteral("%1_%2").arg(n - 8).arg(n);
}

Field kataField(const QString& name)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    const int i = def.fieldIndex(name.toStdString());
    if (i < 0)
        throw std::logic_error("KataEvent has no field " + name.toStdString());
    return {t::KataEvent.index, i};
}

namespace {

constexpr int kGrey = rgb(0x80, 0x80, 0x80);
constexpr int kBoardGreen = rgb(0, 0xC0, 0);

// The heading and number of a single-result window, as they differ by member.
struct Shape {
    int width, height;
    const char* heading;
    int size;
    bool italic;
    At headingAt, valueAt;
};

std::vector<ResultMember> buildMembers()
{
    std::vector<ResultMember> out;
    auto add = [&out](QString procedure, const Shape& s, QString first, QString last, QString value, int valueChars,
                      int modalityChars) {
        ResultMember m;
        m.procedure = std::move(procedure);
        m.heading = QString::fromLatin1(s.heading);
        m.first = std::move(first);
        m.last = std::move(last);
        m.value = std::move(value);
        m.valueChars = valueChars;
        m.modalityChars = modalityChars;
        m.width = s.width;
        m.height = s.height;
        m.headingAt = s.headingAt;
        m.headingSize = s.size;
        m.headingItalic = s.italic;
        m.valueAt = s.valueAt;
        out.push_back(std::move(m));
    };

    // the sixteen competitor slots: the slot's names and final result
    const Shape slotShapes[16] = {
        {834, 363, "Competitor Results 1:", 40, false, {110, 50, 0, 49}, {15, 102, 811, 253}},
        {836, 363, "Competitor Results 2:", 30, true, {121, 51, 0, 0}, {15, 91, 816, 265}},
        {842, 364, "Competitor Results 3:", 30, true, {209, 54, 0, 0}, {11, 99, 816, 258}},
        {842, 361, "Competitor Results 4:", 25, true, {210, 47, 301, 0}, {11, 82, 823, 272}},
        {842, 361, "Competitor Results 5", 30, true, {193, 57, 360, 0}, {11, 96, 823, 258}},
        {842, 367, "Resultado Competidor 6:", 35, true, {186, 48, 424, 0}, {11, 94, 825, 266}},
        {842, 365, "Competitor Results 7:", 30, true, {231, 52, 353, 0}, {11, 91, 825, 268}},
        {842, 367, "Competitor Results 8:", 30, true, {193, 51, 350, 0}, {11, 91, 823, 270}},
        {842, 367, "Competitor Results 9:", 30, true, {193, 51, 350, 0}, {11, 91, 823, 270}},
        {842, 367, "Resultado Competidor 10:", 35, true, {186, 48, 483, 0}, {11, 94, 825, 266}},
        {842, 361, "Competitor Results 11", 30, true, {193, 57, 360, 0}, {11, 96, 823, 258}},
        {834, 363, "Competitor Results 12:", 40, false, {110, 50, 0, 49}, {15, 102, 811, 253}},
        {842, 364, "Competitor Results 13:", 30, true, {209, 54, 374, 0}, {11, 99, 816, 258}},
        {836, 363, "Competitor Results 14:", 30, true, {121, 51, 359, 0}, {15, 91, 815, 265}},
        {842, 361, "Competitor Results 15:", 25, true, {210, 47, 301, 0}, {11, 82, 823, 272}},
        {842, 365, "Competitor Results 16:", 30, true, {231, 52, 353, 0}, {11, 91, 825, 268}},
    };
    for (int n = 1; n <= 16; ++n) {
        const bool whole = n == 1 || n == 12; // the model's band: the whole modality
        add(QStringLiteral("Competidor%1").arg(n), slotShapes[n - 1], slotField("NOMBRECOMPETIDOR", n),
            slotField("APPELIDOCOMPETIDOR", n), slotField("RESULTADOC", n), n == 9 ? 6 : 10, whole ? 45 : 20);
    }

    // the eight traditional slots: the total with its tie-break additions; odd slots on the model's layout, even
    // ones on the second member's
    for (int n = 1; n <= 8; ++n) {
        const bool odd = n % 2 == 1;
        const QByteArray heading = QStringLiteral("Competitor Results %1:").arg(n).toLatin1();
        Shape s = odd ? Shape{834, 363, nullptr, 40, false, {110, 50, 0, 49}, {15, 102, 811, 253}}
                      : Shape{836, 363, nullptr, 30, true, {121, 51, 0, 0}, {15, 91, 815, 265}};
        s.heading = heading.constData();
        if (n == 4) {
            s.headingAt.w = 364;
            s.valueAt.w = 817;
        } else if (n == 5) {
            s.valueAt.w = 808;
        } else if (n == 7) {
            s.valueAt.w = 812;
        } else if (n == 8) {
            s.headingAt = {177, 52, 353, 0};
        }
        add(QStringLiteral("CompetidorT%1").arg(n), s, QStringLiteral("KE:NOMBRECOMPETIDOR%1").arg(n),
            QStringLiteral("KE:APPELIDOCOMPETIDOR%1").arg(n), QStringLiteral("KE:RESULTADOAC%1").arg(n), 10,
            odd ? 45 : 20);
    }

    // the place windows: four places of a result group, each on the layout of its place number
    const Shape places[4] = {
        {834, 363, nullptr, 40, false, {110, 50, 0, 49}, {15, 102, 813, 253}},
        {836, 363, nullptr, 30, true, {121, 51, 0, 0}, {15, 91, 816, 265}},
        {842, 364, nullptr, 30, true, {209, 54, 337, 0}, {11, 99, 813, 258}},
        {842, 361, nullptr, 25, true, {210, 47, 301, 0}, {11, 82, 825, 272}},
    };
    const char* const ordinals[4] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    struct Group {
        const char* procedure; // followed by the place number
        const char* suffix;    // of the group's field names
        // a member's own differences from its place's layout: heading and number boxes (0: the layout's)
        At heading[4];
        int valueWidth[4];
    };
    const Group groups[] = {
        {"CompetidorWinner", "WIN", {}, {}},
        {"CompetidorDraw", "DRAW", {{}, {233, 52, 340, 0}, {209, 54, 0, 0}, {}}, {810, 0, 815, 0}},
        {"CompetidorSemiFinals16Competidor", "FINAL", {{153, 49, 0, 49}, {}, {}, {}}, {0, 0, 816, 0}},
        {"CompetidorQuarterFinals16Competitor", "", {{}, {211, 52, 337, 0}, {209, 54, 335, 0}, {}}, {811, 0, 0, 824}},
    };
    for (const Group& g : groups)
        for (int p = 0; p < 4; ++p) {
            const QByteArray heading = QStringLiteral("Competitor Results %1:").arg(p + 1).toLatin1();
            Shape s = places[p];
            s.heading = heading.constData();
            if (g.heading[p].x)
                s.headingAt = g.heading[p];
            if (g.valueWidth[p])
                s.valueAt.w = g.valueWidth[p];
            const QString stem = QStringLiteral("KE:%1LUGAR").arg(QLatin1String(ordinals[p]));
            add(QLatin1String(g.procedure) + QString::number(p + 1), s, stem + "NOMBRE" + QLatin1String(g.suffix), {},
                stem + "PUNTOS" + QLatin1String(g.suffix), 6, p == 0 ? 45 : 20);
        }
    return out;
}

// The variable a display shows a field through: its name without the prefix.
QString shownAs(const QString& field)
{
    return field.section(QLatin1Char(':'), 1);
}

// A value of the record in a box: static text on a background, in a font, with a picture.
ControlDecl shown(const QString& field, const QString& picture, At at, FontDecl font, int background,
                  unsigned flags = 0)
{
    ControlDecl c = control(ControlKind::String, QLatin1Char('?') + field, {}, at);
    c.use = shownAs(field);
    c.picture = picture;
    c.font = std::move(font);
    c.background = background;
    c.flags |= flags;
    return c;
}

// A text sized to itself (no width given) is named "?Fit…" and takes its size from its own font once built.
const QString kFit = QStringLiteral("?FIT");

ControlDecl text(const QString& t, At at, FontDecl font, int background)
{
    static int fitted = 0;
    ControlDecl c = control(ControlKind::String, at.w ? QString() : kFit + QString::number(++fitted), t, at);
    c.font = std::move(font);
    c.background = background;
    return c;
}

ControlDecl box(At at, int border, int fill)
{
    ControlDecl c = control(ControlKind::Box, {}, {}, at);
    c.color = border;
    c.background = fill;
    return c;
}

const std::vector<Field> kBandFields = {f::KE::NUMERODECOMPETICION, f::KE::FECHADEEVENTO, f::KE::CODIGOEVENTO,
                                        f::KE::MODALIDAD, f::KE::NOMBREDEEVENTO};

// A single-result window: the black band with the event and the name, the green board with the number.
WindowDecl declareSingle(const ResultMember& m)
{
    WindowDecl w =
        windowHead(m.procedure, QStringLiteral("View Record"), {0, 0, m.width, m.height}, SystemMenu | Resizable);
    w.background = kGrey;
    w.timer = 1;
    const FontDecl label{{}, 15, 0, false, true, kYellow};
    const FontDecl value{{}, 15, 0, false, false, kYellow};
    w.controls = {
        box({5, 2, m.width - 2 < 835 ? 835 : m.width - 2, 39}, kBlack, kBlack),
        box({5, 43, m.width - 6, m.height - 45}, kBoardGreen, kBoardGreen),
        text(QStringLiteral("&TID:"), {15, 6, 0, 0}, label, kBlack),
        shown(fieldName(f::KE::NUMERODECOMPETICION), QStringLiteral("@n6"), {42, 6, 29, 17}, value, kBlack),
        text(QStringLiteral("Date:"), {83, 6, 0, 0}, label, kBlack),
        shown(fieldName(f::KE::FECHADEEVENTO), QStringLiteral("@d17"), {120, 6, 76, 17}, value, kBlack, RightAligned),
        text(QStringLiteral("Event code:"), {289, 6, 0, 0}, label, kBlack),
        shown(fieldName(f::KE::CODIGOEVENTO), QStringLiteral("@s20"), {364, 6, 137, 17}, value, kBlack),
        text(QStringLiteral("Modality:"), {577, 6, 0, 0}, label, kBlack),
        shown(fieldName(f::KE::MODALIDAD), QStringLiteral("@s%1").arg(m.modalityChars), {635, 6, 197, 17}, value,
              kBlack),
        text(QStringLiteral("Tournament name:"), {14, 22, 0, 0}, label, kBlack),
        shown(fieldName(f::KE::NOMBREDEEVENTO), QStringLiteral("@s50"), {129, 23, 373, 17}, value, kBlack),
        text(QStringLiteral("Name:"), {578, 23, 0, 0}, label, kBlack)};
    if (m.last.isEmpty()) {
        w.controls.push_back(shown(m.first, QStringLiteral("@s40"), {621, 23, 207, 17}, value, kBlack));
    } else {
        w.controls.push_back(shown(m.first, QStringLiteral("@s20"), {621, 23, 108, 17}, value, kBlack));
        w.controls.push_back(shown(m.last, QStringLiteral("@s20"), {732, 23, 100, 17}, value, kBlack));
    }
    w.controls.push_back(text(
        m.heading, At{m.headingAt.x, m.headingAt.y, 0, m.headingAt.h}, // sized to its text in its own font
        {QStringLiteral("Arial Black"), m.headingSize, 700, m.headingItalic, !m.headingItalic, kWhite}, kBoardGreen));
    w.controls.push_back(shown(m.value, QStringLiteral("@n-%1.2").arg(m.valueChars), m.valueAt,
                               {QStringLiteral("Arial Black"), 200, 700, false, false, kWhite}, kBoardGreen));
    for (ControlDecl& c : w.controls)
        c.anchor = AnchorStay;
    return w;
}

std::vector<int> singleFields(const ResultMember& m)
{
    std::vector<int> out;
    for (Field f : kBandFields)
        out.push_back(f.index);
    for (const QString& name : {m.first, m.last, m.value})
        if (!name.isEmpty())
            out.push_back(kataField(name).index);
    return out;
}

// A board of a kata event: the display of its record (its own reading on every tick, closed by KE:CERRAR, never
// written) with the title of the request it was opened with.
class KataBoard : public DisplayProcedure {
public:
    KataBoard(Runtime& rt, ThreadContext& ctx, QString name, std::vector<int> fields,
              std::function<WindowDecl(const KataBoard&)> declare)
        : DisplayProcedure(rt, ctx,
                           {t::KataEvent, k::KE::KEYNUMERODECOMPETENCIA, std::move(fields), f::KE::CERRAR.index}),
          name_(std::move(name)), declare_(std::move(declare))
    {
    }
    QString name() const override { return name_; }

protected:
    WindowDecl declaration() const override { return declare_(*this); }
    void init() override
    {
        DisplayProcedure::init();
        for (const QString& n : window()->controlNames())
            if (n.startsWith(kFit, Qt::CaseInsensitive))
                if (QWidget* w = window()->control(n)) {
                    const int height = w->height();
                    w->adjustSize();
                    if (height > w->height()) // a height given stays
                        w->resize(w->width(), height);
                }
        // the title tells how the board was opened; it shows, whatever the request, and writes nothing
        if (QWidget* w = frameWidget())
            w->setWindowTitle(
                request() == Request::Change
                    ? QStringLiteral("Record Will Be Changed  (%1)").arg(record().lng(f::KE::NUMERODECOMPETICION))
                    : QStringLiteral("View Record"));
    }

private:
    QString name_;
    std::function<WindowDecl(const KataBoard&)> declare_;
};

// ------------------------------------------------------------------------------------------------ points boards

enum class Points { Winners16, Grid8, Places8 };

struct PlaceFields {
    Field name, points;
};

const PlaceFields kWinPlaces[4] = {{f::KE::PRIMERLUGARNOMBREWIN, f::KE::PRIMERLUGARPUNTOSWIN},
                                   {f::KE::SEGUNDOLUGARNOMBREWIN, f::KE::SEGUNDOLUGARPUNTOSWIN},
                                   {f::KE::TERCERLUGARNOMBREWIN, f::KE::TERCERLUGARPUNTOSWIN},
                                   {f::KE::CUARTOLUGARNOMBREWIN, f::KE::CUARTOLUGARPUNTOSWIN}};
// The event's ranking as the eight-competitor board shows it: second place's points from the field the kata forms
// write for it, KE:SEGUNDOLUGARPUNTOS1.
const PlaceFields kEventPlaces[4] = {{f::KE::PRIMERLUGARNOMBRE, f::KE::PRIMERLUGARPUNTOS},
                                     {f::KE::SEGUNDOLUGARNOMBRE, f::KE::SEGUNDOLUGARPUNTOS1},
                                     {f::KE::TERCERLUGARNOMBRE, f::KE::TERCERLUGARPUNTOS},
                                     {f::KE::CUARTOLUGARNOMBRE, f::KE::CUARTOLUGARPUNTOS}};

QString slotResult(Points p, int n)
{
    return p == Points::Places8 ? QStringLiteral("KE:RESULTADOAC%1").arg(n) : slotField("RESULTADOC", n);
}

std::vector<int> pointsFields(Points p)
{
    std::vector<int> out{f::KE::NUMERODECOMPETICION.index};
    const int count = p == Points::Winners16 ? 16 : 8;
    for (int n = 1; n <= count; ++n)
        for (const QString& name :
             {slotField("NOMBRECOMPETIDOR", n), slotField("APPELIDOCOMPETIDOR", n), slotResult(p, n)})
            out.push_back(kataField(name).index);
    if (p != Points::Grid8)
        for (const PlaceFields& pl : p == Points::Winners16 ? kWinPlaces : kEventPlaces) {
            out.push_back(pl.name.index);
            out.push_back(pl.points.index);
        }
    return out;
}

WindowDecl declarePoints(Points p)
{
    static const char* const names[] = {"PantallaKataEvent", "PantallaKataEvent1", "PantallaKataEvent2"};
    const int sizes[3][2] = {{926, 404}, {657, 423}, {753, 404}};
    const int which = static_cast<int>(p);
    unsigned flags = SystemMenu | Resizable | Maximizable;
    flags |= p == Points::Places8 ? Center : Maximized;
    WindowDecl w = windowHead(QString::fromLatin1(names[which]), QStringLiteral("KATAS POR PUNTOS"),
                              {0, 0, sizes[which][0], sizes[which][1]}, flags);
    w.background = p == Points::Grid8 ? kBlack : (p == Points::Places8 ? kWhite : kBlue);
    w.font = {p == Points::Grid8 ? QStringLiteral("Arial") : QStringLiteral("Microsoft Sans Serif"), 8, 700};
    w.timer = 1;
    const FontDecl title{QStringLiteral("Arial Black"),     55, 700, false, p == Points::Grid8,
                         p == Points::Grid8 ? kRed : kWhite};
    if (p == Points::Grid8) {
        ControlDecl t = text(QStringLiteral("RESULTS"), {167, 2, 322, 62}, title, kBlack);
        t.flags |= Centered;
        w.controls.push_back(t);
        const int labelX[8] = {6, 170, 337, 501, 6, 170, 337, 501};
        const int nameX[8] = {63, 224, 387, 551, 63, 224, 387, 551};
        const int resultX[8] = {45, 214, 377, 545, 52, 214, 380, 545};
        const FontDecl green15{{}, 15, 700, false, false, kGreen};
        for (int n = 1; n <= 8; ++n) {
            const int i = n - 1, top = n <= 4 ? 67 : 252, nameY = n <= 4 ? 101 : 286, rY = n <= 4 ? 198 : 382;
            w.controls.push_back(text(QStringLiteral("Competidor %1:").arg(n), {labelX[i], top, 0, 0},
                                      {QStringLiteral("Arial"), 30, 700, true, true, kGreen}, kBlack));
            w.controls.push_back(text(QStringLiteral("&Name:"), {labelX[i] + 5, nameY, 0, 0}, green15, kBlack));
            w.controls.push_back(shown(slotField("NOMBRECOMPETIDOR", n), QStringLiteral("@s20"),
                                       {nameX[i], nameY, 103, 20}, green15, kBlack));
            w.controls.push_back(shown(slotField("APPELIDOCOMPETIDOR", n), QStringLiteral("@s20"),
                                       {nameX[i], nameY + (n <= 4 ? 22 : 24), 103, 20}, green15, kBlack));
            const FontDecl red25{{}, 25, 700, false, true, kRed};
            w.controls.push_back(text(QStringLiteral("R:"), {labelX[i] + 5, rY, 30, 31}, red25, kBlack));
            w.controls.push_back(
                shown(slotResult(p, n), QStringLiteral("@n-6.2"), {resultX[i], rY, 69, 31}, red25, kBlack, Centered));
        }
        for (int row : {241, 418})
            for (int x : {13, 178, 343, 508})
                w.controls.push_back(box({x, row, 134, 1}, kGreen, kGreen));
    } else {
        const PlaceFields* places = p == Points::Winners16 ? kWinPlaces : kEventPlaces;
        w.controls.push_back(box({1, 46, 570, 356}, kBlue, kBlue));
        w.controls.push_back(box({1, 1, 570, 68}, kBlack, kRed));
        ControlDecl t = text(QStringLiteral("RESULTS"),
                             p == Points::Winners16 ? At{139, 5, 359, 64} : At{106, 2, 359, 64}, title, kRed);
        t.flags |= Centered;
        w.controls.push_back(t);
        const char* labels[4] = {"&ORO", "&PLATA", p == Points::Winners16 ? "&BRONCE S+" : "&BRONCE", "&BRONCE"};
        const int labelY[4] = {78, 160, 242, 326};
        const At nameAt[4] = {{8, 78, 431, 70}, {8, 160, 433, 70}, {8, 244, 433, 70}, {8, 326, 433, 70}};
        const At pointsAt[4] = {{442, 113, 128, 35}, {444, 195, 128, 35}, {443, 278, 128, 35}, {443, 362, 128, 35}};
        for (int i = 0; i < 4; ++i) {
            w.controls.push_back(text(QString::fromLatin1(labels[i]), {444, labelY[i], 0, 0},
                                      {{}, 24, 700, false, false, kWhite}, kBlue));
            w.controls.push_back(shown(fieldName(places[i].name), QStringLiteral("@s40"), nameAt[i],
                                       {{}, 70, 700, false, false, kWhite}, kRed));
            w.controls.push_back(shown(fieldName(places[i].points), QStringLiteral("@n-6.2"), pointsAt[i],
                                       {{}, 36, 700, false, false, kWhite}, kRed));
        }
        // the competitor list: slots 1 to 8 in a black box, 9 to 16 in a second one
        const int labelY8[8] = {8, 45, 83, 132, 188, 244, 300, 362};
        const int nameY8[8] = {20, 59, 96, 144, 200, 256, 312, 375};
        const int resultY8[8] = {32, 71, 110, 158, 214, 270, 326, 389};
        const FontDecl green{{}, 8, 700, false, false, kGreen};
        const int boxes = p == Points::Winners16 ? 2 : 1;
        for (int b = 0; b < boxes; ++b) {
            const int x0 = b == 0 ? 574 : 749;
            w.controls.push_back(box({x0, 1 + b, 173, 401}, kBlack, kBlack));
            for (int y : {43, 82, 126, 176, 232, 290, 348})
                w.controls.push_back(box({x0 + 1, y + b, 171, 1}, kGreen, kGreen));
            for (int i = 0; i < 8; ++i) {
                const int n = b * 8 + i + 1;
                w.controls.push_back(text(QStringLiteral("Registracion Competidor %1:").arg(n),
                                          {x0 + 35, labelY8[i] + b, 0, 0}, green, kBlack));
                w.controls.push_back(text(QStringLiteral("&Nombre:"), {x0 + 6, nameY8[i] + b, 0, 0}, green, kBlack));
                w.controls.push_back(shown(slotField("NOMBRECOMPETIDOR", n), QStringLiteral("@s20"),
                                           {x0 + 36, nameY8[i] + b, 60, 10}, green, kBlack));
                w.controls.push_back(shown(slotField("APPELIDOCOMPETIDOR", n), QStringLiteral("@s20"),
                                           {x0 + 100, nameY8[i] + b, 60, 10}, green, kBlack));
                w.controls.push_back(text(QStringLiteral("R:"), {x0 + 115, resultY8[i] + b + 1, 0, 0}, green, kBlack));
                w.controls.push_back(shown(slotResult(p, n), QStringLiteral("@n-6.2"),
                                           {x0 + 126, resultY8[i] + b, 36, 10}, {{}, 8, 700, false, true, kGreen},
                                           kBlack, RightAligned));
            }
        }
    }
    for (ControlDecl& c : w.controls)
        c.anchor = AnchorStay;
    return w;
}

} // namespace

const std::vector<ResultMember>& resultMembers()
{
    static const std::vector<ResultMember> all = buildMembers();
    return all;
}

void registerKataResultWindows(Runtime& rt)
{
    for (const ResultMember& m : resultMembers()) {
        const std::vector<int> fields = singleFields(m); // checked here: every name the table gives is a field
        fw::registerProcedure(rt, m.procedure, [&m, fields](Runtime& r, ThreadContext& c) {
            return std::make_unique<KataBoard>(r, c, m.procedure, fields,
                                               [&m](const KataBoard&) { return declareSingle(m); });
        });
    }
    for (Points p : {Points::Winners16, Points::Grid8, Points::Places8}) {
        const WindowDecl decl = declarePoints(p);
        const std::vector<int> fields = pointsFields(p);
        fw::registerProcedure(rt, decl.procedure, [decl, fields](Runtime& r, ThreadContext& c) {
            return std::make_unique<KataBoard>(r, c, decl.procedure, fields, [decl](const KataBoard&) { return decl; });
        });
    }
}

} // namespace qv::displays
