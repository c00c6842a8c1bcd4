// The kata event windows as declared: each form family's own prompts, size and look-up buttons, where one window
// generator serves them all.
#include <gtest/gtest.h>

#include <functional>

#include "arenadesk/kata_forms/lookups.h"
#include "arenadesk/kata_forms/variant.h"
#include "arenadesk/kata_forms/window.h"
#include "framework/icons.h"

using namespace qv;
using namespace qv::fw;
namespace k16 = qv::arenadesk::kata16;

namespace {

// Builds kata windows from form variants and holds the resulting control trees to expected texts,
// places, tips, pictures and buttons. A test passes a FormVariant to kataEventWindow and walks the
// WindowDecl it gets back. This recursive walk hands a control to the callback before that
// control's children, so "first found" and the order of collected lists follow the declaration.
// textsOf and outside are built on it, and checkTraditionalWindow gathers the checks two
// traditional forms share. Look-up buttons take one step more: formLookups gives a button's name
// and the variant's named() turns it into the window's own.
void eachControl(const std::vector<ControlDecl>& list, const std::function<void(const ControlDecl&)>& f)
{
    for (const ControlDecl& c : list) {
        f(c);
        eachControl(c.children, f);
    }
}

// Flattens the tree into its captions, in walk order and with duplicates kept. Callers search the
// list with contains(), which compares whole strings and minds case, spaces and the "&" mark:
// "&Name:" and "Name:" are two different texts here.
QStringList textsOf(const WindowDecl& w)
{
    QStringList out;
    eachControl(w.controls, [&out](const ControlDecl& c) {
        // Controls without a caption are left out, so an empty string never stands for a prompt in
        // the list.
        if (!c.text.isEmpty())
            out << c.text;
    });
    return out;
}

// Controls that reach past the window's right or bottom edge.
QStringList outside(const WindowDecl& w)
{
    // The result is a list of readable lines rather than a bool, so a failing check can print
    // every offender with its name, text and rectangle.
    QStringList out;
    eachControl(w.controls, [&](const ControlDecl& c) {
        // A nested control is measured against the window and not against its parent, so the
        // positions are taken as window coordinates at every depth. Ending exactly on the edge is
        // allowed: in a window 585 wide, x 500 with width 85 passes and width 86 is reported. Tab
        // pages are skipped themselves, but their children are still visited.
        if (c.kind != ControlKind::Tab && (c.at.x + c.at.w > w.at.w || c.at.y + c.at.h > w.at.h))
            out << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(c.name, c.text)
                       .arg(c.at.x)
                       .arg(c.at.y)
                       .arg(c.at.w)
                       .arg(c.at.h);
    });
    return out;
}

// The elite forms' competitor buttons show the karate picture, the other sixteen-competitor forms' "..."; the elite
// windows are paged through "Windows Tab", at their own sizes; the two three-judge forms and the five-judge elite
// keep no place in the settings file; the frames of their first tab and of their later places carry no heading.
TEST(KataWindowTexts, SixteenCompetitorFormsShowDotsAndTheKaratePictureOnTheirLookUpButtons)
{
    // The table holds pointers because the variants are shared objects returned by reference. The
    // width does double duty below: it is checked itself, and it also decides the expected height
    // and whether the form is a wizard.
    const struct {
        const k16::FormVariant* v;
        bool karate;
        int width;
        bool keepsPlace;
    } cases[] = {{&k16::sixteenVariant(), false, 585, true},
                 {&k16::eliteVariant(), true, 614, false},
                 {&k16::threeJudgesSixteenVariant(), false, 585, false},
                 {&k16::threeJudgesEliteVariant(), true, 616, false}};
    for (const auto& [v, karate, width, keepsPlace] : cases) {
        SCOPED_TRACE(v->name.toStdString());
        const WindowDecl w = k16::kataEventWindow(*v);
        EXPECT_EQ(w.at.w, width);
        // Only the 585 wide windows are 442 high; the elite widths 614 and 616 both go with 445.
        EXPECT_EQ(w.at.h, width == 585 ? 442 : 445);
        EXPECT_EQ(v->wizard, width != 585) << "the elite windows page through \"Windows Tab\"";
        EXPECT_EQ(w.savePosition, keepsPlace);
        // Only captions of groups are collected, since a text such as "Semi Finals" may still
        // stand on a button, as the check of "?BUTTON4:2" below allows for.
        QStringList headings;
        eachControl(w.controls, [&headings](const ControlDecl& c) {
            if (c.kind == ControlKind::Group && !c.text.isEmpty())
                headings << c.text;
        });
        for (const char* heading :
             {"Judges Score Cards", "Competitors Selection", "Displays and Reports", "Final Places", "Semi Finals"})
            EXPECT_FALSE(headings.contains(QLatin1String(heading))) << heading << ": the frame has no heading";
        // the look-up buttons as the window names them, the registrations' among them
        QStringList lookUps, registrations;
        // The look-ups come from the variant's rounds and number of competitors, with button names
        // that are not yet the window's. Without named() the later comparison with c.name would
        // miss buttons that this variant renames.
        for (const eventforms::Lookup& l : k16::formLookups(v->lookupRounds, v->competitors)) {
            lookUps << v->named(l.button);
            // The field decides what counts as a registration, not the button: the prefix takes in
            // competitors 1 to 16 whatever number their buttons carry.
            if (l.control.startsWith(QStringLiteral("?KE:REGISTRACIONCOMPETIDOR")))
                registrations << v->named(l.button);
        }
        // The counters prove that the walk met the buttons at all; without them a window that
        // lacks its look-up buttons would pass, as the checks inside the callback would not run.
        int pictures = 0, dots = 0;
        eachControl(w.controls, [&](const ControlDecl& c) {
            // Both name and text have to match, because the same control name can carry another
            // caption in another form. A form without this pair is not failed here.
            if (c.name == QStringLiteral("?BUTTON4:2") && c.text == QStringLiteral("Semi Finals")) {
                EXPECT_EQ(c.tip, QStringLiteral(" Print results")) << "Semi Finals";
            }
            if (c.name == QStringLiteral("?RANDOM")) { // the thousand characters that every sixteen form shows
                // The opening words and the length are enough here; the full wording is compared
                // for two of these forms in NamesTipsAndPicturesAsTheirDesignGivesThem.
                EXPECT_TRUE(c.tip.startsWith(QStringLiteral("With this random button you will select all the")));
                EXPECT_EQ(c.tip.size(), 1000);
            }
            // The return leaves only the callback for this control; the walk goes on with its
            // children and the controls after it.
            if (c.kind != ControlKind::Button || !lookUps.contains(c.name))
                return;
            // Even in an elite form only the registrations' buttons carry the picture. Its event
            // and kata look-ups fall to the other branch and must show dots.
            if (karate && registrations.contains(c.name)) {
                EXPECT_TRUE(c.text.isEmpty()) << c.name.toStdString();
                // A non-empty icon name would not be enough: the name must also lead to a built-in
                // picture, or the button, having no text, would show nothing.
                EXPECT_FALSE(builtInPicture(c.icon).isEmpty()) << c.name.toStdString();
                ++pictures;
            } else {
                EXPECT_EQ(c.text, QStringLiteral("...")) << c.name.toStdString();
                ++dots;
            }
        });
        // One picture for each of the sixteen registrations in an elite form, and none elsewhere.
        EXPECT_EQ(pictures, karate ? 16 : 0);
        // The bound is a minimum because the forms differ in what else they look up. In the elite
        // forms the registrations are counted as pictures, which leaves 5 + 16 = 21 as the floor;
        // in the other two the sixteen registration buttons land in this count as well.
        EXPECT_GE(dots, 5 + 16); // the event's five and the sixteen katas at least
    }
}

// The three-judge form's "Get Results" stand on its second and third tabs, "Print" and "Save results" on the third;
// none of them under the sheet.
TEST(KataWindowTexts, TheThreeJudgeFormsResultButtonsStandOnItsTabs)
{
    const WindowDecl w = k16::kataEventWindow(k16::threeJudgesVariant());
    // Looks at one level only, unlike eachControl. That is what lets the test tell a button
    // standing directly on a tab from one standing on the window itself or inside a group.
    auto namesIn = [](const std::vector<ControlDecl>& list) {
        QStringList out;
        for (const ControlDecl& c : list)
            if (c.kind == ControlKind::Button)
                out << c.name;
        return out;
    };
    // The sheet is expected to be the window's first control, and its kind is asserted before its
    // children are read as tabs.
    const ControlDecl& sheet = w.controls.front();
    ASSERT_EQ(sheet.kind, ControlKind::Sheet);
    // Must stop the test on failure, since the lines below index tabs 1 and 2 directly. The index
    // starts at 0, so children[1] is the second tab.
    ASSERT_EQ(sheet.children.size(), 3u);
    // Comparing whole lists fixes the number and the order of the buttons too: an extra button
    // directly on the tab fails just as a missing one does.
    EXPECT_EQ(namesIn(sheet.children[1].children), QStringList{"?BUTTON6:2"});
    EXPECT_EQ(namesIn(sheet.children[2].children), (QStringList{"?BUTTON6:3", "?BUTTON4", "?SAVE"}));
    // These are the window's own direct controls, the sheet's neighbours, so a button that moved
    // from a tab to the foot of the window would turn up here.
    const QStringList under = namesIn(w.controls);
    for (const char* name : {"?BUTTON6:2", "?BUTTON6:3", "?BUTTON4", "?SAVE", "?BUTTON2:2"})
        EXPECT_FALSE(under.contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(outside(w).isEmpty()) << outside(w).join(QLatin1Char('\n')).toStdString();
}

// The four forms are held to texts from both sides: what they must show and what belongs to a
// sister form and must not appear. The second list matters because one generator builds them all,
// and a prompt leaking from one family to another would otherwise go unnoticed.
TEST(KataWindowTexts, EachEightCompetitorFormHasItsOwnPromptsAndSize)
{
    // The variant is held by reference, so it has to outlive the table; the other members are
    // copies.
    struct Case {
        const k16::FormVariant& v;
        int width, height;
        QStringList shown;
        QStringList notShown;
    };
    // Texts that none of the four forms may show; each row's notShown list starts from these two.
    const QStringList shared = {QStringLiteral("&Points:"), QStringLiteral("Place draw")};
    const Case cases[] = {
        {k16::sevenJudgesVariant(),
         700,
         342,
         {"Event Code:",
          "&Event Date:",
          "Tournament Name:",
          "City:",
          "Address:",
          "Tournament director::",
          "Division:",
          "Registracion Competidor 1:",
          "Registracion Competidor 8:",
          "Country",
          "Gold name:",
          "Gold points:",
          "Silver points:",
          "Bronze Points:",
          "First place draw",
          "Second pleaseDraw",
          "Third place draw",
          "School Name:",
          "Results T1:",
          "Results  A4:",
          "Results  A7:",
          "Judge7 T:",
          "Judge7 A:",
          "Competidor1",
          "Card Manual 7",
          "Close SB Windows:",
          "COMPETIDOR 1",
          "COMPETIDOR 8"},
         shared + QStringList{"Organization name:", "Register competitor 1:", "Result A4:", "Results A4:", "&Name:",
                              "School name:", "Competidor 1", "Judges Score Cards", "Competitors and Displays"}},
        {k16::threeJudgesVariant(),
         585,
         442,
         {"TID:", "Event Code:", "Date:", "Tournament Name:", "Tournament director:", "Registracion Competidor 1:",
          "Gold points:", "Silver points:", "Bronze Points:", "Second place draw",
          "Name:", "Judge 1:", "Card Manual 3:", "Competidor1", "School name:", "Get Results", "Save results"},
         shared + QStringList{"&TID:", "Organization name:", "Register competitor 1:", "&Name:", "Results T2:",
                              "Results A2:", "Competidor 1", "School Name:", "Judges Score Cards",
                              "Competitors and Displays"}},
        {k16::fiveJudgesEightVariant(),
         585,
         442,
         {"&TID:", "Event code:", "Organization name:", "Register competitor 1:", "&Gold Name:", "&Gold points:",
          "&Silver name:", "&Bronze Name:", "&Bronze name:", "&Bronze point:", "Second place to draw",
          "&Name:", "&Judge 1:", "Judge 1:", "Result:", "ALTO:", "Jueses o Manual", "COMPETIDOR 4"},
         shared},
        {k16::traditionalVariant(),
         590,
         345,
         {"&TID:",
          "Tatami Mats No:",
          "Event code:",
          "Date:",
          "Tournament name:",
          "City:",
          "Address:",
          "Organization:",
          "Category:",
          "Division:",
          "Modality:",
          "Queue:",
          "Close Windows:",
          "Register Competitors 1:",
          "Register Competitors 8:",
          "Kata:",
          "Country:",
          "Register Competitors",
          "Results Display",
          "Results Full 2",
          "Results Full",
          "Gold:",
          "Silver:",
          "Bronze:",
          "Draw in the first place",
          "Draw in the second place",
          "Draw in the third place",
          "Draw in the fourth place",
          "Competitor",
          "Name:",
          "Last Name:",
          "Dojo:",
          "Color:",
          "Results:",
          "Judge 5:",
          "Tiebreaker",
          "Alto:",
          "Bajo:",
          "T:",
          "Print",
          "Save Results",
          "Get Results"},
         shared +
             QStringList{"Close SB Windows:", "Resultado", "Jueses o Manual", "Judge Card 1", "COMPETIDOR",
                         "School name:", "&Name:", "Organization name:", "&Event date:", "Results T:", "Results A:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name.toStdString());
        const WindowDecl w = k16::kataEventWindow(c.v);
        EXPECT_EQ(w.at.w, c.width);
        EXPECT_EQ(w.at.h, c.height);
        // Collected once per window, as both lists below are checked against it.
        const QStringList texts = textsOf(w);
        for (const QString& t : c.shown)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        // The near misses are deliberate. The seven-judge form must show "Results  A4:" with two
        // spaces and must not show "Results A4:" with one; likewise it shows "Competidor1" and not
        // "Competidor 1". Tidying a caption's spacing or case in the generator therefore fails
        // here.
        for (const QString& t : c.notShown)
            EXPECT_FALSE(texts.contains(t)) << t.toStdString();
        // The offending controls are printed on one line, separated by bars.
        EXPECT_TRUE(outside(w).isEmpty()) << outside(w).join(QLatin1Char('|')).toStdString();
    }
    // the seven-judge form's own tip, picture and named prompt
    QStringList tips, drawIcons, namedPrompts;
    // One walk fills three lists. They are compared in full afterwards, so these details must
    // occur as often as listed and in the order of the walk.
    eachControl(k16::kataEventWindow(k16::sevenJudgesVariant()).controls, [&](const ControlDecl& c) {
        // Field and tip are joined into one string, which shows in a failure which of the eight
        // competitors' totals has a tip. Only competitor 6 is expected to have one.
        if (!c.tip.isEmpty() && c.use.startsWith(QStringLiteral("KE:RESULTADOTC")))
            tips << c.use + QLatin1Char('=') + c.tip;
        if (c.text == QStringLiteral("Drawl Resolution"))
            drawIcons << c.icon;
        // Prompts without a name are left out, so the list holds just those that can be addressed
        // by name.
        if (c.kind == ControlKind::Prompt && !c.name.isEmpty())
            namedPrompts << c.name + QLatin1Char('=') + c.text;
    });
    EXPECT_EQ(tips, QStringList{QStringLiteral("KE:RESULTADOTC6=ResultadoTC6")});
    EXPECT_EQ(namedPrompts, (QStringList{QStringLiteral("?KE:DIVICIONCODE:PROMPT=Category:"),
                                         QStringLiteral("?TAT:TATAMIMATSNO:PROMPT:2=Tatami Mats No:"),
                                         QStringLiteral("?KE:JUEZ6C1:PROMPT=Judge 6 T:")}));
    // Asserted before front() is called, which must not be used on an empty list.
    ASSERT_EQ(drawIcons.size(), 1);
    EXPECT_FALSE(builtInPicture(drawIcons.front()).isEmpty());
}

// What single controls of the three- and seven-judge windows show: the seven-judge entries' own widths and signs
// (which the three-judge window takes too), the eight-competitor three-judge "Get Results" without a tip and the
// hidden "Display SemiFinals", the three-judge sixteen-competitor forms' "Print 8" without a tip and their ninth
// competitor's group read as the others.
TEST(KataWindowTexts, SingleControlsShowTheirOwnPicturesTipsAndVisibility)
{
    // Short names for the variants that recur in the table; the references point to the same
    // shared objects the accessors return.
    const k16::FormVariant& seven = k16::sevenJudgesVariant();
    const k16::FormVariant& three = k16::threeJudgesVariant();
    const k16::FormVariant& sixteen3 = k16::threeJudgesSixteenVariant();
    const k16::FormVariant& elite3 = k16::threeJudgesEliteVariant();
    // The optional members separate "not checked" from "must be empty": a null tip skips the
    // check, while "" demands that there be no tip. The hidden flag has no such third state, so a
    // row that leaves it out still requires the control to be visible.
    const struct {
        const k16::FormVariant& v;
        const char* control; // a control's name, or the field its entry shows
        const char* picture; // nullptr: not checked
        const char* tip;     // nullptr: not checked; "" none
        bool hidden = false;
        const char* text = nullptr; // nullptr: not checked
    } cases[] = {
        {seven, "KE:REGION", "@s40", nullptr},
        {seven, "KE:MUNICIPIO", "@s40", nullptr},
        {seven, "KE:MODALIDAD", "@s30", nullptr},
        {seven, "KE:CATEGORIACODE", "@s30", "Categorias"},
        {seven, "KE:DIVICION", "@s30", "Divisiones"},
        {seven, "KE:KATAC5", "@s40", nullptr},
        {seven, "KE:PAISC8", "@s40", nullptr},
        {seven, "KE:PRIMERLUGARNOMBRE", "@s45", nullptr},
        {seven, "KE:CUARTOLUGARNOMBRE", "@s45", nullptr},
        {seven, "KE:SEGUNDOLUGARPUNTOS1", "@n-6.2", nullptr},
        {seven, "KE:DESPLEGAEMPATES4", "@n-10", nullptr},
        {seven, "KE:RESULTADOC1", "@n-6.2", nullptr},
        {seven, "KE:RESULTADOTC6", "@n-6.2", "ResultadoTC6"},
        {seven, "KE:RESULTADOAC8", "@n-6.2", nullptr},
        {seven, "KE:JUEZ7AC8", "@n-5.2B", nullptr},
        {seven, "KE:JUEZ1TC1", "@n-5.2B", nullptr},
        {seven, "KE:KATAJUEZCARD7", "@n-10B", nullptr},
        {three, "KE:JUEZ3TC8", "@n-5.2B", nullptr},
        {three, "KE:REGION", "@s40", nullptr},
        {three, "KE:KATAC8", "@s40", nullptr},
        {three, "KE:TERCERLUGARPUNTOS", "@n-6.2", nullptr},
        {three, "KE:RESULTADOC4", "@n-6.2", nullptr},
        {three, "KE:DESPLEGAEMPATES2", "@n-10", nullptr},
        {three, "KE:KATAJUEZCARD3", "@n-10B", nullptr},
        {seven, "KE:NOMBRECOMPETIDOR1", "@s20", nullptr},
        {three, "?BUTTON6:2", nullptr, ""},
        {three, "?BUTTON6:3", nullptr, ""},
        {three, "?BUTTON4", nullptr, " Print results"},
        {sixteen3, "?BUTTON3:4", nullptr, nullptr, true},
        {sixteen3, "?BUTTON3", nullptr, nullptr, false},
        {elite3, "?BUTTON3:4", nullptr, nullptr, false},
        {sixteen3, "?BUTTON4", nullptr, ""}, // "Print 8" without a tip
        {elite3, "?BUTTON4", nullptr, ""},
        {k16::eliteVariant(), "?BUTTON4", nullptr, " Print results"},
        {sixteen3, "?GROUP9:17", nullptr, nullptr, false, "Competidor9"},
        {elite3, "?GROUP9:17", nullptr, nullptr, false, "Competidor9"},
        {k16::eliteVariant(), "?GROUP9:17", nullptr, nullptr, false, "Competidor 9"},
    };
    // The window is built anew for each row, which keeps the rows independent of one another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.name.toStdString() + " " + c.control);
        const WindowDecl w = k16::kataEventWindow(c.v);
        // Points into w, so w has to be a named local that lives as long as the pointer is used.
        const ControlDecl* found = nullptr;
        eachControl(w.controls, [&](const ControlDecl& d) {
            // The first match in walk order is kept, which settles which one is judged when a
            // field is shown by two entries. Field names are compared for entries only, so another
            // kind of control bound to the same field is not taken by mistake.
            if (!found && (d.name == QLatin1String(c.control) ||
                           (d.kind == ControlKind::Entry && d.use == QLatin1String(c.control))))
                found = &d;
        });
        // Ends the whole test if the control is missing, because the lines below read through the
        // pointer; the rows after it are then not reached.
        ASSERT_TRUE(found);
        if (c.picture) {
            EXPECT_EQ(found->picture, QLatin1String(c.picture));
        }
        if (c.tip) {
            EXPECT_EQ(found->tip, QLatin1String(c.tip));
        }
        // Masks out the one flag, so other bits set in flags do not disturb the comparison. The
        // "?BUTTON3:4" rows show the use: hidden in the three-judge sixteen form, visible in its
        // elite twin.
        EXPECT_EQ((found->flags & Hidden) != 0, c.hidden);
        if (c.text) {
            EXPECT_EQ(found->text, QLatin1String(c.text));
        }
    }
}

// The traditional form's low window: OK and Cancel over the sheet, its tabs' controls under the tab row and inside the
// sheet, none over another, and each slot's tiebreak total shown twice ("Results:" the second showing, "T:" the first).
// The three team kata bout windows: each at its own size, every control inside it, their own prompts, the five-judge
// window bold, the seven-judge window's OK and Cancel with their pictures.
TEST(KataWindowTexts, EachTeamKataBoutWindowHasItsOwnSizeAndTexts)
{
    // A weight of 0 is the value expected of a window that declares no weight of its own, and
    // groups holds the captions of the first and the second side in that order.
    struct Case {
        const k16::FormVariant& v;
        int width, height, weight;
        QStringList shown;
        QStringList notShown;
        bool pictures;
        QString groups[2]; // the captions of the two sides' judges' groups
    };
    const Case cases[] = {
        {k16::fiveJudgesBoutVariant(),
         698,
         209,
         700,
         {"Register competitor 1:", "Event code:", "&Event date:", "&Tournament name:", "Organization name:", "&City:",
          "&Address:", "&Judge 1:", "ALTO:", "Tiebreaker"},
         {"Registracion Competidor 1:"},
         false,
         {"Competidor 1", "Competidor1"}},
        {k16::threeJudgesBoutVariant(),
         698,
         209,
         0,
         {"Registracion Competidor 1:", "Event Code:", "Date:", "Tournament Name:", "Tournament director:", "Address:",
          "City:", "Division:", "Name:", "School name:", "Judge 1:"},
         {"Register competitor 1:", "Event code:", "&Event date:", "Organization name:", "&Judge 1:", "&Name:"},
         false,
         {"Competidor 1", "Competidor1"}},
        {k16::sevenJudgesBoutVariant(),
         746,
         278,
         0,
         {"Registracion Competidor 1:", "Event Code:", "&Event Date:", "Tournament Name:", "Tournament director::",
          "Address:", "City:", "Division:", "School Name:", "Judge 7 A:"},
         {"Register competitor 1:", "Event code:", "Organization name:", "School name:", "&School name:"},
         true,
         {"Competidor1", ""}},
    };
    // As with the eight-competitor forms, the two text lists work as a pair: "Registracion
    // Competidor 1:" is required of the three- and seven-judge windows and forbidden in the
    // five-judge one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name.toStdString());
        const WindowDecl w = k16::kataEventWindow(c.v);
        EXPECT_EQ(w.at.w, c.width);
        EXPECT_EQ(w.at.h, c.height);
        // 700 for the five-judge window and 0 for the other two.
        EXPECT_EQ(w.font.weight, c.weight);
        EXPECT_TRUE(outside(w).isEmpty()) << outside(w).join(QLatin1Char('\n')).toStdString();
        const QStringList texts = textsOf(w);
        // Case counts as well: the five-judge window shows "&Event date:" and the seven-judge one
        // "&Event Date:".
        for (const QString& t : c.shown)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        for (const QString& t : c.notShown)
            EXPECT_FALSE(texts.contains(t)) << t.toStdString();
        eachControl(w.controls, [&](const ControlDecl& b) {
            if (b.name == QStringLiteral("?OK") || b.name == QStringLiteral("?CANCEL")) {
                // With pictures set, OK and Cancel each have their own icon file; without it the
                // icon must be empty, so a picture leaking into the five- or three-judge window
                // fails.
                EXPECT_EQ(b.icon, c.pictures ? (b.name == QStringLiteral("?OK") ? QStringLiteral("WAOK.ICO")
                                                                                : QStringLiteral("WACANCEL.ICO"))
                                             : QString())
                    << b.name.toStdString();
            }
            if (b.kind == ControlKind::Button && b.text == QLatin1String("...")) {
                // Comparing the pair checks width and height at once and shows both in a failure.
                EXPECT_EQ(std::pair(b.at.w, b.at.h), std::pair(12, 12)) << b.name.toStdString();
            }
        });
        // the first tab's logo at its right edge; each registered team's "..." beside its box's prompt, ahead of
        // the team's names
        const ControlDecl& first = w.controls.front().children.front();
        // Only images placed directly on the first tab are looked at. The right edge may fall
        // short of the window's by at most 20: at width 698 the logo must reach 678 or further, at
        // 746 it must reach 726.
        for (const ControlDecl& logo : first.children)
            if (logo.kind == ControlKind::Image) {
                EXPECT_GE(logo.at.x + logo.at.w, c.width - 20);
            }
        // Looks for a prompt followed by two more controls in the same box. The bound is written
        // as i + 2 < size because the size is unsigned: size - 2 would wrap round to a huge number
        // for a box with fewer than two children.
        for (const ControlDecl& box : first.children)
            for (size_t i = 0; i + 2 < box.children.size(); ++i)
                if (box.children[i].kind == ControlKind::Prompt &&
                    box.children[i].text.startsWith(QStringLiteral("Regist"))) {
                    // The order of declaration is part of what is tested: prompt, look-up button,
                    // then the entry with the team's registration. "Regist" matches both the
                    // "Register" and the "Registracion" wording.
                    const ControlDecl& button = box.children[i + 1];
                    const ControlDecl& name = box.children[i + 2];
                    EXPECT_EQ(button.text, QStringLiteral("..."));
                    EXPECT_TRUE(name.use.startsWith(QStringLiteral("KE:REGISTRACIONCOMPETIDOR")));
                    // The places must agree with that order: the button starts at or after the
                    // prompt's right end and before the entry's left edge.
                    EXPECT_LT(button.at.x, name.at.x);
                    EXPECT_GE(button.at.x, box.children[i].at.x + box.children[i].at.w);
                }
        // tab 2: the judges' groups by their controls
        for (int n = 1; n <= 2; ++n) {
            // The variant translates the general group name into its own, so the same loop serves
            // windows that name these groups differently.
            const QString group = c.v.named(QStringLiteral("?SCORES%1").arg(n)); // the five judges': "?GROUP1"
            const ControlDecl* found = nullptr;
            eachControl(w.controls, [&](const ControlDecl& g) {
                if (g.kind == ControlKind::Group && g.name == group)
                    found = &g;
            });
            // A missing group stops the test here, before its caption is read.
            ASSERT_TRUE(found) << n;
            // The index is n - 1 because the sides count from 1. The seven-judge window expects
            // "Competidor1" for side 1 and an empty caption for side 2, so the group is found by
            // name and not by its text.
            EXPECT_EQ(found->text, c.groups[n - 1]) << n;
        }
    }
}

// The elite five-judge form's charts: two at the top of each competitor tab at their design's places, the four slots
// below them, everything inside the window.
TEST(KataWindowTexts, TheEliteFormsChartsStandAtTheTopOfTheirTabs)
{
    // Kept in a local because the sheet, tabs and chart found below are iterators, references and
    // pointers into it.
    const WindowDecl w = k16::kataEventWindow(k16::eliteVariant());
    QStringList out = outside(w);
    // The lines made by outside() hold both name and text, so this drops a control that has the
    // word in either of them; whatever remains is a real failure.
    out.removeIf([](const QString& c) { return c.contains(QLatin1String("Resultado")); }); // off the window by design
    EXPECT_TRUE(out.isEmpty()) << out.join(QLatin1Char('\n')).toStdString();
    // The rectangles read x, y, width, height. Two neighbouring entries belong to one tab, the
    // left chart first: "?INSIGHT" at x 11 and "?INSIGHT:2" at x 292.
    const std::pair<const char*, At> places[] = {
        {"?INSIGHT", {11, 23, 145, 116}},    {"?INSIGHT:2", {292, 23, 145, 116}}, {"?INSIGHT:3", {7, 21, 152, 114}},
        {"?INSIGHT:4", {283, 21, 152, 114}}, {"?INSIGHT:5", {10, 22, 145, 122}},  {"?INSIGHT:6", {292, 22, 145, 122}},
        {"?INSIGHT:7", {7, 18, 146, 116}},   {"?INSIGHT:8", {290, 20, 146, 114}}};
    // Searched for by kind instead of taken from the front, so the test does not depend on where
    // the sheet stands among the window's controls.
    const auto sheet = std::find_if(w.controls.begin(), w.controls.end(),
                                    [](const ControlDecl& c) { return c.kind == ControlKind::Sheet; });
    ASSERT_NE(sheet, w.controls.end());
    const std::vector<ControlDecl>& tabs = sheet->children;
    for (const auto& [region, at] : places) {
        SCOPED_TRACE(region);
        const ControlDecl* chart = nullptr;
        const ControlDecl* tab = nullptr;
        // The tab is remembered together with the chart, because the slots to compare with are the
        // chart's neighbours on that same tab. Only direct children are searched, so a chart put
        // inside a group counts as missing.
        for (const ControlDecl& t : tabs)
            for (const ControlDecl& c : t.children)
                if (c.name == QLatin1String(region)) {
                    chart = &c;
                    tab = &t;
                }
        ASSERT_TRUE(chart);
        // Ties the four numbers together for one comparison; a difference in a single one fails
        // the chart.
        EXPECT_EQ(std::tie(chart->at.x, chart->at.y, chart->at.w, chart->at.h), std::tie(at.x, at.y, at.w, at.h));
        for (const ControlDecl& c : tab->children)
            if (c.kind == ControlKind::Group) {
                // Strictly below: "?INSIGHT" ends at 23 + 116 = 139, so a group on its tab may
                // start at 140 at the earliest.
                EXPECT_GT(c.at.y, chart->at.y + chart->at.h) << "a slot under the charts";
            }
    }
}

// Controls of the sixteen-competitor windows as their design names them and gives their tip or picture, by name or by
// field: the draw button's tip in the design's own words, the bout members' scores signed and blank when zero and their
// results six wide (the first-round slots keep theirs), the elite form's look-up buttons and score groups by their
// design's numbers, and the five-judge form's by those of its three-judge twin.
TEST(KataWindowTexts, NamesTipsAndPicturesAsTheirDesignGivesThem)
{
    // The pieces are joined by the language without anything between them, so the space at the end
    // of a piece is part of the text. The comparison below is exact, spelling and capitals
    // included.
    const QString randomTip = QStringLiteral(
        "With this random button you will select all the competitors they will be competing on this chart in order for "
        "this button to work you have to select the division of the competitors the category of the competitors and "
        "you Gotta make sure that all the competitors are registered for the event and that they are active for this "
        "competition in order to know if these competitors are active once you register them and the register screen "
        "they will turn green if the competitor is red you will have to manually input this competitor if you want "
        "them to be able to be shown on the competitor chart. A warning will be shown if the amount of competitors "
        "register for the division picked exceeds the amount of competitors allowed and this competition chart for "
        "example if you use the 8 competitive chart and you have 16 competitors available it will give you a message "
        "suggesting you to change to the 16 Competidor chart the same thing will happen if you pick the four "
        "competitors and you have more than eight.");
    // An empty tip or picture means "not checked" here, unlike the null pointers of the
    // single-control test. A row with both empty, such as the "?GROUP" ones, still has a purpose:
    // it demands that a control of that name exist exactly once.
    const struct {
        const k16::FormVariant* v;
        const char* control; // a name ("?RANDOM") or a field ("KE:JUEZ1TC1F")
        QString tip, picture;
    } rows[] = {
        {&k16::eliteVariant(), "?RANDOM", randomTip, {}},
        {&k16::sixteenVariant(), "?RANDOM", randomTip, {}},
        {&k16::eliteVariant(), "KE:JUEZ1TC1F", {}, QStringLiteral("@n-5.2B")},
        {&k16::eliteVariant(), "KE:JUEZ5AC4F", {}, QStringLiteral("@n-5.2B")},
        {&k16::eliteVariant(), "KE:JUEZ3TC2W", {}, QStringLiteral("@n-5.2B")},
        {&k16::eliteVariant(), "KE:RESULTADOC3F", {}, QStringLiteral("@n-6.2")},
        {&k16::eliteVariant(), "KE:RESULTADOTC1W", {}, QStringLiteral("@n-6.2")},
        {&k16::eliteVariant(), "KE:RESULTADOAC2W", {}, QStringLiteral("@n-6.2")},
        {&k16::eliteVariant(), "KE:TIETOTAL2F", {}, QStringLiteral("@n-10.2")},
        {&k16::eliteVariant(), "KE:JUEZ1TC1", {}, QStringLiteral("@n5.2B")},
        {&k16::eliteVariant(), "KE:RESULTADOC1", {}, QStringLiteral("@n-7.2")},
        {&k16::eliteVariant(), "?GROUP1", {}, {}},
        {&k16::eliteVariant(), "?GROUP9:17", {}, {}},
        {&k16::eliteVariant(), "?GROUP16", {}, {}},
        {&k16::eliteVariant(), "?GROUP4SF", {}, {}},
        {&k16::eliteVariant(), "?GROUP2W", {}, {}},
        {&k16::traditionalVariant(), "KE:JUEZ3TC5", {}, QStringLiteral("@n-6.2B")},
        {&k16::traditionalVariant(), "KE:PRIMERLUGARNOMBRE", {}, QStringLiteral("@s50")},
        {&k16::traditionalVariant(), "KE:SEGUNDOLUGARPUNTOS1", {}, QStringLiteral("@n-6.2")},
        {&k16::traditionalVariant(), "KE:DESPLEGAEMPATES4", {}, QStringLiteral("@n-10")},
        {&k16::traditionalVariant(), "?KE:RESULTADOAC7:2", {}, QStringLiteral("@n-6.2")},
        {&k16::fiveJudgesBoutVariant(), "KE:JUEZ4TC2", {}, QStringLiteral("@n-5.2B")},
        {&k16::fiveJudgesEightVariant(), "KE:CUARTOLUGARNOMBRE", {}, QStringLiteral("@s45")},
        {&k16::fiveJudgesEightVariant(), "KE:TERCERLUGARPUNTOS", {}, QStringLiteral("@n-6.2")},
        {&k16::fiveJudgesEightVariant(), "KE:DESPLEGAEMPATES2", {}, QStringLiteral("@n-10")},
        {&k16::fiveJudgesEightVariant(), "KE:JUEZ5TC8", {}, QStringLiteral("@n-5.2B")},
        {&k16::fiveJudgesEightVariant(), "KE:JUEZ2AC6", {}, QStringLiteral("@n-6.2")},
        {&k16::fiveJudgesBoutVariant(), "?GROUP2", {}, {}},
        {&k16::sevenJudgesBoutVariant(), "KE:JUEZ7AC1", {}, QStringLiteral("@n-5.2B")},
        {&k16::sevenJudgesBoutVariant(), "KE:RESULTADOTC2", {}, QStringLiteral("@n-6.2")},
        {&k16::sixteenVariant(), "?GROUP1", {}, {}},
        {&k16::sixteenVariant(), "?GROUP9:17", {}, {}},
        {&k16::sixteenVariant(), "?GROUP14:2", {}, {}},
        {&k16::sixteenVariant(), "?GROUP4F", {}, {}},
        {&k16::sixteenVariant(), "?CALLLOOKUP", {}, {}},
        {&k16::sixteenVariant(), "?CALLLOOKUP:26", {}, {}},
        {&k16::sixteenVariant(), "?CALLLOOKUP:32", {}, {}},
        {&k16::sixteenVariant(), "?CALLLOOKUP:49", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.v->name.toStdString() + " " + row.control);
        const QString wanted = QString::fromLatin1(row.control);
        int found = 0;
        eachControl(k16::kataEventWindow(*row.v).controls, [&](const ControlDecl& c) {
            // Name and field are compared without regard to case and for all kinds of control. A
            // control that matches by both is still counted once.
            if (c.name.compare(wanted, Qt::CaseInsensitive) != 0 && c.use.compare(wanted, Qt::CaseInsensitive) != 0)
                return;
            ++found;
            if (!row.tip.isEmpty()) {
                EXPECT_EQ(c.tip, row.tip);
            }
            if (!row.picture.isEmpty()) {
                EXPECT_EQ(c.picture, row.picture);
            }
        });
        // Exactly one match, so a field shown twice must be given by control name. That is why the
        // traditional form's row reads "?KE:RESULTADOAC7:2": its field name alone would find both
        // entries that show the total.
        EXPECT_EQ(found, 1);
    }

    // the look-up buttons: the field each one looks up, and the window's button of that name
    const struct {
        const k16::FormVariant* v;
        const char* entry;
        const char* button;
    } lookUps[] = {
        {&k16::eliteVariant(), "?KE:CODIGOEVENTO", "?CALLLOOKUP"},
        {&k16::eliteVariant(), "?KE:MODALIDAD", "?CALLLOOKUP:10"},
        {&k16::eliteVariant(), "?KE:TATAMIMATSNO", "?CALLLOOKUP:13"},
        {&k16::eliteVariant(), "?KE:REGISTRACIONCOMPETIDOR1", "?CALLLOOKUP:22"},
        {&k16::eliteVariant(), "?KE:REGISTRACIONCOMPETIDOR12", "?CALLLOOKUP:19"},
        {&k16::eliteVariant(), "?KE:KATAC8", "?CALLLOOKUP:6"},
        {&k16::eliteVariant(), "?KE:KATAC5_13", "?CALLLOOKUP:14"},
        {&k16::eliteVariant(), "?KE:NOMBRECOMPETIDOR3F", "?CALLLOOKUP:35"},
        {&k16::eliteVariant(), "?KE:KATAC1F", "?CALLLOOKUP:44"},
        {&k16::eliteVariant(), "?KE:NOMBRECOMPETIDOR2W", "?CALLLOOKUP:43"},
        {&k16::eliteVariant(), "?KE:KATAC2W", "?CALLLOOKUP:49"},
        {&k16::traditionalVariant(), "?KE:TATAMIMATSNO", "?CALLLOOKUP:10"},
        {&k16::traditionalVariant(), "?KE:CODIGOEVENTO", "?CALLLOOKUP:9"},
        {&k16::traditionalVariant(), "?KE:DIVICION", "?CALLLOOKUP:13"},
        {&k16::traditionalVariant(), "?KE:REGISTRACIONCOMPETIDOR1", "?CALLLOOKUP"},
        {&k16::traditionalVariant(), "?KE:REGISTRACIONCOMPETIDOR6", "?CALLLOOKUP:8"},
        {&k16::traditionalVariant(), "?KE:KATAC8", "?CALLLOOKUP:21"},
        {&k16::traditionalTeamVariant(), "?KE:REGISTRACIONCOMPETIDOR2", "?CALLLOOKUP:2"},
        {&k16::traditionalTeamVariant(), "?KE:KATAC1", "?CALLLOOKUP:14"},
        {&k16::fiveJudgesBoutVariant(), "?KE:CODIGOEVENTO", "?CALLLOOKUP"},
        {&k16::fiveJudgesBoutVariant(), "?KE:MODALIDAD", "?CALLLOOKUP:10"},
        {&k16::fiveJudgesBoutVariant(), "?KE:REGISTRACIONCOMPETIDOR2", "?CALLLOOKUP:23"},
        {&k16::fiveJudgesBoutVariant(), "?KE:KATAC1", "?CALLLOOKUP:2"},
        {&k16::threeJudgesBoutVariant(), "?KE:CODIGOEVENTO", "?CALLLOOKUP:3"},
        {&k16::threeJudgesBoutVariant(), "?KE:MODALIDAD", "?CALLLOOKUP"},
        {&k16::threeJudgesBoutVariant(), "?KE:REGISTRACIONCOMPETIDOR1", "?CALLLOOKUP:5"},
        {&k16::threeJudgesBoutVariant(), "?KE:KATAC2", "?CALLLOOKUP:15"},
        {&k16::sevenJudgesBoutVariant(), "?KE:TATAMIMATSNO", "?CALLLOOKUP:16"},
        {&k16::sevenJudgesBoutVariant(), "?KE:DIVICION", "?CALLLOOKUP:7"},
        {&k16::sevenJudgesBoutVariant(), "?KE:REGISTRACIONCOMPETIDOR2", "?CALLLOOKUP:10"},
        {&k16::sevenJudgesBoutVariant(), "?KE:KATAC1", "?CALLLOOKUP:2"},
    };
    // Follows one look-up from end to end: field to look-up, look-up to the variant's button name,
    // and that name to a button in the window.
    for (const auto& [v, entry, button] : lookUps) {
        SCOPED_TRACE(v->name.toStdString() + " " + entry);
        const WindowDecl w = k16::kataEventWindow(*v);
        // Held in a local because l is an iterator into it; searching the returned temporary would
        // leave the iterator dangling.
        const std::vector<eventforms::Lookup> lookups = k16::formLookups(v->lookupRounds, v->competitors);
        const auto l = std::find_if(lookups.begin(), lookups.end(),
                                    [&](const eventforms::Lookup& x) { return x.control == QLatin1String(entry); });
        ASSERT_NE(l, lookups.end());
        // The same field can have different buttons in different forms: the event code is looked
        // up by "?CALLLOOKUP" in the five-judge bout and by "?CALLLOOKUP:3" in the three-judge
        // bout.
        EXPECT_EQ(v->named(l->button), QLatin1String(button));
        int buttons = 0;
        // The comparison adds 1 or 0, so the sum is the number of controls with that name. Exactly
        // one is required, since two would make the button ambiguous and none would leave the
        // look-up without one.
        eachControl(w.controls, [&](const ControlDecl& c) { buttons += c.name == QLatin1String(button); });
        EXPECT_EQ(buttons, 1) << button;
    }
}

// The three-judge sixteen-competitor forms (the four slots two by two) and the traditional form (the four slots in a
// row): on each competitor tab the slots at the left and the two charts one above the other at the right, the
// lower-numbered pair on top, nothing over another and all inside the sheet.
TEST(KataWindowTexts, TheFormsChartsStandOneAboveTheOtherAtTheRight)
{
    // tabs is the number of competitor tabs, four slots to each: 4 tabs for sixteen competitors, 2
    // for eight. chartWidth is a limit the chart must exceed, not its exact width.
    const struct {
        const k16::FormVariant* v;
        int tabs, chartWidth;
    } cases[] = {{&k16::threeJudgesSixteenVariant(), 4, 200},
                 {&k16::threeJudgesEliteVariant(), 4, 200},
                 {&k16::traditionalVariant(), 2, 100}};
    for (const auto& [v, tabs, chartWidth] : cases) {
        SCOPED_TRACE(v->name.toStdString());
        const WindowDecl w = k16::kataEventWindow(*v);
        const auto sheet = std::find_if(w.controls.begin(), w.controls.end(),
                                        [](const ControlDecl& c) { return c.kind == ControlKind::Sheet; });
        ASSERT_NE(sheet, w.controls.end());
        // The sheet's far edges in window coordinates, the same measure that the controls on its
        // pages use.
        const int bottom = sheet->at.y + sheet->at.h, right = sheet->at.x + sheet->at.w;
        // Starts at 1 because page 0 is not a competitor tab. The page is fetched with at(), which
        // throws if the sheet has too few pages instead of reading past the end.
        for (int tab = 1; tab <= tabs; ++tab) {
            SCOPED_TRACE(tab);
            const ControlDecl& page = sheet->children.at(static_cast<size_t>(tab));
            // The page's direct children are parted into regions, which are the charts, and
            // everything else. The pointers refer to w, which outlives both lists.
            std::vector<const ControlDecl*> charts, blocks;
            for (const ControlDecl& c : page.children)
                (c.kind == ControlKind::Region ? charts : blocks).push_back(&c);
            // Stops the test unless there are exactly two, because charts[0] and charts[1] are
            // read without further checks.
            ASSERT_EQ(charts.size(), 2u);
            EXPECT_EQ(charts[0]->at.x, charts[1]->at.x);
            // Strictly less, so there must be a gap of at least one unit between the upper and the
            // lower chart.
            EXPECT_LT(charts[0]->at.y + charts[0]->at.h, charts[1]->at.y) << "one above the other";
            // The names are compared as text, and the declaration order is tied to the place by
            // this: the first chart declared must be both the upper one and the one with the lower
            // name.
            EXPECT_LT(charts[0]->name, charts[1]->name) << "the lower-numbered pair on top";
            EXPECT_LE(charts[1]->at.y + charts[1]->at.h, bottom);
            EXPECT_LE(charts[0]->at.x + charts[0]->at.w, right);
            EXPECT_GT(charts[0]->at.w, chartWidth);
            for (const ControlDecl* c : blocks) {
                EXPECT_LE(c->at.y + c->at.h, bottom) << c->text.toStdString();
                if (c->kind == ControlKind::Group) {
                    // Comparing with the upper chart is enough, as both charts were just found to
                    // start at the same x. Only groups count as blocks for this; other controls
                    // merely have to end above the sheet's bottom.
                    EXPECT_LT(c->at.x + c->at.w, charts[0]->at.x) << "the blocks at the left";
                    for (const ControlDecl* o : blocks)
                        if (o != c && o->kind == ControlKind::Group) {
                            // Two rectangles are clear of each other if one lies wholly to the
                            // right, to the left, below or above the other. Sharing an edge counts
                            // as apart: a block ending at x 100 and another starting at x 100
                            // pass.
                            const bool apart = o->at.x >= c->at.x + c->at.w || c->at.x >= o->at.x + o->at.w ||
                                               o->at.y >= c->at.y + c->at.h || c->at.y >= o->at.y + o->at.h;
                            EXPECT_TRUE(apart) << "two blocks over each other";
                        }
                }
            }
        }
    }
}

// The wizards' rows of buttons: the five-judge elite form's at the top right over its pages, the three-judge elite
// form's at the foot of the window under them; every page's controls inside the sheet.
TEST(KataWindowTexts, EachEliteFormsRowOfButtonsStandsWhereItsDesignPutsIt)
{
    // The flag says where the row of buttons is expected: true for under the sheet, false for
    // above it.
    for (const auto& [v, foot] :
         {std::pair{&k16::eliteVariant(), false}, std::pair{&k16::threeJudgesEliteVariant(), true}}) {
        SCOPED_TRACE(v->name.toStdString());
        const WindowDecl w = k16::kataEventWindow(*v);
        const auto sheet = std::find_if(w.controls.begin(), w.controls.end(),
                                        [](const ControlDecl& c) { return c.kind == ControlKind::Sheet; });
        ASSERT_NE(sheet, w.controls.end());
        // The pages' area from top to bottom; the row of buttons must keep clear of it on one
        // side.
        const int top = sheet->at.y, bottom = sheet->at.y + sheet->at.h;
        EXPECT_LE(bottom, w.at.h);
        int buttons = 0;
        for (const ControlDecl& b : w.controls)
            if (b.kind == ControlKind::Button && b.at.x + b.at.w <= w.at.w) { // "Resultado" lies off the window
                ++buttons;
                // The two comparisons with the flag work together. With foot set, a button must
                // start at or below the sheet's bottom and must not end above its top; without it
                // the reverse holds. A button standing beside or over the pages fails in both
                // cases.
                EXPECT_EQ(b.at.y >= bottom, foot) << b.text.toStdString();
                EXPECT_EQ(b.at.y + b.at.h <= top, !foot) << b.text.toStdString();
                EXPECT_LE(b.at.y + b.at.h, w.at.h) << b.text.toStdString();
            }
        // Guards the loop itself: if the filter let no button through, the checks above would
        // never have run.
        EXPECT_GE(buttons, 6);
        // The walk starts at the pages' children, so controls at every depth are held to the
        // sheet's lower edge.
        for (const ControlDecl& page : sheet->children)
            eachControl(page.children, [&](const ControlDecl& c) {
                EXPECT_LE(c.at.y + c.at.h, bottom)
                    << page.text.toStdString() << " " << c.name.toStdString() << " " << c.text.toStdString();
            });
    }
}

// The window of a traditional form: its size, font, buttons, places and the slots' totals.
void checkTraditionalWindow(const k16::FormVariant& v, const QStringList& expectedButtons)
{
    // Shared by the individual and the team form, which have the same size and weight and differ
    // in the buttons passed in. The caller sets the trace with the form's name, so a failure in
    // here tells which of them it concerns.
    const WindowDecl w = k16::kataEventWindow(v);
    EXPECT_EQ(w.at.w, 590);
    EXPECT_EQ(w.at.h, 345);
    EXPECT_EQ(w.font.weight, 700);

    // One pass parts the window's direct controls into the sheet and everything else; the latter
    // is expected to be the row above it.
    const ControlDecl* sheet = nullptr;
    QStringList above;
    for (const ControlDecl& c : w.controls) {
        if (c.kind == ControlKind::Sheet)
            sheet = &c;
        else
            above << c.name + QLatin1Char('=') + c.text;
    }
    // Leaves only this helper when it fails, not the test that called it, which then goes on with
    // the next form.
    ASSERT_TRUE(sheet);
    // A second pass is needed because the sheet's position is not known until the first has found
    // it. A control may end exactly where the sheet begins.
    for (const ControlDecl& c : w.controls) {
        if (&c != sheet) {
            EXPECT_LE(c.at.y + c.at.h, sheet->at.y) << c.name.toStdString() << " stands over the sheet";
        }
    }
    EXPECT_TRUE(above.contains(QStringLiteral("?OK=&OK"))) << above.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(above.contains(QStringLiteral("?CANCEL=&Cancel"))) << above.join(QLatin1Char('|')).toStdString();
    // the buttons by name, text and tip
    QStringList buttons;
    // Walks the whole tree, so buttons on the tabs are listed beside OK and Cancel. The look-up
    // buttons are left out by their dots.
    eachControl(w.controls, [&](const ControlDecl& c) {
        if (c.kind == ControlKind::Button && c.text != QLatin1String("..."))
            buttons << c.name + QLatin1Char('=') + c.text + QLatin1Char('/') + c.tip;
    });
    // Sorting makes the comparison independent of the order of declaration, so the expected lists
    // must be in the same order. It goes by character code: "?BUTTON3:2=" comes before "?BUTTON3="
    // because the colon sorts before the equals sign.
    buttons.sort();
    EXPECT_EQ(buttons, expectedButtons);

    // every control of a tab lies inside the sheet, under its tab row, and clear of every other control of the tab
    // but those it holds or that hold it (a box and its contents)
    const int tabRow = 16;
    // The parent is an index into the same list, -1 for a control directly on the tab. An index
    // stays valid while the list grows; a pointer to an element could be left dangling when the
    // vector moves its storage.
    struct Placed {
        const ControlDecl* c;
        int parent;
    };
    // Has to be a std::function declared with its type, because the lambda calls itself through
    // the captured name.
    std::function<void(const std::vector<ControlDecl>&, int, std::vector<Placed>&)> collect =
        [&](const std::vector<ControlDecl>& list, int parent, std::vector<Placed>& out) {
            for (const ControlDecl& c : list) {
                out.push_back({&c, parent});
                // The control was just added at the end, so its index is size - 1; its children
                // get that as their parent. Parents therefore always stand before their children
                // in the list.
                collect(c.children, static_cast<int>(out.size()) - 1, out);
            }
        };
    for (const ControlDecl& tab : sheet->children) {
        SCOPED_TRACE(tab.text.toStdString());
        std::vector<Placed> placed;
        collect(tab.children, -1, placed);
        // Climbs from the inner control through its parents until it meets the outer one or
        // reaches -1. A group thus holds its controls at every depth, not only its direct
        // children.
        auto holds = [&](int outer, int inner) {
            for (int p = placed[static_cast<size_t>(inner)].parent; p >= 0; p = placed[static_cast<size_t>(p)].parent)
                if (p == outer)
                    return true;
            return false;
        };
        auto what = [](const ControlDecl& c) {
            return (c.name + QLatin1Char(' ') + c.text + QLatin1Char(' ') + c.use).toStdString();
        };
        for (size_t i = 0; i < placed.size(); ++i) {
            const At a = placed[i].c->at;
            // The upper limit is the sheet's top plus the 16 of the tab row, so a control may
            // begin right under the tabs but not on them. The other three edges may be touched.
            EXPECT_TRUE(a.x >= sheet->at.x && a.y >= sheet->at.y + tabRow && a.x + a.w <= sheet->at.x + sheet->at.w &&
                        a.y + a.h <= sheet->at.y + sheet->at.h)
                << what(*placed[i].c) << " at " << a.x << "," << a.y;
            // Starting at i + 1 takes each pair once and never compares a control with itself.
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const At b = placed[j].c->at;
                // True only if the two share some area. With a at x 10 and width 20, a neighbour
                // at x 30 is clear, because 30 < 30 is false.
                const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                // Only "i holds j" has to be asked: i stands earlier in the list, and a control's
                // holder never comes after it.
                EXPECT_FALSE(overlap && !holds(static_cast<int>(i), static_cast<int>(j)))
                    << what(*placed[i].c) << " over " << what(*placed[j].c);
            }
        }
    }

    // The rest is about eight single slots, so a traditional form with another layout ends here.
    if (v.layout != k16::Layout::Eight)
        return;
    // the slots show their tiebreak total, twice, and neither the plain nor the technical total
    for (int n = 1; n <= 8; ++n) {
        const QString field = QStringLiteral("KE:RESULTADOAC%1").arg(n);
        QStringList names, others;
        eachControl(w.controls, [&](const ControlDecl& c) {
            // Only entries count as showing a total; a prompt or button that mentions the field is
            // ignored.
            if (c.kind != ControlKind::Entry)
                return;
            if (c.use == field)
                names << c.name;
            if (c.use == QStringLiteral("KE:RESULTADOC%1").arg(n) || c.use == QStringLiteral("KE:RESULTADOTC%1").arg(n))
                others << c.use;
        });
        // The order is checked too: the entry with the ":2" name is declared before the plain one.
        // Both show the same field, which is why they are told apart by name.
        EXPECT_EQ(names, (QStringList{QLatin1Char('?') + field + QStringLiteral(":2"), QLatin1Char('?') + field}));
        EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char('|')).toStdString();
    }
}

