/*
 * Builds the controls of the kumite bracket windows as ControlDecl values and fills a
 * BracketProfile with the names of those controls. A chart window is put together by appending to
 * a page: boutBox calls slotRow once for each competitor of a bout, while infoRows, queueAndRandom
 * and counters add the event's own data. The helpers that fill the profile refer to controls
 * purely by name, so they work only while both sides spell a name alike. That spelling comes from
 * a few small functions at the top, or is written out as a literal in the same form.
 */
#include "arenadesk/kumite/chart_parts.h"

#include "arenadesk/window_head.h"
#include "database/schema.h"

namespace qv::arenadesk::kumite::parts {

using namespace qv::fw;
using qv::kumite::Slot;

// Puts the record prefix before a bare field name, so QUEUE becomes KE24:QUEUE. A control's name
// is this text with a question mark in front.
QString use(const QString& bare)
{
    return QStringLiteral("KE24:") + bare;
}

// The index is a position in the dictionary's field list of KumiteIndividual, which is how a Slot
// refers to its fields. It must lie within that list, and reordering the dictionary's fields
// changes what every stored index means.
QString fieldOf(int index)
{
    return use(QString::fromStdString(
        qv::db::dictionary().find("KumiteIndividual")->fields()[static_cast<size_t>(index)].name));
}

QString boxOf(int index)
{
    return QLatin1Char('?') + fieldOf(index);
}

// Sits one unit below the given y and is one unit lower in height than an entry, so a prompt and
// an entry can be passed the same y and still line up.
ControlDecl promptAt(const QString& text, int x, int y, int w)
{
    return prompt(text, {x, y + 1, w, 10});
}

// The name is assigned in all cases, so an empty argument replaces whatever name the entry had
// before.
ControlDecl entryAt(const QString& field, const QString& picture, int x, int y, int w, const QString& name)
{
    ControlDecl e = entry(field, picture, {x, y, w, 11});
    e.name = name;
    return e;
}

ControlDecl checkAt(const QString& name, const QString& text, const QString& field, At at)
{
    return checkBox(field, text, at, name);
}

// An empty name is replaced by the one derived from the field: QUEUE would give ?KE24:QUEUE.
ControlDecl fieldCheck(const char* bare, const QString& text, At at, const QString& name)
{
    const QString field = use(QString::fromLatin1(bare));
    return checkAt(name.isEmpty() ? QLatin1Char('?') + field : name, text, field, at);
}

ControlDecl heading(const QString& text, int x, int y, int w)
{
    return control(ControlKind::String, {}, text, {x, y, w, 10});
}

// Lays the row out from left to right, with x as a running cursor. With x 10, promptWidth 30,
// nameWidth 100, dojoWidth 80 and no field prompts, the name starts at 40, the dojo at 142 and the
// next control at 224. There the result box comes first and the points follow at 236, or, with
// resultLast, the points come first and the box follows at 244.
void slotRow(std::vector<ControlDecl>& page, const ChartStyle& style, const QString& text, const Slot& s, int x, int y,
             int promptWidth)
{
    page.push_back(promptAt(text, x, y, promptWidth));
    x += promptWidth;
    page.push_back(entryAt(fieldOf(s.name), QStringLiteral("@s30"), x, y, style.nameWidth));
    x += style.nameWidth + 2;
    if (style.fieldPrompts) {
        page.push_back(promptAt(QStringLiteral("&Dojo:"), x, y, 20));
        x += 20;
    }
    page.push_back(entryAt(fieldOf(s.dojo), QStringLiteral("@s20"), x, y, style.dojoWidth));
    x += style.dojoWidth + 2;
    // The box gets its boxOf name here only when the style asks for it. A chart that also uses
    // resultPair needs that, because the pairs are stored under the same names.
    auto result = [&](int at) {
        ControlDecl box =
            checkAt(style.namedResult ? boxOf(s.result) : QString(), {}, fieldOf(s.result), {at, y + 1, 10, 10});
        page.push_back(style.resultTip.isEmpty() ? box : tipped(box, style.resultTip));
    };
    if (!style.resultLast) {
        result(x);
        x += 12;
    }
    if (style.fieldPrompts) {
        page.push_back(promptAt(QStringLiteral("Points:"), x, y, 24));
        x += 24;
    }
    page.push_back(entryAt(fieldOf(s.points), QStringLiteral("@n-7B"), x, y, 18));
    if (style.resultLast)
        result(x + 20);
}

// The children are given page coordinates, already offset by the bout's x and y, rather than
// positions relative to the group. The group is pushed last because the page receives a copy, so a
// child added afterwards would be missing from it.
void boutBox(std::vector<ControlDecl>& page, const ChartStyle& style, const BoutBox& d)
{
    // A boutWidth of zero means the width follows the prompt: a promptWidth of 30 gives 170.
    const int width = style.boutWidth ? style.boutWidth : d.promptWidth + 140;
    // The offsets below are meant for a button of 12. A side of 16 makes beyond 4, which moves the
    // number entry from 42 to 46 and the on-deck box from 90 to 94, and the group grows to a
    // height of 50.
    const int side = style.boutButton, beyond = side - 12; // what follows the button moves with its side
    ControlDecl box = control(ControlKind::Group, {}, d.label, {d.x, d.y, width, 34 + side});
    slotRow(box.children, style, d.first, d.a, d.x + 2, d.y + 8, d.promptWidth);
    slotRow(box.children, style, d.second, d.b, d.x + 2, d.y + 20, d.promptWidth);
    ControlDecl bout = tipped(button(d.button, {}, {d.x + 4, d.y + 32, side, side}), style.boutTip);
    bout.icon = QStringLiteral("kumite1.png");
    box.children.push_back(bout);
    box.children.push_back(entryAt(use(d.number), style.numberPicture, d.x + 42 + beyond, d.y + 33, 30, d.numberName));
    // A bout without an on-deck field gets no such check box.
    if (!d.onDeck.isEmpty())
        box.children.push_back(
            tipped(checkAt({}, d.onDeckText, use(d.onDeck), {d.x + 90 + beyond, d.y + 34, 60, 10}), style.onDeckTip));
    page.push_back(box);
}

// Returns the y of the first free row below the block: three rows starting at 20 end with 62, and
// an empty list returns y unchanged.
int infoRows(std::vector<ControlDecl>& page, const std::vector<InfoRow>& rows, int y, int promptWidth)
{
    const int x = 12 + promptWidth;
    for (const InfoRow& r : rows) {
        page.push_back(promptAt(QString::fromLatin1(r.prompt), 10, y, promptWidth));
        ControlDecl e = entryAt(use(QString::fromLatin1(r.field)), QString::fromLatin1(r.picture), x, y, r.width);
        if (r.readOnly)
            e.flags |= ReadOnly | Skip;
        page.push_back(e);
        // The lookup button is optional and stands two units to the right of its entry. Its name
        // has to match the button named in the LookupRow for the same field.
        if (r.lookup)
            page.push_back(
                button(QString::fromLatin1(r.lookup), QString::fromLatin1(r.lookupText), {x + 2 + r.width, y, 12, 11}));
        y += 14;
    }
    return y;
}

// The control's name and the variable it shows are spelled differently, so neither can be derived
// from the other.
ControlDecl categoryInfo(int x, int y, int w)
{
    ControlDecl d = entryAt(QStringLiteral("LOC:DIVISIONINFO"), QStringLiteral("@s45"), x, y, w,
                            QStringLiteral("?KAT:DIVICIONINFO"));
    d.flags |= ReadOnly | Skip;
    return d;
}

// Returns the y of the Random row itself, unlike infoRows: starting at 100 it returns 114. A
// caller that places something below must add its own step.
int queueAndRandom(std::vector<ControlDecl>& page, int y, int promptWidth)
{
    const int x = 12 + promptWidth;
    page.push_back(promptAt(QStringLiteral("Queue:"), 10, y, promptWidth));
    ControlDecl queue = control(ControlKind::DropList, QStringLiteral("?KE24:QUEUE"), {}, {x, y, 80, 11});
    queue.use = use(QStringLiteral("QUEUE"));
    // Texts and their # values alternate in this list, so a new state needs both parts.
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    page.push_back(queue);
    y += 14;
    page.push_back(promptAt(QStringLiteral("Random:"), 10, y, promptWidth));
    ControlDecl spin = control(ControlKind::Spin, QStringLiteral("?KE24:RANDOM"), {}, {x, y, 30, 11});
    spin.use = use(QStringLiteral("RANDOM"));
    spin.picture = QStringLiteral("@n5");
    spin.low = 1;
    spin.high = 3;
    page.push_back(spin);
    return y;
}

// Both entries are bound to names without the record prefix. With x 10 and promptWidth 40 the
// count stands at 52 and the bye count at 86, four units after the first entry ends.
void counters(std::vector<ControlDecl>& page, const QString& text, int x, int y, int promptWidth,
              const QString& countPicture, const QString& byePicture)
{
    const int countX = x + promptWidth + 2;
    page.push_back(promptAt(text, x, y, promptWidth));
    ControlDecl count = entryAt(QStringLiteral("COUNTRECORDSPANTALLA"), countPicture, countX, y, 30,
                                QStringLiteral("?COUNTRECORDSPANTALLA"));
    count.flags |= ReadOnly | Skip;
    page.push_back(count);
    ControlDecl bye =
        entryAt(QStringLiteral("BYECONUNT"), byePicture, countX + 34, y, 24, QStringLiteral("?BYECONUNT"));
    // The entry is part of the page from the start but hidden, so it takes up its place without
    // being seen.
    bye.flags |= ReadOnly | Skip | Hidden;
    page.push_back(bye);
}

// Only the parity of n matters: 1 and 3 give the reddish button with Karate-2.png, 2 and 4 the
// bluish one with Karate-1.png.
ControlDecl pickButton(const QString& name, int n, At at)
{
    ControlDecl pick = button(name, {}, at);
    pick.icon = n % 2 ? QStringLiteral("Karate-2.png") : QStringLiteral("Karate-1.png");
    pick.background = n % 2 ? rgb(255, 210, 210) : rgb(210, 220, 255);
    return pick;
}

// Both layouts show the same four fields in the same order. The caller chooses just the wording of
// the fourth prompt, while its field stays CUARTOLUGARBRONCE.
ControlDecl resultsTab(const QString& caption, const QString& fourthPrompt, bool large)
{
    ControlDecl page = control(ControlKind::Tab, {}, caption, {});
    const std::pair<QString, const char*> rows[] = {{QStringLiteral("First place gold:"), "PRIMERLUGARORO"},
                                                    {QStringLiteral("Second place silver:"), "SEGUNDOLUGARPLATA"},
                                                    {QStringLiteral("Third place bronze:"), "SUPERTERCERLUGARBRONCE"},
                                                    {fourthPrompt, "CUARTOLUGARBRONCE"}};
    if (!large) {
        int y = 44;
        for (const auto& [text, field] : rows) {
            page.children.push_back(promptAt(text, 20, y, 80));
            page.children.push_back(entryAt(use(QString::fromLatin1(field)), QStringLiteral("@s20"), 104, y, 100));
            y += 16;
        }
        return page;
    }
    // The places in large letters between two pictures of the program's mark.
    for (int x : {10, 444}) {
        // The pictures cover 10 to 110 and 444 to 544. The prompts start at 114 and the entries
        // end at 440, which leaves four units on either side, so a change of one width affects the
        // others.
        ControlDecl logo = control(ControlKind::Image, {}, {}, {x, 48, 100, 100});
        logo.icon = QStringLiteral("qvn1024.png");
        page.children.push_back(logo);
    }
    int y = 52;
    for (const auto& [text, field] : rows) {
        ControlDecl p = promptAt(text, 114, y + 2, 150);
        ControlDecl e = entryAt(use(QString::fromLatin1(field)), QStringLiteral("@s20"), 266, y, 174);
        // The font and height are set before the push, because the page stores copies of p and e.
        for (ControlDecl* d : {&p, &e}) {
            d->font.size = 12;
            d->font.weight = 700;
            d->at.h = 16;
        }
        page.children.push_back(p);
        page.children.push_back(e);
        y += 24;
    }
    return page;
}

void okCancel(std::vector<ControlDecl>& controls, int x, bool elite)
{
    ButtonRowAt at;
    at.x = x;
    at.y = 3;
    at.width = 45;
    ButtonText ok{QStringLiteral("?OK"), QStringLiteral("&OK"), QStringLiteral("Accept data and close the window")};
    ButtonText cancel{QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), QStringLiteral("Cancel operation")};
    if (elite) { // the elite windows show the pictures beside the captions
        ok.icon = QStringLiteral("WAOK.ICO");
        cancel.icon = QStringLiteral("WACANCEL.ICO");
    }
    addOkCancel(controls, ok, cancel, at);
}

