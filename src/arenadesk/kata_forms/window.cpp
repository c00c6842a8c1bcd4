#include "arenadesk/kata_forms/window.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/slot_names.h"
#include "arenadesk/kata_forms/variant.h"
#include "arenadesk/window_head.h"
#include "database/fields/KataEvent.h"

namespace qv::arenadesk::kata16 {

using namespace qv::fw;

namespace {

const QString kLogo = QStringLiteral("qvn.png");
const QString kScorePicture = QStringLiteral("@n5.2B"); // two decimals, blank when zero
const QString kScoreRange = QStringLiteral("0:10");     // a judge's score
const QString kResultPicture = QStringLiteral("@n-7.2");
const int kNarrowSlot = 112; // the width of a slot that leaves its tab's right side to the charts

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

ControlDecl promptAt(const QString& text, int x, int y, int w)
{
    return prompt(text, {x, y + 1, w, 10});
}

ControlDecl entryAt(const QString& field, const QString& picture, int x, int y, int w)
{
    return entry(field, picture, {x, y, w, 11});
}

// A judge's score: a number from 0 to 10.
ControlDecl scoreAt(const QString& field, int x, int y, int w)
{
    ControlDecl e = entryAt(field, kScorePicture, x, y, w);
    e.range = kScoreRange;
    return e;
}

ControlDecl checkAt(const QString& name, const QString& text, const QString& use, At at)
{
    return checkBox(use, text, at, name);
}

ControlDecl groupAt(const QString& name, const QString& text, At at)
{
    ControlDecl g = control(ControlKind::Group, name, text, at);
    g.flags |= Boxed;
    return g;
}

// The look-up button beside a looked-up entry: "...", or the karate picture without a caption.
ControlDecl lookupButtonAt(const QString& field, int x, int y, bool karate = false)
{
    ControlDecl b = button(ctl::lookupButton(field), karate ? QString() : QStringLiteral("..."), {x, y, 11, 11});
    if (karate)
        b.icon = QStringLiteral("Karate-1.png");
    return b;
}

// The bout windows' "..." buttons: 12 by 12.
void squareLookups(ControlDecl& c)
{
    if (c.kind == ControlKind::Button && c.text == QLatin1String("..."))
        c.at.w = c.at.h = 12;
    for (ControlDecl& child : c.children)
        squareLookups(child);
}

// The controls the window declares hidden and nothing shows.
void hideNamed(ControlDecl& c, const std::vector<const char*>& names)
{
    for (const char* name : names)
        if (c.name == s(name))
            c.flags |= Hidden;
    for (ControlDecl& child : c.children)
        hideNamed(child, names);
}

// "WIN" in a heavy face, hidden until a bout's result names its side.
ControlDecl winLabel(const QString& name, At at)
{
    ControlDecl c = control(ControlKind::String, name, QStringLiteral("WIN"), at);
    c.font.face = QStringLiteral("Arial Black");
    c.font.size = 11;
    c.flags |= Hidden;
    return c;
}

ControlDecl image(int x, int y, int w, int h)
{
    ControlDecl c = control(ControlKind::Image, {}, {}, {x, y, w, h});
    c.icon = kLogo;
    return c;
}

// The tips the window gives the entries of some fields, and some buttons by their names ("?BUTTON2").
void retip(ControlDecl& c, const std::vector<std::pair<const char*, const char*>>& tips)
{
    for (const auto& [field, tip] : tips)
        if ((c.kind == ControlKind::Entry && c.use == s(field)) ||
            (c.kind == ControlKind::Button && c.name == s(field)))
            c.tip = s(tip);
    for (ControlDecl& child : c.children)
        retip(child, tips);
}

// The widths the window gives the entries of some fields; a '*' in a field name stands for any characters
// ("KE:KATAC*" for every slot's kata).
void repicture(ControlDecl& c, const std::vector<std::pair<const char*, const char*>>& pictures)
{
    for (const auto& [field, picture] : pictures)
        if (c.kind == ControlKind::Entry &&
            (c.use == s(field) ||
             (std::strchr(field, '*') &&
              QRegularExpression(QRegularExpression::wildcardToRegularExpression(s(field))).match(c.use).hasMatch())))
            c.picture = s(picture);
    for (ControlDecl& child : c.children)
        repicture(child, pictures);
}

// The names the window gives the prompts of some fields' entries: the prompt declared just before the entry.
void renamePrompts(ControlDecl& c, const std::vector<std::pair<const char*, const char*>>& names)
{
    for (size_t i = 1; i < c.children.size(); ++i) {
        const ControlDecl& e = c.children[i];
        ControlDecl& p = c.children[i - 1];
        for (const auto& [field, name] : names)
            if (e.kind == ControlKind::Entry && e.use == s(field) && p.kind == ControlKind::Prompt)
                p.name = s(name);
    }
    for (ControlDecl& child : c.children)
        renamePrompts(child, names);
}

// The window's own texts where they differ from the shared layout's: those of slot `slot`, or (0) of the window.
void retext(ControlDecl& c, const std::vector<TextChange>& changes, int slot)
{
    for (const TextChange& change : changes)
        if (change.slot == slot && c.text == s(change.from)) {
            c.text = s(change.to);
            break;
        }
    for (ControlDecl& child : c.children)
        retext(child, changes, slot);
}

// ------------------------------------------------------------------------------------------------ tab 1

// The event's fields from `top`, a row every `pitch` units; `closeText`: the close box's text, none without the box.
void eventFields(std::vector<ControlDecl>& page, const char* closeText, int top = 24, int pitch = 14)
{
    struct Row {
        const char* prompt;
        db::Field field;
        const char* picture;
        int width;
        const char* tip;
        bool lookup;
    };
    // left column: the number and the looked-up fields
    const Row left[] = {
        {"&TID:", db::f::KE::NUMERODECOMPETICION, "@n6", 40, "", false},
        {"Event code:", db::f::KE::CODIGOEVENTO, "@s20", 90, "", true},
        {"Category:", db::f::KE::CATEGORIACODE, "@s30", 90, "Categorias", true},
        {"&Division:", db::f::KE::DIVICION, "@s20", 90, "Divisiones", true},
        {"Modality:", db::f::KE::MODALIDAD, "@s20", 90, "", true},
        {"Tatami Mats No:", db::f::KE::TATAMIMATSNO, "@s30", 90, "", true},
    };
    int y = top;
    for (const Row& r : left) {
        page.push_back(promptAt(s(r.prompt), 10, y, 62));
        ControlDecl e = tipped(entryAt(fieldName(r.field), s(r.picture), 74, y, r.width), s(r.tip));
        if (!r.lookup)
            e.flags |= ReadOnly | Skip; // the event number is shown, not edited
        page.push_back(e);
        if (r.lookup)
            page.push_back(lookupButtonAt(fieldName(r.field), 166, y));
        y += pitch;
    }
    page.push_back(promptAt(QStringLiteral("Queue:"), 10, y, 62));
    ControlDecl queue = control(ControlKind::DropList, ctl::queue, {}, {74, y, 90, 11});
    queue.use = fieldName(db::f::KE::QUEUE);
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    page.push_back(queue);
    y += pitch;
    if (closeText)
        page.push_back(checkAt(ctl::closeFlag, s(closeText), fieldName(db::f::KE::CERRAR), {10, y, 100, 10}));

    // middle column: what the tournament gives the event
    const Row middle[] = {
        {"&Tournament name:", db::f::KE::NOMBREDEEVENTO, "@s50", 150, "", false},
        {"&Event date:", db::f::KE::FECHADEEVENTO, "@d17", 60, "", false},
        {"&City:", db::f::KE::REGION, "@s60", 150, "", false},
        {"&Address:", db::f::KE::MUNICIPIO, "@s20", 150, "", false},
        {"Organization name:", db::f::KE::NOMBREDEORGANIZADOR, "@s50", 150, "", false},
    };
    y = top;
    for (const Row& r : middle) {
        page.push_back(promptAt(s(r.prompt), 186, y, 66));
        page.push_back(entryAt(fieldName(r.field), s(r.picture), 254, y, r.width));
        y += pitch;
    }
}

// The field a box shows: its name without the '?' and without a ":n" that repeats it ("?KE:CARDMANUAL5:2").
QString boxField(const QString& box)
{
    QString field = box.mid(1);
    const qsizetype colon = field.lastIndexOf(QLatin1Char(':'));
    if (colon > 2)
        field.truncate(colon);
    return field;
}

void judgeCards(std::vector<ControlDecl>& page, const FormVariant& v, int x)
{
    const int height = 30 + v.judges * 14;
    ControlDecl frame = groupAt({}, QStringLiteral("Judges Score Cards"), {x, 20, 164, height});
    for (int j = 1; j <= v.judges; ++j) {
        const int y = 32 + (j - 1) * 14;
        frame.children.push_back(
            button(ctl::cardButton(j), QStringLiteral("Judge Card %1").arg(j), {x + 6, y, 60, 12}));
        frame.children.push_back(
            entryAt(QStringLiteral("KE:KATAJUEZCARD%1").arg(j), QStringLiteral("@n10B"), x + 70, y + 1, 50));
    }
    if (!v.cardManual.isEmpty())
        frame.children.push_back(
            checkAt(v.cardManual, v.cardManualText, boxField(v.cardManual), {x + 6, 20 + height - 14, 80, 10}));
    page.push_back(frame);
}

// The registration rows from `top`, one every `pitch` units; `karate`: the competitor's look-up button shows the
// karate picture (the elite forms), else "...".
void registrations(std::vector<ControlDecl>& page, const FormVariant& v, int competitors, int top = 138,
                   bool karate = false, int pitch = 16)
{
    for (int n = 1; n <= competitors; ++n) {
        const int y = top + (n - 1) * pitch;
        const SlotName slot = firstRoundSlot(n);
        const QString name = QStringLiteral("KE:REGISTRACIONCOMPETIDOR%1").arg(n);
        const QString kata = slot.withC("KATA");
        ControlDecl row = control(ControlKind::Panel, {}, {}, {8, y, 440, 15});
        row.children = {
            promptAt(s(v.registerPrompt).arg(n), 12, y + 2, 76),
            entryAt(name, QStringLiteral("@s20"), 90, y + 2, 68),
            lookupButtonAt(name, 159, y + 2, karate),
            entryAt(QStringLiteral("KE:REGISTRACIONCAPELLIDO%1").arg(n), QStringLiteral("@s20"), 172, y + 2, 68),
            promptAt(QStringLiteral("Kata:"), 244, y + 2, 20),
            entryAt(kata, QStringLiteral("@s35"), 264, y + 2, 70),
            lookupButtonAt(kata, 335, y + 2),
            promptAt(QStringLiteral("Country:"), 350, y + 2, 30),
            entryAt(slot.withC("PAIS"), QStringLiteral("@s35"), 382, y + 2, 62),
        };
        retext(row, v.texts, n);
        page.push_back(row);
    }
}

const QString kRandomTip = QStringLiteral(
    "With this random button you will select all the competitors they will be competing on this chart in "
    "order for this button to work you have to select the division of the competitors the category of the "
    "competitors and you Gotta make sure that all the competitors are registered for the event and that they "
    "are active for this competition in order to know if these competitors are active once you register them "
    "and the register screen they will turn green if the competitor is red you will have to manually input "
    "this competitor if you want them to be able to be shown on the competitor chart. A warning will be shown "
    "if the amount of competitors register for the division picked exceeds the amount of competitors allowed "
    "and this competition chart for example if you use the 8 competitive chart and you have 16 competitors "
    "available it will give you a message suggesting you to change to the 16 Competidor chart the same thing "
    "will happen if you pick the four competitors and you have more than eight.");

void selection(std::vector<ControlDecl>& page, const FormVariant& v)
{
    ControlDecl g = groupAt({}, {}, {452, 122, 124, 140});
    g.children = {
        checkAt(ctl::byCategory, {}, ctl::varCategory, {456, 134, 10, 10}),
        button(ctl::listCategory, QStringLiteral("List Categ."), {468, 132, 104, 12}),
        checkAt(ctl::byDivision, {}, ctl::varDivision, {456, 148, 10, 10}),
        button(ctl::listDivision, QStringLiteral("List Divis."), {468, 146, 104, 12}),
        checkAt(ctl::randomEnable, QStringLiteral("Enable Random"), ctl::varRandom, {456, 162, 110, 10}),
        checkAt(ctl::resetEnable, QStringLiteral("Enable Reset"), ctl::varReset, {456, 174, 110, 10}),
        tipped(button(ctl::random, QStringLiteral("RANDOM SELECT"), {456, 186, 116, 13}), kRandomTip),
        button(ctl::reset, QStringLiteral("Reset All Comp."), {456, 201, 116, 13}),
        button(ctl::resetCounter, QStringLiteral("Reset All Counter."), {456, 216, 116, 13}),
        button(ctl::registerAll, v.registerCaption, {456, 231, 116, 13}),
        promptAt(QStringLiteral("Count Competitors:"), 456, 247, 64),
    };
    ControlDecl count = entryAt(ctl::varCount, QStringLiteral("@n6"), 522, 247, 40);
    count.name = ctl::count;
    count.flags |= ReadOnly | Skip;
    g.children.push_back(count);
    page.push_back(g);
}

void displaysAndReports(std::vector<ControlDecl>& page, const FormVariant& v)
{
    ControlDecl g = groupAt({}, {}, {452, 266, 124, 146});
    int y = 278;
    for (const Started& d : v.displays) {
        g.children.push_back(button(s(d.control), s(d.text), {456, y, 116, 13}));
        y += 15;
    }
    int i = 0;
    for (const Started& r : v.reports) {
        if (r.where != 'g')
            continue;
        g.children.push_back(tipped(button(s(r.control), s(r.text), {456 + (i % 2) * 59, y + (i / 2) * 15, 57, 13}),
                                    s(r.tip ? r.tip : "")));
        ++i;
    }
    page.push_back(g);
}

// The report buttons a variant places on tab `where` ('6', '7'), in a column from (x, y).
void reportButtons(std::vector<ControlDecl>& page, const FormVariant& v, char where, int x, int y)
{
    for (const Started& r : v.reports) {
        if (r.where != where)
            continue;
        page.push_back(button(s(r.control), s(r.text), {x, y, 80, 14}));
        y += 18;
    }
}

ControlDecl competitionTab(const FormVariant& v)
{
    ControlDecl tab = control(ControlKind::Tab, {}, v.tabs[0], {});
    eventFields(tab.children, v.closeText);
    judgeCards(tab.children, v, 410);
    tab.children.push_back(image(118, 120, 60, 16)); // beside "Close SB Windows:", clear of its text
    registrations(tab.children, v, v.competitors, 138, v.karateLookups);
    selection(tab.children, v);
    displaysAndReports(tab.children, v);
    return tab;
}

// ------------------------------------------------------------------------------------------ slot blocks

// The three result prompts of competitor n (1..16), or of finalist k when `finalist`.
std::array<QString, 3> resultPrompts(int n, bool finalist)
{
    if (finalist)
        return {QStringLiteral("Results:"), QStringLiteral("Results T%1:").arg(n), QStringLiteral("Results A:")};
    if (n == 1)
        return {QStringLiteral("Results:"), QStringLiteral("Results T:"), QStringLiteral("Results A:")};
    if (n == 4)
        return {QStringLiteral("Result:"), QStringLiteral("Result T4:"), QStringLiteral("Result A4:")};
    if (n <= 8)
        return {QStringLiteral("Results:"), QStringLiteral("Results T%1:").arg(n),
                QStringLiteral("Results A%1:").arg(n)};
    return {QStringLiteral("Results:"), QStringLiteral("Results T%1:").arg(n), QStringLiteral("Results A:")};
}

QString scoreCaption(int n, const SlotName& slot, bool finalist, bool semiFinalBouts)
{
    if (finalist && semiFinalBouts && slot.bare.endsWith(QLatin1Char('F')))
        return QStringLiteral("Competidor") + slot.bare.chopped(1) + QStringLiteral("SF");
    if (finalist)
        return QStringLiteral("Competidor") + slot.bare;
    return (n == 1 || n == 9) ? QStringLiteral("Competidor %1").arg(n) : QStringLiteral("Competidor%1").arg(n);
}

// One competitor slot in a column at x0: its names, its results, its judges' scores and its tie-break.
// `n` is the competitor (1..16) or the finalist (1..4).
// The eight-competitor forms' slots (`eight`) carry no tie-break, show the colour, and show the athletic scores
// only where the variant types them.
ControlDecl slotBlock(int judges, int n, const SlotName& slot, bool finalist, int x0, bool semiFinalBouts = false,
                      const FormVariant* eight = nullptr)
{
    const bool accelerated = !finalist && (n == 1 || n == 9) && (!eight || eight->firstSlotKeys);
    const bool plain = eight && eight->plainSlotTexts;
    const bool schoolCapital = !finalist && !plain && (n == 3 || n == 11);
    const int px = x0 + 4, ex = x0 + 52;
    const bool switches = eight && eight->keepSwitches;
    // the low window: rows 12 units apart from under the tab row, the judges in two columns
    const bool low = eight && eight->low;
    // the narrow slot of the low window whose charts stand at its right: the judges in one column
    const bool narrow = low && eight->chartsAtRight;
    const int top = low ? 36 : 20, pitch = low ? 12 : 13;
    const int width = narrow ? kNarrowSlot : 140, entryWidth = width - 56;
    const int judgeRows = low && !narrow ? (judges + 1) / 2 : judges;
    const int scoresHeight = low ? 12 + judgeRows * 12 : 15 + (judges + (switches ? 3 : 0)) * 13;
    const int tiebreakHeight = eight && eight->tiebreakers ? 34 : 0;
    const int resultRows = eight && !eight->resultRows.empty() ? static_cast<int>(eight->resultRows.size()) : 3;
    const int height = low        ? 0 // closed under its last row
                       : eight    ? 32 + (4 + resultRows) * 13 + scoresHeight + 6 + tiebreakHeight
                       : finalist ? 234
                                  : 222;
    const QString title =
        eight && eight->numberedBoxes ? QStringLiteral("COMPETIDOR %1").arg(n) : QStringLiteral("COMPETIDOR");
    ControlDecl frame = groupAt({}, title, {x0, top, width, height});
    std::vector<ControlDecl>& c = frame.children;

    int y = top + 12;
    const int nameWidth = finalist ? 70 : entryWidth;
    c.push_back(promptAt(accelerated ? QStringLiteral("&Name:") : QStringLiteral("Name:"), px, y, 47));
    c.push_back(entryAt(slot.name("NOMBRECOMPETIDOR"), QStringLiteral("@s20"), ex, y, nameWidth));
    if (finalist)
        c.push_back(lookupButtonAt(slot.name("NOMBRECOMPETIDOR"), ex + 72, y));
    y += pitch;
    c.push_back(promptAt(accelerated ? QStringLiteral("&Last name:") : QStringLiteral("Last name:"), px, y, 47));
    c.push_back(entryAt(slot.name("APPELIDOCOMPETIDOR"), QStringLiteral("@s20"), ex, y, entryWidth));
    y += pitch;
    c.push_back(promptAt(accelerated     ? QStringLiteral("&School name:")
                         : schoolCapital ? QStringLiteral("School Name:")
                                         : QStringLiteral("School name:"),
                         px, y, 47));
    c.push_back(entryAt(slot.name("DOJONOMBRE"), QStringLiteral("@s20"), ex, y, entryWidth));
    y += pitch;
    if (finalist) {
        c.push_back(promptAt(QStringLiteral("Kata:"), px, y, 47));
        c.push_back(entryAt(slot.withC("KATA"), QStringLiteral("@s20"), ex, y, 70));
        c.push_back(lookupButtonAt(slot.withC("KATA"), ex + 72, y));
        y += 13;
    }
    if (eight) {
        c.push_back(promptAt(QStringLiteral("Color:"), px, y, 47));
        c.push_back(entryAt(slot.withC("COLOR"), QStringLiteral("@s6"), ex, y, 40));
        y += pitch;
    }
    if (eight && !eight->resultRows.empty()) {
        for (const auto& [text, field] : eight->resultRows) {
            // "WIN" beside the side whose total with the tiebreakers (the first row) is the higher
            if (!eight->sidesReset.isEmpty() && n <= 2 && y == top + 12 + 4 * pitch)
                c.push_back(winLabel(n == 1 ? ctl::winAka : eight->winAo, {ex + 44, y - 2, 40, 14}));
            c.push_back(promptAt(s(text), px, y, 47));
            ControlDecl result = entryAt(slot.withC(field), kResultPicture, ex, y, 40);
            if (eight->tiebreakTotal && s(field) == QLatin1String("RESULTADOA")) // shown again under the tiebreaker
                result.name = QLatin1Char('?') + result.use + QStringLiteral(":2");
            c.push_back(result);
            y += pitch;
        }
    } else {
        const std::array<QString, 3> prompts = resultPrompts(n, finalist);
        const char* results[] = {"RESULTADO", "RESULTADOT", "RESULTADOA"};
        for (int i = 0; i < (switches ? 1 : 3); ++i) {
            c.push_back(promptAt(prompts[static_cast<size_t>(i)], px, y, 47));
            c.push_back(entryAt(slot.withC(results[i]), kResultPicture, ex, y, 40));
            y += 13;
        }
    }

    // the ten judges' scores: "Jueses o Manual" enables and disables this group
    y += 1;
    ControlDecl scores = groupAt(ctl::scoreGroup(slot.bare),
                                 low     ? QString()
                                 : plain ? QStringLiteral("Competidor%1").arg(n)
                                         : scoreCaption(n, slot, finalist, semiFinalBouts),
                                 {x0 + 3, y, width - 6, eight ? scoresHeight : 78});
    const std::vector<char> kinds = eight && !eight->athleticOnWindow ? std::vector<char>{'T'} : std::vector{'T', 'A'};
    for (int j = 1; j <= judges; ++j) {
        const int row = (j - 1) % judgeRows, column = (j - 1) / judgeRows;
        const int sy = low ? y + 10 + row * 12 : y + 11 + row * 13;
        for (const char kind : kinds) {
            const int col = (kind == 'T' ? 0 : 66) + column * 66;
            const QString text = kinds.size() == 1
                                     ? (accelerated ? QStringLiteral("&Judge %1:") : QStringLiteral("Judge %1:")).arg(j)
                                     : QStringLiteral("%1Judge %2 %3:")
                                           .arg(accelerated ? QStringLiteral("&") : QString())
                                           .arg(j)
                                           .arg(QLatin1Char(kind));
            scores.children.push_back(promptAt(text, x0 + 5 + col, sy, 38));
            scores.children.push_back(scoreAt(slot.score(j, kind), x0 + 43 + col, sy, 26));
        }
    }
    c.push_back(scores);
    if (eight && eight->tiebreakers) {
        // "Alto:" and "Bajo:" show the dropped scores; a ticked box adds its score back into the tiebreak total
        const int ty = y + scoresHeight + 2;
        ControlDecl tie = groupAt({}, QStringLiteral("Tiebreaker"), {x0 + 3, ty, width - 6, 32});
        const char* sides[2][3] = {{"Alto:", "KTDESEA", "KTDBOXA"}, {"Bajo:", "KTDESEB", "KTDBOXB"}};
        for (int i = 0; i < 2; ++i) {
            const int ry = ty + 9 + i * 11;
            tie.children.push_back(promptAt(QString::fromLatin1(sides[i][0]), x0 + 6, ry, 30));
            ControlDecl value = entryAt(slot.withC(sides[i][1]), QStringLiteral("@n-10.2"), x0 + 40, ry, 50);
            value.flags |= ReadOnly;
            tie.children.push_back(value);
            tie.children.push_back(checkAt({}, {}, slot.withC(sides[i][2]), {x0 + 96, ry, 12, 10}));
        }
        c.push_back(tie);
        if (eight->tiebreakTotal) {
            const int ry = ty + 34;
            c.push_back(promptAt(s(eight->tiebreakTotal), px, ry, 47));
            ControlDecl total = entryAt(slot.withC("RESULTADOA"), kResultPicture, ex, ry, 40);
            total.name = QLatin1Char('?') + total.use;
            c.push_back(total);
        }
    }
    if (switches) {
        // the highest and the lowest score with the switches that keep them, and the result: over the score group
        // but outside it, so that the switches stay usable while the judges' cards give the scores. The form reads
        // no athletic score: judges 1 to 3's hold the three outputs, judges 4 and 5's the two switches.
        const int sy = y + 11 + judges * 13;
        const char* rows[] = {"ALTO:", "BAJO:", "Resultado:"};
        for (int i = 0; i < 3; ++i) {
            c.push_back(promptAt(s(rows[i]), x0 + 5, sy + i * 13, 38));
            c.push_back(entryAt(slot.score(i + 1, 'A'), kResultPicture, x0 + 43, sy + i * 13, 40));
        }
        c.push_back(checkAt({}, {}, slot.score(4, 'A'), {x0 + 88, sy, 12, 10}));
        c.push_back(checkAt({}, {}, slot.score(5, 'A'), {x0 + 88, sy + 13, 12, 10}));
    }
    if (eight) {
        if (low) // the box closes under its last row
            for (const ControlDecl& child : c)
                frame.at.h = std::max(frame.at.h, child.at.y + child.at.h + 4 - top);
        retext(frame, eight->texts, n);
        return frame;
    }
    y += 80;

    ControlDecl tie = groupAt({}, QStringLiteral("Tiebreaker C%1").arg(n), {x0 + 3, y, 134, 36});
    tie.children = {
        promptAt(QStringLiteral("Final Scored"), x0 + 6, y + 10, 44),
        entryAt(slot.withTie("TIETOTAL"), QStringLiteral("@n-10.2"), x0 + 52, y + 10, 50),
        checkAt({}, QStringLiteral("Hi Scored"), slot.withTie("TIEHI"), {x0 + 6, y + 23, 50, 10}),
        checkAt({}, QStringLiteral("Low Scored"), slot.withTie("TIELOW"), {x0 + 62, y + 23, 55, 10}),
    };
    c.push_back(tie);
    return frame;
}

// A block and everything in it, `dy` units lower.
void moveDown(ControlDecl& c, int dy)
{
    c.at.y += dy;
    for (ControlDecl& child : c.children)
        moveDown(child, dy);
}

ControlDecl chartRegion(const QString& name, At at)
{
    return control(ControlKind::Region, name, {}, at);
}

// A slot of three judges: its score group as tall as their three rows, what stands under it closer, the slot closed
// under its last control.
void closeUnderThreeJudges(ControlDecl& block, const QString& scores)
{
    int shrink = 0, below = 0;
    for (ControlDecl& c : block.children)
        if (c.name == scores) {
            below = c.at.y + c.at.h;
            shrink = c.at.h - (15 + 3 * 13);
            c.at.h -= shrink;
        }
    int bottom = block.at.y;
    for (ControlDecl& c : block.children) {
        if (c.at.y >= below)
            moveDown(c, -shrink);
        bottom = std::max(bottom, c.at.y + c.at.h);
    }
    block.at.h = bottom + 4 - block.at.y;
}

// Tabs 2 to 5: four competitor slots and two charts each.
ControlDecl competitorsTab(const FormVariant& v, int tab)
{
    static const char* const regions[4][2] = {{"?INSIGHT", "?INSIGHT:2"},
                                              {"?INSIGHT:3", "?INSIGHT:4"},
                                              {"?INSIGHT:5", "?INSIGHT:6"},
                                              {"?INSIGHT:7", "?INSIGHT:8"}};
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[tab + 1], {});
    // the charts under the slots, or where the design places them: then at the top, the slots below them
    const At under[2] = {{8, 248, 282, 150}, {296, 248, 280, 150}};
    At places[2] = {under[0], under[1]};
    int slotsDown = 0;
    for (int i = 0; i < 2; ++i)
        for (const ResultChart& c : v.charts)
            if (c.at.w > 0 && s(c.region) == s(regions[tab][i])) {
                places[i] = c.at;
                slotsDown = std::max(slotsDown, c.at.y + c.at.h + 4 - 20);
            }
    // The three-judge forms: the four slots two by two at the tab's left, each closed under its three judges' rows,
    // and the two charts one above the other at its right.
    const bool stacked = v.judges == 3;
    int rowY = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = tab * 4 + k + 1;
        ControlDecl block = slotBlock(v.judges, n, firstRoundSlot(n), false, 8 + (stacked ? k % 2 : k) * 143);
        if (stacked) {
            closeUnderThreeJudges(block, ctl::scoreGroup(firstRoundSlot(n).bare));
            if (k == 2)
                rowY = block.at.h + 4;
            moveDown(block, rowY);
        }
        moveDown(block, slotsDown);
        page.children.push_back(block);
    }
    if (stacked) {
        const int x = 8 + 2 * 143 + 2, right = (v.wizard ? v.width - 4 : 581) - 6, h = (396 - 20 - 4) / 2;
        places[0] = {x, 20, right - x, h};
        places[1] = {x, 24 + h, right - x, h};
    }
    page.children.push_back(chartRegion(s(regions[tab][0]), places[0]));
    page.children.push_back(chartRegion(s(regions[tab][1]), places[1]));
    if (tab != 2) { // the tab of competitors 9 to 12 has no legend
        const int x = stacked ? places[0].x : 8;
        page.children.push_back(control(ControlKind::String, {}, QStringLiteral("A:=Athletics"), {x, 402, 60, 10}));
        page.children.push_back(
            control(ControlKind::String, {}, QStringLiteral("T:=Technical"), {x + 72, 402, 60, 10}));
    }
    page.children.push_back(image(510, 400, 60, 12));
    return page;
}