// The traditional form and its team twin: one low bold window with its buttons on top, each with its own buttons,
// nothing over anything else; the individual slots show their tiebreak total twice, the team's their tiebreak and
// plain totals with the first tab's picture of the slots and the individual form's prompts.
TEST(KataWindowTexts, TraditionalFormsAreALowWindowWithTheirButtonsOnTopAndNothingOverlapping)
{
    // The expected buttons are written as name=text/tip, in the sorted order that
    // checkTraditionalWindow compares with. "?BUTTON3=Results Display/" ends in the slash because
    // that button has no tip.
    const struct {
        const k16::FormVariant* v;
        QStringList buttons;
    } cases[] = {
        {&k16::traditionalVariant(),
         {"?BUTTON2=Register Competitors/Register Competitors", "?BUTTON3:2=Results Full 2/Display Full Results 2",
          "?BUTTON3:3=Results Full/Display Full Results", "?BUTTON3=Results Display/", "?BUTTON4=Print/ Print results",
          "?BUTTON5=Get Results/Get results from external score cards.", "?CANCEL=&Cancel/Cancel operation",
          "?OK=&OK/Accept data and close the window", "?SAVE=Save Results/Save and calculate results."}},
        {&k16::traditionalTeamVariant(),
         {"?BUTTON2:3=Get Result/Get results from external score cards.",
          "?BUTTON2=Register Competitors TRADITIONAL/Register Competitors", "?BUTTON4=Print/ Print results",
          "?BUTTON5=Reset/Get results from external score cards.", "?CANCEL=&Cancel/Cancel operation",
          "?OK=&OK/Accept data and close the window", "?SAVE=Save Results/Save and calculate results."}},
    };
    for (const auto& [v, expectedButtons] : cases) {
        SCOPED_TRACE(v->name.toStdString());
        checkTraditionalWindow(*v, expectedButtons);
    }
    // What follows holds for the team form alone, so its window is built once more outside the
    // loop.
    const WindowDecl team = k16::kataEventWindow(k16::traditionalTeamVariant());
    const QStringList texts = textsOf(team);
    for (const char* t : {"Register Competitors 1:", "Register Competitors 2:", "Date:", "Tournament name:",
                          "Organization:", "Competitor", "Last Name:", "Dojo:", "Results:", "R:"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    // Prompts in other forms' wording; whole strings are compared, so the required "Last Name:"
    // does not clash with the forbidden "Last name:".
    for (const char* t : {"&Name:", "&Last name:", "&School name:", "Last name:", "School name:", "COMPETIDOR"})
        EXPECT_FALSE(texts.contains(QLatin1String(t))) << t;
    int slotsPicture = 0;
    eachControl(team.controls, [&](const ControlDecl& c) {
        // Name and icon must both match on the same control, and the sum then has to be exactly
        // one.
        slotsPicture += c.name == QLatin1String("?IMAGE1:3") && c.icon == QLatin1String("qvnICON2.png");
    });
    EXPECT_EQ(slotsPicture, 1);
}

} // namespace