// Stores the bout in both directions, {x, y} and {y, x}, so each of the two boxes has an entry of
// its own that leads to its opposite.
void resultPair(BracketProfile& profile, const Slot& x, const Slot& y)
{
    profile.results.push_back({boxOf(x.result), boxOf(y.result)});
    profile.results.push_back({boxOf(y.result), boxOf(x.result)});
}

// Turns a bare field into the control name and the field name: CATEGORIA with ?CALLLOOKUP:2 and 3
// gives ?KE24:CATEGORIA, KE24:CATEGORIA, the button and picker 3.
void eventLookups(BracketProfile& profile, const std::vector<LookupRow>& rows)
{
    for (const LookupRow& l : rows) {
        const QString f = use(QString::fromLatin1(l.field));
        profile.lookups.push_back({QLatin1Char('?') + f, f, QString::fromLatin1(l.button), l.picker, {}});
    }
}

// The suffix of the button and the picker number do not run in step, so look up both here:
// ?CALLLOOKUP:5 goes with picker 1, and ?CALLLOOKUP with picker 2.
const std::vector<LookupRow>& smallChartLookups()
{
    static const std::vector<LookupRow> rows = {{"TATAMIMATSNO", "?CALLLOOKUP:5", 1},
                                                {"CODIGODEEVENTO", "?CALLLOOKUP", 2},
                                                {"CATEGORIA", "?CALLLOOKUP:2", 3},
                                                {"DIVICION", "?CALLLOOKUP:3", 4},
                                                {"MODALIDAD", "?CALLLOOKUP:4", 5}};
    return rows;
}