// The four places of a place group: name, points and, for the event places, the tie count.
ControlDecl placesBlock(const QString& title, const QString& suffix, const std::array<QString, 4>& prompts,
                        const QString& namePicture, bool tieCounts, At at, bool shownAgain = false,
                        bool silverAlt = false)
{
    static const char* const stems[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    ControlDecl g = groupAt({}, title, at);
    if (tieCounts)
        g.children.push_back(
            control(ControlKind::String, {}, QStringLiteral("Place draw"), {at.x + 230, at.y + 1, 36, 9}));
    for (int p = 0; p < 4; ++p) {
        const int y = at.y + 12 + p * 14;
        const QString stem = QStringLiteral("KE:") + QLatin1String(stems[p]) + QStringLiteral("LUGAR");
        // places shown a second time are for reading: the first showing is where they are edited
        const unsigned again = shownAgain ? ReadOnly | Skip : 0u;
        g.children.push_back(promptAt(prompts[static_cast<size_t>(p)], at.x + 4, y, 76));
        ControlDecl name = entryAt(stem + QStringLiteral("NOMBRE") + suffix, namePicture, at.x + 82, y, 90);
        name.flags |= again;
        g.children.push_back(name);
        g.children.push_back(promptAt(QStringLiteral("&Points:"), at.x + 176, y, 26));
        const QString alt = silverAlt && p == 1 ? QStringLiteral("1") : QString();
        ControlDecl points = entryAt(stem + QStringLiteral("PUNTOS") + suffix + alt, kResultPicture, at.x + 204, y, 30);
        points.flags |= again;
        g.children.push_back(points);
        if (tieCounts)
            g.children.push_back(
                entryAt(QStringLiteral("KE:DESPLEGAEMPATES%1").arg(p + 1), QStringLiteral("@n-7"), at.x + 240, y, 22));
    }
    return g;
}

const std::array<QString, 4> kHiScored = {QStringLiteral("&HI SCORED 1 Name:"), QStringLiteral("&HI SCORED 2  Name:"),
                                          QStringLiteral("&HI SCORED 3 Name:"), QStringLiteral("&HI SCORED 4 Name:")};

const std::array<QString, 4> kMedals = {QStringLiteral("&GOLD Name:"), QStringLiteral("SILVER  Name:"),
                                        QStringLiteral("BRONZE Name:"), QStringLiteral("BRONZE Name:")};
const std::array<QString, 4> kBouts = {QStringLiteral("&HI SCORED 1 Winner:"), QStringLiteral("&HI SCORED 2  Loser:"),
                                       QStringLiteral("&HI SCORED 3 Winner:"), QStringLiteral("&HI SCORED 4 Loser:")};

void overrideBoxes(std::vector<ControlDecl>& page, int y)
{
    for (int place = 1; place <= 4; ++place) {
        const int x = 8 + (place - 1) * 100;
        ControlDecl g = groupAt({}, QStringLiteral("Override Positions"), {x, y, 96, 40});
        for (int finalist = 1; finalist <= kFinalists; ++finalist)
            g.children.push_back(
                checkAt(ctl::overrideBox(place, finalist), QStringLiteral("Plase%1").arg(finalist),
                        QStringLiteral("KE:COM%1PLASE%2").arg(place).arg(finalist),
                        {x + 4 + ((finalist - 1) % 2) * 46, y + 12 + ((finalist - 1) / 2) * 13, 44, 10}));
        page.push_back(g);
    }
}

// Tab 6 of the sixteen-competitor form: the four finalists ranked into the final places.
ControlDecl finalsTab(const FormVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[5], {});
    for (int k = 1; k <= kFinalists; ++k)
        page.children.push_back(slotBlock(v.judges, k, laterSlot(k, 'F'), true, 8 + (k - 1) * 143));

    ControlDecl heading = control(ControlKind::String, {}, QStringLiteral("Finals"), {8, 258, 60, 10});
    heading.font.weight = 700;
    page.children.push_back(heading);
    page.children.push_back(
        placesBlock(QStringLiteral("Results"), {}, kHiScored, QStringLiteral("@s45"), true, {8, 268, 266, 72}));
    page.children.push_back(
        placesBlock({}, QStringLiteral("FINAL"), kMedals, QStringLiteral("@s40"), false, {278, 268, 240, 72}));
    overrideBoxes(page.children, 344);
    reportButtons(page.children, v, '6', 420, 350);
    page.children.push_back(image(510, 350, 60, 30));
    return page;
}

