// The kata event windows as declared: each form family's own prompts, size and look-up buttons, where one window
// generator serves them all.
#include <gtest/gtest.h>

#include <functional>

#include "arenadesk/kata_forms/variant.h"
#include "arenadesk/kata_forms/window.h"
#include "framework/icons.h"

using namespace qv;
using namespace qv::fw;
namespace k16 = qv::arenadesk::kata16;

namespace {

void eachControl(const std::vector<ControlDecl>& list, const std::function<void(const ControlDecl&)>& f)
{
    for (const ControlDecl& c : list) {
        f(c);
        eachControl(c.children, f);
    }
}

QStringList textsOf(const WindowDecl& w)
{
    QStringList out;
    eachControl(w.controls, [&out](const ControlDecl& c) {
        if (!c.text.isEmpty())
            out << c.text;
    });
    return out;
}

// Controls that reach past the window's right or bottom edge.
QStringList outside(const WindowDecl& w)
{
    QStringList out;
    eachControl(w.controls, [&](const ControlDecl& c) {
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

TEST(KataWindowTexts, SixteenCompetitorFormsShowDotsAndTheKaratePictureOnTheirLookUpButtons)
{
    for (const k16::FormVariant* v : {&k16::sixteenVariant(), &k16::eliteVariant(), &k16::threeJudgesSixteenVariant(),
                                      &k16::threeJudgesEliteVariant()}) {
        SCOPED_TRACE(v->name.toStdString());
        int pictures = 0, dots = 0;
        eachControl(k16::kataEventWindow(*v).controls, [&](const ControlDecl& c) {
            if (c.kind != ControlKind::Button || !c.name.startsWith(QStringLiteral("?LOOKUP")))
                return;
            if (c.name.startsWith(QStringLiteral("?LOOKUPREGISTRACIONCOMPETIDOR"))) {
                EXPECT_TRUE(c.text.isEmpty()) << c.name.toStdString();
                EXPECT_FALSE(builtInPicture(c.icon).isEmpty()) << c.name.toStdString();
                ++pictures;
            } else {
                EXPECT_EQ(c.text, QStringLiteral("...")) << c.name.toStdString();
                ++dots;
            }
        });
        EXPECT_EQ(pictures, 16);
        EXPECT_GE(dots, 5 + 16); // the event's five and the sixteen katas at least
    }
}

TEST(KataWindowTexts, EachEightCompetitorFormHasItsOwnPromptsAndSize)
{
    struct Case {
        const k16::FormVariant& v;
        int width, height;
        QStringList shown;
        QStringList notShown;
    };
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
                              "School name:", "Competidor 1"}},
        {k16::threeJudgesVariant(),
         585,
         442,
         {"TID:", "Event Code:", "Date:", "Tournament Name:", "Tournament director:", "Registracion Competidor 1:",
          "Gold points:", "Silver points:", "Bronze Points:", "Second place draw",
          "Name:", "Judge 1:", "Card Manual 3:"},
         shared + QStringList{"&TID:", "Organization name:", "Register competitor 1:", "&Name:", "Results T2:",
                              "Results A2:"}},
        {k16::fiveJudgesEightVariant(),
         585,
         442,
         {"&TID:", "Event code:", "Organization name:", "Register competitor 1:", "&Gold Name:", "&Gold points:",
          "&Silver name:", "&Bronze Name:", "&Bronze name:", "&Bronze point:", "Second place to draw",
          "&Name:", "&Judge 1:", "Judge 1:", "Result:", "ALTO:", "Jueses o Manual", "COMPETIDOR 4"},
         shared},
        {k16::traditionalVariant(),
         585,
         442,
         {"Close Windows:", "Register Competitors", "Results Display", "Gold:", "Silver:", "Bronze:",
          "Draw in the first place", "Draw in the fourth place", "Competitor", "Last Name:", "Dojo:", "Name:"},
         shared +
             QStringList{"Close SB Windows:", "Resultado", "Jueses o Manual", "COMPETIDOR", "School name:", "&Name:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name.toStdString());
        const WindowDecl w = k16::kataEventWindow(c.v);
        EXPECT_EQ(w.at.w, c.width);
        EXPECT_EQ(w.at.h, c.height);
        const QStringList texts = textsOf(w);
        for (const QString& t : c.shown)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        for (const QString& t : c.notShown)
            EXPECT_FALSE(texts.contains(t)) << t.toStdString();
        EXPECT_TRUE(outside(w).isEmpty()) << outside(w).join(QLatin1Char('|')).toStdString();
    }
    // the seven-judge form's own tip, picture and named prompt
    QStringList tips, drawIcons, namedPrompts;
    eachControl(k16::kataEventWindow(k16::sevenJudgesVariant()).controls, [&](const ControlDecl& c) {
        if (!c.tip.isEmpty() && c.use.startsWith(QStringLiteral("KE:RESULTADOTC")))
            tips << c.use + QLatin1Char('=') + c.tip;
        if (c.text == QStringLiteral("Drawl Resolution"))
            drawIcons << c.icon;
        if (c.kind == ControlKind::Prompt && !c.name.isEmpty())
            namedPrompts << c.name + QLatin1Char('=') + c.text;
    });
    EXPECT_EQ(tips, QStringList{QStringLiteral("KE:RESULTADOTC6=ResultadoTC6")});
    EXPECT_EQ(namedPrompts, QStringList{QStringLiteral("?KE:JUEZ6C1:PROMPT=Judge 6 T:")});
    ASSERT_EQ(drawIcons.size(), 1);
    EXPECT_FALSE(builtInPicture(drawIcons.front()).isEmpty());
}

} // namespace