// Adds the slot's name, dojo and points controls; the result box is left out.
void writeSlotOnAccept(BracketProfile& profile, const Slot& s)
{
    profile.writeOnAccept << boxOf(s.name) << boxOf(s.dojo) << boxOf(s.points);
}

// For fields outside a slot, given by bare name. The prefix is written out here and must stay the
// same as the one in use and boxOf.
void writeOnAccept(BracketProfile& profile, std::initializer_list<const char*> bareNames)
{
    for (const char* n : bareNames)
        profile.writeOnAccept << QStringLiteral("?KE24:") + QString::fromLatin1(n);
}

// The text is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QString& eliteResultTip()
{
    static const QString s = QStringLiteral(
        "When this checkbox is selected the competitor that is behind it will advance in the key as a winner "
        "automatically the the opposite competitor will get a lost and will not advance on the key chart. If this "
        "check box is used in conjunction to the scoreboard the scoreboard once the button of get result is click "
        "automatically brings back the winner competitor and will automatically fill this check box and the computer "
        "will automatically advance to the next position.");
    return s;
}

const QString& saveAndContinueTip()
{
    static const QString s = QStringLiteral(
        "Once selected all the competitors and placed all the information of the competition on this screen press this "
        "button to save the record and proceed to the next screen. Remember to click the register competitors in order "
        "to see the competitors on the next screen.");
    return s;
}

const QString& advanceTip()
{
    static const QString s = QStringLiteral(
        "With this button you advance the competitors on the key chart &  save the information to the score record.");
    return s;
}

const QString& eliteBoutTip()
{
    static const QString s = QStringLiteral(
        "By clicking this button you will be calling the competition scoreboard that will allowed the two competitors "
        "of this bracket to compete. When this button is use the competitor that wins automatically is advance on the "
        "competition chart.");
    return s;
}

const QString& eliteOnDeckTip()
{
    // The adjacent literals are joined without a separator, so each piece but the last must end in
    // a space.
    static const QString s = QStringLiteral(
        "If you are using the ready up, or the Undeck module screen to ready up your competitors so that they could be "
        "prepared before the competition is up, by clicking this button you will be showing on the screen of ready up "
        "the two competitors they should be ready for the next combat. In Order for this to work you have to have a "
        "screen configured to display the competitors for this event.");
    return s;
}

} // namespace qv::arenadesk::kumite::parts