// Tab 7 of the sixteen-competitor form: the draw places and their chart.
ControlDecl drawTab(const FormVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[6], {});
    ControlDecl heading = control(ControlKind::String, {}, QStringLiteral("Draw"), {8, 24, 60, 10});
    heading.font.weight = 700;
    page.children.push_back(heading);
    page.children.push_back(placesBlock(QStringLiteral("Results"), QStringLiteral("DRAW"), kHiScored,
                                        QStringLiteral("@s45"), false, {8, 36, 240, 72}));
    page.children.push_back(chartRegion(QStringLiteral("?INSIGHT:11"), {8, 114, 440, 270}));
    reportButtons(page.children, v, '7', 460, 114);
    page.children.push_back(button(ctl::drawForm, QStringLiteral("Drawl Resolution"), {460, 150, 80, 14}));
    page.children.push_back(image(510, 380, 60, 30));
    return page;
}

// The controls that the variant's design names otherwise than the window's rule take the design's names.
void renameAsDesigned(std::vector<ControlDecl>& controls, const FormVariant& v)
{
    if (v.designNames.empty())
        return;
    for (ControlDecl& c : controls) {
        if (!c.name.isEmpty())
            c.name = v.named(c.name);
        renameAsDesigned(c.children, v);
    }
}

// A bout member of the elite forms (the semi-final and final slots): its judges' scores shown signed and blank when
// zero, its results six wide, as the draw form shows its members.
ControlDecl boutMember(ControlDecl block)
{
    if (block.picture == kScorePicture)
        block.picture = QStringLiteral("@n-5.2B");
    else if (block.picture == kResultPicture)
        block.picture = QStringLiteral("@n-6.2");
    for (ControlDecl& c : block.children)
        c = boutMember(std::move(c));
    return block;
}

// Tab 6 of the elite form: the two semi-final bouts, the first-round places, the semi-final places and the boxes
// that give them by hand.
ControlDecl semiFinalsTab(const FormVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[5], {});
    for (int k = 1; k <= kFinalists; ++k)
        page.children.push_back(boutMember(slotBlock(v.judges, k, laterSlot(k, 'F'), true, 8 + (k - 1) * 143, true)));
    page.children.push_back(
        placesBlock(QStringLiteral("Results"), {}, kHiScored, QStringLiteral("@s45"), true, {8, 258, 266, 72}));
    page.children.push_back(
        placesBlock({}, QStringLiteral("FINAL"), kBouts, QStringLiteral("@s40"), false, {278, 258, 240, 72}));
    overrideBoxes(page.children, 334);
    page.children.push_back(button(ctl::drawForm, QStringLiteral("Drawl Resolution"), {420, 340, 80, 14}));
    reportButtons(page.children, v, '6', 420, 358);
    page.children.push_back(image(510, 380, 60, 30));
    return page;
}

// Tab 7 of the elite form: the final bout, the semi-final places again and the medals.
ControlDecl finalBoutTab(const FormVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[6], {});
    for (int k = 1; k <= 2; ++k)
        page.children.push_back(boutMember(slotBlock(v.judges, k, laterSlot(k, 'W'), true, 8 + (k - 1) * 143)));
    page.children.push_back(
        placesBlock({}, QStringLiteral("FINAL"), kBouts, QStringLiteral("@s40"), false, {296, 24, 240, 72}, true));
    page.children.push_back(
        placesBlock({}, QStringLiteral("WIN"), kMedals, QStringLiteral("@s40"), false, {296, 104, 240, 72}));
    reportButtons(page.children, v, '7', 296, 184);
    page.children.push_back(image(510, 380, 60, 30));
    return page;
}

// ------------------------------------------------------------------------------ the eight-competitor forms

const std::array<QString, 4> kEightPlaces = {QStringLiteral("Gold name:"), QStringLiteral("Silver name:"),
                                             QStringLiteral("Bronze name:"), QStringLiteral("Bronze Name:")};

// The window that puts the places beside the registrations and the charts beside the slots.
bool wide(const FormVariant& v)
{
    return v.width >= 700;
}

// The places of the eight-competitor window with its own prompts: four rows of name and points, then the four tie
// counts two to a row (the low window: each beside its place); without tie prompts, the shared block with its "Place
// draw" heading.
ControlDecl eightPlaces(const FormVariant& v, At at)
{
    static const char* const stems[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    const PlacePrompts& p = v.places;
    std::array<QString, 4> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = s(p.names[i]);
    if (!p.draws[0])
        return placesBlock(QStringLiteral("Results"), {}, names, QStringLiteral("@s40"), true, at, false, true);
    at.h = 12 + (v.low ? 4 : 6) * 14 + 2;
    ControlDecl g = groupAt({}, QStringLiteral("Results"), at);
    for (size_t i = 0; i < names.size(); ++i) {
        const int y = at.y + 12 + static_cast<int>(i) * 14;
        const QString stem = QStringLiteral("KE:") + QLatin1String(stems[i]) + QStringLiteral("LUGAR");
        g.children.push_back(promptAt(names[i], at.x + 4, y, 48));
        g.children.push_back(entryAt(stem + QStringLiteral("NOMBRE"), QStringLiteral("@s40"), at.x + 54, y, 84));
        if (*p.points[i]) // a place may have one prompt for its name and points
            g.children.push_back(promptAt(s(p.points[i]), at.x + 142, y, 52));
        const QString silver = i == 1 ? QStringLiteral("1") : QString(); // the silver points of these forms
        g.children.push_back(entryAt(stem + QStringLiteral("PUNTOS") + silver, kResultPicture, at.x + 196, y, 30));
    }
    const int pitch = v.low ? at.w - 236 : (at.w - 8) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = at.y + 12 + (v.low ? i : 4 + i / 2) * 14, x = at.x + (v.low ? 232 : 4 + (i % 2) * pitch);
        g.children.push_back(promptAt(s(p.draws[static_cast<size_t>(i)]), x, y, pitch - 26));
        g.children.push_back(
            entryAt(QStringLiteral("KE:DESPLEGAEMPATES%1").arg(i + 1), QStringLiteral("@n-7"), x + pitch - 24, y, 22));
    }
    return g;
}

// Tab 1: the event, the judges' cards, the eight registrations, the places with their tie counts, and the buttons
// that register, display and settle a draw. The wide window puts the places beside the registrations and the
// buttons beside the judges' cards.
ControlDecl resultsInfoTab(const FormVariant& v)
{
    ControlDecl tab = control(ControlKind::Tab, {}, v.tabs[0], {});
    // the low window: everything from under the tab row, the places under the registrations, the buttons top right
    if (v.low)
        eventFields(tab.children, v.closeText, 36, 13);
    else
        eventFields(tab.children, v.closeText);
    if (!v.cardManual.isEmpty()) // the card buttons work with the box that takes the cards' scores
        judgeCards(tab.children, v, 410);
    registrations(tab.children, v, v.competitors, v.low ? 140 : 150, false, v.low ? 15 : 16);
    tab.children.push_back(eightPlaces(v, v.low     ? At{8, 263, 360, 72}
                                          : wide(v) ? At{452, 150, 240, 72}
                                                    : At{8, 282, 266, 72}));
    const int x = v.low ? 452 : wide(v) ? 580 : 290, width = v.low ? 128 : wide(v) ? 112 : 150;
    int y = v.low ? 36 : wide(v) ? 20 : 282;
    ControlDecl g = groupAt({}, QStringLiteral("Competitors and Displays"), {x, y, width, 90});
    y += 12;
    g.children.push_back(button(ctl::registerAll, v.registerCaption, {x + 6, y, width - 12, 13}));
    for (const Started& d : v.displays) {
        y += 15;
        g.children.push_back(
            tipped(button(s(d.control), s(d.text), {x + 6, y, width - 12, 13}), s(d.tip ? d.tip : "")));
    }
    if (!v.drawForm.isEmpty()) {
        y += 15;
        ControlDecl draw = button(ctl::drawForm, QStringLiteral("Drawl Resolution"), {x + 6, y, width - 12, 13});
        if (v.drawIcon)
            draw.icon = s(v.drawIcon);
        g.children.push_back(draw);
    }
    if (v.low)
        g.at.h = y + 13 + 6 - g.at.y; // closed under its last button
    tab.children.push_back(g);
    if (!v.low) // the low window has no room for it
        tab.children.push_back(wide(v) ? image(590, 116, 90, 28) : image(460, 300, 100, 40));
    return tab;
}

// Tabs 2 and 3: four competitor slots and two charts each, under the slots or (wide) beside them.
ControlDecl eightCompetitorsTab(const FormVariant& v, int tab)
{
    static const char* const regions[2][2] = {{"?INSIGHT", "?INSIGHT:2"}, {"?INSIGHT:3", "?INSIGHT:4"}};
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[tab + 1], {});
    int bottom = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = tab * 4 + k + 1;
        const int pitch = v.chartsAtRight ? kNarrowSlot + 3 : 143;
        ControlDecl block = slotBlock(v.judges, n, firstRoundSlot(n), false, 8 + k * pitch, false, &v);
        bottom = block.at.y + block.at.h;
        page.children.push_back(block);
    }
    const int foot = v.height - 42; // the legends' line, above the bottom of the sheet
    if (v.chartsAtRight) { // the two charts one above the other right of the slots, the picture under the slots
        const int x = 8 + 4 * (kNarrowSlot + 3), chartTop = 36, chartHeight = (v.height - 8 - chartTop - 4) / 2;
        page.children.push_back(chartRegion(s(regions[tab][0]), {x, chartTop, v.width - 8 - x, chartHeight}));
        page.children.push_back(
            chartRegion(s(regions[tab][1]), {x, chartTop + chartHeight + 4, v.width - 8 - x, chartHeight}));
        ControlDecl picture = image(8, bottom + 4, 64, 40);
        picture.icon = s(v.slotPicture);
        page.children.push_back(picture);
        return page;
    }
    if (v.low) { // the two charts and the picture in a row under the slots, down to the bottom of the sheet
        const int chartTop = bottom + 4, chartHeight = v.height - 8 - chartTop;
        page.children.push_back(chartRegion(s(regions[tab][0]), {8, chartTop, 250, chartHeight}));
        page.children.push_back(chartRegion(s(regions[tab][1]), {262, chartTop, 250, chartHeight}));
        ControlDecl picture = image(516, chartTop, 64, 40);
        picture.icon = s(v.slotPicture);
        page.children.push_back(picture);
        return page;
    }
    if (wide(v)) {
        const int chartHeight = (foot - 20 - 4) / 2;
        page.children.push_back(chartRegion(s(regions[tab][0]), {584, 20, 108, chartHeight}));
        page.children.push_back(chartRegion(s(regions[tab][1]), {584, 24 + chartHeight, 108, chartHeight}));
    } else {
        const int chartTop = bottom + 4, chartHeight = foot - 4 - chartTop;
        page.children.push_back(chartRegion(s(regions[tab][0]), {8, chartTop, 282, chartHeight}));
        page.children.push_back(chartRegion(s(regions[tab][1]), {296, chartTop, 280, chartHeight}));
    }
    const int legend = wide(v) ? bottom + 4 : foot;
    if (v.athleticOnWindow) {
        page.children.push_back(control(ControlKind::String, {}, QStringLiteral("T:=Technical"), {8, legend, 60, 10}));
        page.children.push_back(control(ControlKind::String, {}, QStringLiteral("A:=Athletics"), {80, legend, 60, 10}));
    }
    ControlDecl picture = image(510, wide(v) ? bottom + 4 : foot - 2, 60, 14);
    picture.icon = s(v.slotPicture);
    page.children.push_back(picture);
    if (v.buttonsOnTabs) { // on the legends' line: "Get Results", and on the last tab the reports and the save
        int x = 8;
        auto add = [&page, &x, foot](ControlDecl b) {
            b.at = {x, foot - 2, b.at.w, 14};
            x += b.at.w + 4;
            page.children.push_back(b);
        };
        add(tipped(button(tab == 0 ? v.rereadControl : v.secondReread, v.rereadCaption, {0, 0, 60, 14}),
                   QStringLiteral("Get results from external score cards.")));
        if (tab == 1) {
            for (const Started& r : v.reports)
                add(tipped(button(s(r.control), s(r.text), {0, 0, 50, 14}), s(r.tip ? r.tip : "")));
            add(tipped(button(ctl::save, v.saveCaption, {0, 0, 60, 14}),
                       QStringLiteral("Save and calculate results.")));
        }
    }
    return page;
}

// The top of the row of buttons under the sheet (the low window: over it).
int buttonRow(const FormVariant& v)
{
    return v.low ? 3 : v.height - 20;
}

// The OK button, `width` wide, first in the bottom row.
void addOkButton(WindowDecl& w, const FormVariant& v, int width)
{
    ControlDecl ok = tipped(button(ctl::ok, v.okCaption, {4, buttonRow(v), width, 16}),
                            QStringLiteral("Accept data and close the window"));
    ok.flags |= Default;
    w.controls.push_back(ok);
}

// The report buttons of the bottom row from `x` on (with `bottomOnly`, those marked for it only), then the save
// button `saveWidth` wide and the reread button; returns where the next button of the row goes.
// The save button, held where the form says so until the first re-read of the stored scores.
ControlDecl saveButton(const FormVariant& v, At at)
{
    ControlDecl save = tipped(button(ctl::save, v.saveCaption, at), QStringLiteral("Save and calculate results."));
    if (v.saveAfterReread)
        save.flags |= Disabled; // the re-read brings the judges' scores first
    return save;
}

int addReportsAndSave(WindowDecl& w, const FormVariant& v, int x, bool bottomOnly, int saveWidth)
{
    for (const Started& r : v.reports) {
        if (bottomOnly && r.where != 'b')
            continue;
        w.controls.push_back(tipped(button(s(r.control), s(r.text), {x, buttonRow(v), 50, 16}), s(r.tip ? r.tip : "")));
        x += 54;
    }
    w.controls.push_back(saveButton(v, {x, buttonRow(v), saveWidth, 16}));
    x += saveWidth + 4;
    w.controls.push_back(tipped(button(v.rereadControl, v.rereadCaption, {x, buttonRow(v), 60, 16}),
                                QStringLiteral("Get results from external score cards.")));
    return x + 64;
}

ControlDecl cancelIcon(At at)
{
    ControlDecl cancel = tipped(button(ctl::cancel, {}, at), QStringLiteral("Cancel operation"));
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.flags |= Cancel;
    return cancel;
}

ControlDecl tabMenuButton(At at)
{
    return tipped(button(ctl::tabMenu, QStringLiteral("Windows Tab"), at), QStringLiteral("Select the sort Order"));
}

// The wizard window's buttons in one row ending at `right`, over its sheet: "Windows Tab", the reread, the save, the
// reports of the bottom row, OK and the cancel icon.
void addButtonRow(WindowDecl& w, const FormVariant& v, int right, int y)
{
    std::vector<ControlDecl> row = {tabMenuButton({0, 3, 60, 14}),
                                    tipped(button(v.rereadControl, v.rereadCaption, {0, 3, 60, 14}),
                                           QStringLiteral("Get results from external score cards.")),
                                    saveButton(v, {0, 3, 70, 14})};
    for (const Started& r : v.reports)
        if (r.where == 'b')
            row.push_back(tipped(button(s(r.control), s(r.text), {0, 3, 50, 14}), s(r.tip ? r.tip : "")));
    ControlDecl ok =
        tipped(button(ctl::ok, v.okCaption, {0, 3, 90, 14}), QStringLiteral("Accept data and close the window"));
    ok.flags |= Default;
    row.push_back(ok);
    row.push_back(cancelIcon({0, 3, 24, 14}));
    if (v.footRow) { // the foot row in the order of its controls: OK, Cancel, the two result buttons, "Windows Tab",
                     // the reports from the last
        std::vector<ControlDecl> foot = {row[row.size() - 2], row.back(), row[2], row[1], row[0]};
        for (size_t i = row.size() - 2; i-- > 3;)
            foot.push_back(row[i]);
        row = std::move(foot);
    }
    int width = -4;
    for (const ControlDecl& c : row)
        width += c.at.w + 4;
    int x = right - width;
    for (ControlDecl& c : row) {
        c.at.x = x;
        c.at.y = y;
        x += c.at.w + 4;
        w.controls.push_back(std::move(c));
    }
}

// "OK" and "Cancel" at the foot of the eight-competitor and team windows.
void addOkAndCancel(WindowDecl& w, const FormVariant& v)
{
    addOkButton(w, v, 50);
    ControlDecl cancel = tipped(button(ctl::cancel, QStringLiteral("&Cancel"), {58, buttonRow(v), 50, 16}),
                                QStringLiteral("Cancel operation"));
    cancel.flags |= Cancel;
    w.controls.push_back(cancel);
}

WindowDecl eightWindow(const FormVariant& v)
{
    WindowDecl w =
        windowHead(v.name, v.caption, {0, 0, v.width, v.height}, SystemMenu | MdiChild | Resizable | Maximizable);
    w.timer = v.timer;
    if (v.fontWeight)
        w.font.weight = v.fontWeight;
    ControlDecl sheet = control(ControlKind::Sheet, ctl::sheet, {}, {4, 4, v.width - 8, v.height - 28});
    if (v.low)
        sheet.at = {4, 20, v.width - 8, v.height - 24};
    sheet.children.push_back(resultsInfoTab(v));
    sheet.children.push_back(eightCompetitorsTab(v, 0));
    sheet.children.push_back(eightCompetitorsTab(v, 1));
    w.controls.push_back(sheet);

    addOkAndCancel(w, v);
    int x = 112;
    if (v.resultadoButton) {
        w.controls.push_back(button(ctl::resultado, QStringLiteral("Resultado"), {112, buttonRow(v), 50, 16}));
        x = 166;
    }
    if (!v.buttonsOnTabs)
        addReportsAndSave(w, v, x, false, 60);
    for (ControlDecl& c : w.controls) {
        retext(c, v.texts, 0);
        repicture(c, v.pictures);
        retip(c, v.tips);
        renamePrompts(c, v.promptNames);
    }
    return w;
}

// ---------------------------------------------------------------------------- the team traditional form

// The team form is the individual form's low window with its own contents: no places, displays, close box or third
// tab.
// Tab 1: the event and the two sides' registrations, with the button that names the slots after them, and the slots'
// picture.
ControlDecl teamInfoTab(const FormVariant& v)
{
    ControlDecl tab = control(ControlKind::Tab, {}, v.tabs[0], {});
    eventFields(tab.children, nullptr, 36, 13);
    registrations(tab.children, v, v.registrationRows, 140, false, 15);
    tab.children.push_back(button(ctl::registerAll, v.registerCaption, {8, 176, 150, 14}));
    ControlDecl picture = image(452, 36, 64, 40);
    picture.name = QStringLiteral("?IMAGE1:3");
    picture.icon = s(v.slotPicture);
    tab.children.push_back(picture);
    return tab;
}

// Tab 2: slots 1 to 4 (Aka and Ao first), under them the bout's chart, "Get Result" and the picture.
ControlDecl teamSidesTab(const FormVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, v.tabs[1], {});
    int bottom = 0;
    for (int n = 1; n <= 4; ++n) {
        ControlDecl block = slotBlock(v.judges, n, firstRoundSlot(n), false, 8 + (n - 1) * 143, false, &v);
        bottom = block.at.y + block.at.h;
        page.children.push_back(block);
    }
    const int top = bottom + 4, height = v.height - 8 - top;
    page.children.push_back(chartRegion(QStringLiteral("?INSIGHT"), {8, top, 420, height}));
    page.children.push_back(tipped(button(v.rereadControl, v.rereadCaption, {440, top + 4, 80, 16}),
                                   QStringLiteral("Get results from external score cards.")));
    ControlDecl picture = image(516, top + 24, 64, 40);
    picture.icon = s(v.slotPicture);
    page.children.push_back(picture);
    return page;
}

WindowDecl teamWindow(const FormVariant& v)
{
    WindowDecl w =
        windowHead(v.name, v.caption, {0, 0, v.width, v.height}, SystemMenu | MdiChild | Resizable | Maximizable);
    if (v.fontWeight)
        w.font.weight = v.fontWeight;
    ControlDecl sheet = control(ControlKind::Sheet, ctl::sheet, {}, {4, 20, v.width - 8, v.height - 24});
    sheet.children.push_back(teamInfoTab(v));
    sheet.children.push_back(teamSidesTab(v));
    w.controls.push_back(sheet);

    addOkAndCancel(w, v);
    int x = 112;
    for (const Started& r : v.reports) {
        w.controls.push_back(tipped(button(s(r.control), s(r.text), {x, buttonRow(v), 50, 16}), s(r.tip ? r.tip : "")));
        x += 54;
    }
    w.controls.push_back(tipped(button(ctl::save, v.saveCaption, {x, buttonRow(v), 60, 16}),
                                QStringLiteral("Save and calculate results.")));
    w.controls.push_back(tipped(button(v.sidesReset, QStringLiteral("Reset"), {x + 64, buttonRow(v), 50, 16}),
                                QStringLiteral("Get results from external score cards.")));
    for (ControlDecl& c : w.controls) {
        retext(c, v.texts, 0);
        repicture(c, v.pictures);
        retip(c, v.tips);
    }
    return w;
}

// ------------------------------------------------------------------------------------------ the team kata bouts

const int kAkaRed = rgb(255, 0, 0);
const int kAoBlue = rgb(0, 0, 255);

// Tab 1 of a bout: the event, the register button and one box per side (Ao on the left, Aka on the right) with the
// side's registered team, kata and country.
ControlDecl boutEventTab(const FormVariant& v)
{
    ControlDecl tab = control(ControlKind::Tab, {}, v.tabs[0], {});
    eventFields(tab.children, v.closeText);
    tab.children.push_back(image(v.width - 132, 24, 120, 60)); // at the tab's right edge
    tab.children.push_back(button(ctl::registerAll, v.registerCaption, {254, 112, 150, 14}));
    for (int n = 2; n >= 1; --n) {
        const int x = n == 2 ? 8 : 320, y = 134;
        ControlDecl box = groupAt({}, n == 1 ? QStringLiteral("AKA") : QStringLiteral("AO"), {x, y, 304, 58});
        box.font.color = n == 1 ? kAkaRed : kAoBlue;
        const QString name = QStringLiteral("KE:REGISTRACIONCOMPETIDOR%1").arg(n);
        const QString kata = QStringLiteral("KE:KATAC%1").arg(n);
        // the registered team's "..." beside the box's prompt, ahead of the team's two names
        box.children = {
            promptAt(s(v.registerPrompt).arg(1), x + 4, y + 12, 86),
            lookupButtonAt(name, x + 91, y + 12),
            entryAt(name, QStringLiteral("@s20"), x + 105, y + 12, 80),
            entryAt(QStringLiteral("KE:REGISTRACIONCAPELLIDO%1").arg(n), QStringLiteral("@s20"), x + 187, y + 12, 100),
            promptAt(QStringLiteral("Kata:"), x + 4, y + 26, 86),
            entryAt(kata, QStringLiteral("@s35"), x + 92, y + 26, 120),
            lookupButtonAt(kata, x + 213, y + 26),
            promptAt(QStringLiteral("Country:"), x + 4, y + 40, 86),
            entryAt(QStringLiteral("KE:PAISC%1").arg(n), QStringLiteral("@s35"), x + 92, y + 40, 120),
        };
        tab.children.push_back(box);
    }
    return tab;
}

// The judges' rows of a side: closer on the five-judge window, whose two sides stand in a window 209 units high.
int judgePitch(const FormVariant& v)
{
    return v.panel == kata::BoutPanel::Five ? 12 : 13;
}

int boutSideHeight(const FormVariant& v)
{
    const int rows = v.panel == kata::BoutPanel::Seven ? 7 : 5; // the left column
    return std::max(12 + rows * 13 + 4, 22 + v.judges * judgePitch(v) + 4);
}

// One side of the bout on tab 2, from y: its result, names, school and colour, its judges' scores (with "ALTO:",
// "BAJO:", "Resultado:" and the tiebreaker boxes on the five-judge panel), the result again in large type and its
// "WIN". Returns the block's height.
int boutSide(std::vector<ControlDecl>& page, const FormVariant& v, int n, int y)
{
    const SlotName slot = firstRoundSlot(n);
    const bool seven = v.panel == kata::BoutPanel::Seven;
    const int height = boutSideHeight(v);
    ControlDecl block = groupAt({}, QStringLiteral("COMPETIDOR"), {8, y, 318, height});
    block.font.color = n == 1 ? kAkaRed : kAoBlue;
    std::vector<ControlDecl>& c = block.children;
    const int px = 12, ex = 60;
    int ry = y + 12;
    auto row = [&](const QString& text, const QString& field, const QString& picture, int width) {
        c.push_back(promptAt(text, px, ry, 47));
        c.push_back(entryAt(field, picture, ex, ry, width));
        ry += 13;
    };
    row(QStringLiteral("Results:"), slot.withC("RESULTADO"), kResultPicture, 40);
    if (seven) {
        row(QStringLiteral("Results T%1:").arg(n), slot.withC("RESULTADOT"), kResultPicture, 40);
        row(QStringLiteral("Results A%1:").arg(n), slot.withC("RESULTADOA"), kResultPicture, 40);
    }
    row(n == 1 ? QStringLiteral("&Name:") : QStringLiteral("Name:"), slot.name("NOMBRECOMPETIDOR"),
        QStringLiteral("@s20"), 84);
    row(n == 1 ? QStringLiteral("&Last name:") : QStringLiteral("Last name:"), slot.name("APPELIDOCOMPETIDOR"),
        QStringLiteral("@s20"), 84);
    row(n == 1 ? QStringLiteral("&School name:") : QStringLiteral("School name:"), slot.name("DOJONOMBRE"),
        QStringLiteral("@s20"), 84);
    row(QStringLiteral("Color:"), slot.withC("COLOR"), QStringLiteral("@s6"), 40);

    // the judges' scores: one column of technical scores, the athletic beside them on the seven-judge panel
    // captioned "Competidor 1" and "Competidor1"; on the seven-judge panel side 1's "Competidor1", side 2's none
    const int gx = 150;
    const QString caption = seven ? (n == 1 ? QStringLiteral("Competidor1") : QString())
                                  : (n == 1 ? QStringLiteral("Competidor 1") : QStringLiteral("Competidor1"));
    ControlDecl scores =
        groupAt(ctl::scoreGroup(slot.bare), caption, {gx, y + 8, seven ? 172 : 78, 14 + v.judges * judgePitch(v)});
    for (int j = 1; j <= v.judges; ++j) {
        const int sy = y + 19 + (j - 1) * judgePitch(v);
        if (seven) {
            for (const char kind : {'T', 'A'}) {
                const int col = kind == 'T' ? 0 : 84;
                scores.children.push_back(
                    promptAt(QStringLiteral("Judge %1 %2:").arg(j).arg(QLatin1Char(kind)), gx + 4 + col, sy, 40));
                scores.children.push_back(scoreAt(slot.score(j, kind), gx + 46 + col, sy, 34));
            }
            continue;
        }
        scores.children.push_back(
            promptAt((n == 1 ? QStringLiteral("&Judge %1:") : QStringLiteral("Judge %1:")).arg(j), gx + 4, sy, 36));
        scores.children.push_back(scoreAt(slot.score(j, 'T'), gx + 42, sy, 32));
    }
    c.push_back(scores);
    if (v.tiebreakers) {
        // the dropped highest and lowest with the boxes that add them back, and the bout total
        const int tx = 230;
        c.push_back(control(ControlKind::String, {}, QStringLiteral("Tiebreaker"), {tx + 50, y + 9, 42, 9}));
        const char* rowsOf[][3] = {{"ALTO:", "KTDESEA", "KTDBOXA"}, {"BAJO:", "KTDESEB", "KTDBOXB"}};
        for (int i = 0; i < 2; ++i) {
            const int ty = y + 19 + i * 13;
            c.push_back(promptAt(s(rowsOf[i][0]), tx, ty, 40));
            ControlDecl value = entryAt(slot.withC(rowsOf[i][1]), kResultPicture, tx + 42, ty, 36);
            value.flags |= ReadOnly | Skip;
            c.push_back(value);
            c.push_back(checkAt({}, {}, slot.withC(rowsOf[i][2]), {tx + 82, ty, 12, 10}));
        }
        c.push_back(promptAt(QStringLiteral("Resultado:"), tx, y + 45, 40));
        ControlDecl total = entryAt(slot.withC("RESULTADO"), kResultPicture, tx + 42, y + 45, 36);
        total.name = QLatin1Char('?') + slot.withC("RESULTADO") + QStringLiteral(":4");
        total.flags |= ReadOnly | Skip;
        c.push_back(total);
    }
    page.push_back(block);

    // the result in large type and the winner's mark
    page.push_back(promptAt(QStringLiteral("Results:"), 332, y + 14, 40));
    ControlDecl big = entryAt(slot.withC("RESULTADO"), kResultPicture, 332, y + 26, 70);
    big.name = QLatin1Char('?') + slot.withC("RESULTADO") + QStringLiteral(":2");
    big.at.h = 20;
    big.font = {QStringLiteral("Arial Black"), 14, 700};
    big.flags |= ReadOnly | Skip | RightAligned;
    page.push_back(big);
    ControlDecl win =
        control(ControlKind::String, n == 1 ? ctl::winAka : v.winAo, QStringLiteral("WIN"), {406, y + 28, 36, 16});
    win.font = {QStringLiteral("Arial Black"), 12, 700};
    win.font.color = n == 1 ? kAkaRed : kAoBlue;
    win.flags |= Hidden;
    page.push_back(win);
    return height;
}

// Tab 2 of a bout: Aka above, Ao below, the chart and the button that stands on this tab.
ControlDecl boutSidesTab(const FormVariant& v)
{
    ControlDecl tab = control(ControlKind::Tab, {}, v.tabs[1], {});
    const int top = 19, gap = 4;
    const int aka = boutSide(tab.children, v, 1, top);
    const int ao = boutSide(tab.children, v, 2, top + aka + gap);
    const int bottom = top + aka + gap + ao;
    const int chartX = 446;
    tab.children.push_back(chartRegion(QStringLiteral("?INSIGHT"), {chartX, top, v.width - 12 - chartX, bottom - 40}));
    const QString button2 = v.rereadOnSecondTab ? v.rereadControl : v.sidesReset;
    const QString text = v.rereadOnSecondTab ? v.rereadCaption : QStringLiteral("Reset");
    if (!v.resetInRowOnSecondTab) {
        ControlDecl b = button(button2, text, {446, bottom - 16, 66, 16});
        if (v.rereadOnSecondTab)
            b = tipped(b, QStringLiteral("Get results from external score cards."));
        tab.children.push_back(b);
    }
    tab.children.push_back(image(540, bottom - 16, 88, 16));
    if (v.athleticOnWindow) {
        tab.children.push_back(
            control(ControlKind::String, {}, QStringLiteral("A:=Athletics"), {332, bottom - 24, 60, 10}));
        tab.children.push_back(
            control(ControlKind::String, {}, QStringLiteral("T:=Technical"), {332, bottom - 12, 60, 10}));
    }
    return tab;
}

WindowDecl boutWindow(const FormVariant& v)
{
    WindowDecl w =
        windowHead(v.name, v.caption, {0, 0, v.width, v.height}, SystemMenu | MdiChild | Resizable | Maximizable);
    w.timer = v.timer;
    if (v.fontWeight)
        w.font.weight = v.fontWeight;
    const int right = v.width - 4; // the sheet's right edge, where the row of buttons ends
    ControlDecl sheet = control(ControlKind::Sheet, ctl::sheet, {}, {4, 4, right - 4, v.height - 8});
    sheet.children.push_back(boutEventTab(v));
    sheet.children.push_back(boutSidesTab(v));
    w.controls.push_back(sheet);

    // the row of buttons at the top, to the right of the tabs
    std::vector<ControlDecl> row;
    ControlDecl save = saveButton(v, {0, 0, 72, 13});
    save.icon = QStringLiteral("SAVE.ICO");
    row.push_back(save);
    if (v.rereadOnSecondTab)
        row.push_back(tipped(button(v.sidesReset, QStringLiteral("Reset"), {0, 0, 44, 13}),
                             QStringLiteral("Get results from external score cards.")));
    if (v.resetInRowOnSecondTab) // shown while the second tab is (the form shows and hides it)
        row.push_back(button(v.sidesReset, QStringLiteral("Reset"), {0, 0, 44, 13}).with(Hidden));
    for (const Started& r : v.reports)
        row.push_back(tipped(button(s(r.control), s(r.text), {0, 0, 44, 13}), s(r.tip ? r.tip : "")));
    if (!v.rereadOnSecondTab)
        row.push_back(tipped(button(v.rereadControl, v.rereadCaption, {0, 0, 52, 13}),
                             QStringLiteral("Get results from external score cards.")));
    ControlDecl ok =
        tipped(button(ctl::ok, v.okCaption, {0, 0, 44, 13}), QStringLiteral("Accept data and close the window"));
    ok.flags |= Default;
    ControlDecl cancel =
        tipped(button(ctl::cancel, QStringLiteral("&Cancel"), {0, 0, 44, 13}), QStringLiteral("Cancel operation"));
    cancel.flags |= Cancel;
    if (v.boutPictures) {
        ok.icon = QStringLiteral("WAOK.ICO");
        cancel.icon = QStringLiteral("WACANCEL.ICO");
    }
    row.push_back(ok);
    row.push_back(cancel);
    int x = right;
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
        x -= it->at.w + 2;
        it->at.x = x;
        it->at.y = 3;
    }
    for (ControlDecl& c : row)
        w.controls.push_back(c);
    for (ControlDecl& c : w.controls) {
        retext(c, v.texts, 0);
        squareLookups(c);
        repicture(c, v.pictures);
    }
    return w;
}

void collectButtons(const std::vector<ControlDecl>& list, QStringList& out)
{
    for (const ControlDecl& c : list) {
        if (c.kind == ControlKind::Button && !c.name.isEmpty())
            out.push_back(c.name.toUpper());
        collectButtons(c.children, out);
    }
}

} // namespace

QStringList buttonNames(const WindowDecl& window)
{
    QStringList out;
    collectButtons(window.controls, out);
    return out;
}

namespace {

WindowDecl generatedWindow(const FormVariant& v)
{
    if (v.layout == Layout::Eight)
        return eightWindow(v);
    if (v.layout == Layout::TeamEight)
        return teamWindow(v);
    if (v.layout == Layout::Bout)
        return boutWindow(v);
    const At size{0, 0, v.width, v.height};
    WindowDecl w = windowHead(v.name, v.caption, size, SystemMenu | MdiChild | Resizable | Maximizable);
    w.timer = v.timer;
    w.savePosition = v.keepsPosition;

    // "Resultado" comes first (the first field) and lies outside the visible area.
    ControlDecl resultado =
        button(ctl::resultado, QStringLiteral("Resultado"), v.wizard ? At{821, 442, 49, 14} : At{600, 424, 40, 14});
    if (v.resultadoHidden)
        resultado.flags |= Hidden;
    w.controls.push_back(resultado);

    // The wizard's pages fill the window under its row of buttons; "Windows Tab" turns them.
    ControlDecl sheet = control(ControlKind::Sheet, ctl::sheet, {},
                                v.wizard ? At{4, v.footRow ? 4 : 20, size.w - 8, 421} : At{4, 4, 577, 414});
    if (v.wizard)
        sheet.flags |= NoTabRow;
    sheet.children.push_back(competitionTab(v));
    for (int tab = 0; tab < 4; ++tab)
        sheet.children.push_back(competitorsTab(v, tab));
    if (v.laterTabs == LaterTabs::FinalsAndDraw) {
        sheet.children.push_back(finalsTab(v));
        sheet.children.push_back(drawTab(v));
    } else {
        sheet.children.push_back(semiFinalsTab(v));
        sheet.children.push_back(finalBoutTab(v));
    }
    hideNamed(sheet, v.hidden);
    retext(sheet, v.texts, 0);
    w.controls.push_back(sheet);

    if (v.wizard) {
        addButtonRow(w, v, size.w - 4, v.footRow ? size.h - 17 : 3);
        return w;
    }
    addOkButton(w, v, 90);
    w.controls.push_back(cancelIcon({98, buttonRow(v), 24, 16}));
    const int x = addReportsAndSave(w, v, 126, true, 70);
    w.controls.push_back(tabMenuButton({x, buttonRow(v), 60, 16}));
    return w;
}

} // namespace

WindowDecl kataEventWindow(const FormVariant& v)
{
    WindowDecl w = generatedWindow(v);
    renameAsDesigned(w.controls, v);
    return w;
}

} // namespace qv::arenadesk::kata16
