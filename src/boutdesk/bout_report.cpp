#include "boutdesk/bout_report.h"

#include "framework/report_procedure.h"

namespace qv::boutdesk {

using namespace qv::fw;

namespace {

constexpr int kWhite = 16777215, kBlue = 16711680, kRed = 255;

QString sb(const char* field)
{
    return QStringLiteral("SB:") + QString::fromLatin1(field);
}

// One side of the sheet from `x`: "AO" or "AKA" in its colour, the competitor, the points and the marks.
void side(std::vector<ReportControl>& c, int x, bool ao)
{
    const char* s = ao ? "AO" : "AKA";
    auto f = [s](const char* stem) { return sb(stem) + QString::fromLatin1(s); };
    const int color = ao ? kBlue : kRed;
    c.push_back(boxAt({x, 800, 3900, 300}, color));
    c.push_back(textAt(QString::fromLatin1(s), {x + 100, 830, 1000, 240})
                    .withFont({QStringLiteral("Arial Black"), 14, 700, false, false, kWhite}));
    c.push_back(fieldAt(f("PAIS"), QStringLiteral("@s20"), {x + 1800, 860, 2000, 200})
                    .withFont({{}, 10, 700, false, false, kWhite}));
    struct Row {
        const char* label;
        const char* stem;
        const char* picture;
    };
    const Row rows[] = {{"Competitor:", "FULLNAME", "@s30"},
                        {"Dojo:", "DOJONAME", "@s30"},
                        {"Country:", "COUNTRY", "@s20"},
                        {"Points:", "PUNTO", "@n-10"}};
    int y = 1200;
    for (const Row& r : rows) {
        c.push_back(textAt(QString::fromLatin1(r.label), {x + 100, y, 1000, 200}));
        c.push_back(fieldAt(f(r.stem), QString::fromLatin1(r.picture), {x + 1100, y, 2700, 200}));
        y += 250;
    }
    const std::pair<const char*, const char*> marks[] = {{"Senshu", "SENSHU"},
                                                         {"C1", "C1"},
                                                         {"K1", "K1"},
                                                         {"H1C", "H1C"},
                                                         {"H1", "H1"},
                                                         {"C2", "C2"},
                                                         {"K2", "K2"},
                                                         {"HC2", "HC2"},
                                                         {"H2", "H2"},
                                                         {"Hantei", "HANTEY"},
                                                         {"Kiken", "KIKEN"},
                                                         {"Winner", "WIN"},
                                                         {"Override", "OVERRIDEWIN"}};
    y += 100;
    int n = 0;
    for (const auto& [text, stem] : marks) {
        const QString use = QLatin1String(stem) == QLatin1String("WIN") ? (ao ? sb("AOWIN") : sb("AKAWIN")) : f(stem);
        c.push_back(checkAt(QString::fromLatin1(text), use, {x + 100 + (n % 3) * 1250, y + (n / 3) * 250, 1150, 200}));
        ++n;
    }
    c.push_back(checkAt(QStringLiteral("Shikkaku"), ao ? sb("SHIKAKUAOCK") : sb("SHIKAKUAKACK"),
                        {x + 100 + (n % 3) * 1250, y + (n / 3) * 250, 1150, 200}));
    y += (n / 3 + 1) * 250 + 100;
    c.push_back(textAt(QStringLiteral("Timer Match:"), {x + 100, y, 1000, 200}));
    c.push_back(fieldAt(sb("TIMERMATCH"), QStringLiteral("@N20"), {x + 1100, y, 1000, 200}));
    y += 300;
    c.push_back(textAt(QStringLiteral("Shikkaku note:"), {x + 100, y, 1500, 200}));
    c.push_back(boxAt({x + 100, y + 220, 3700, 1800}));
    c.push_back(
        fieldAt(ao ? sb("SHIKAKUAOMO") : sb("SHIKAKUAKAMO"), QStringLiteral("@s255"), {x + 150, y + 260, 3600, 1720})
            .withFlags(rf::Wrap));
    y += 2300;
    c.push_back(lineAt({x + 100, y + 400, 3000, 0}));
    c.push_back(textAt(ao ? QStringLiteral("Ao referee signature") : QStringLiteral("Aka referee signature"),
                       {x + 100, y + 450, 3000, 200}));
}

} // namespace

ReportDecl boutReport()
{
    ReportDecl d;
    d.name = QStringLiteral("ReportScoreBoardResolt1");
    d.title = QStringLiteral("ScoreBoard Report");
    d.progressCaption = QStringLiteral("Report ScoreBoard");
    d.source.table = QStringLiteral("ScoreBoard");
    d.source.key = QStringLiteral("SB:KEYIDCOMBATE"); // newest bout first
    d.pageHeader =
        bandAt({250, 250, 8187, 229},
               {textAt(QStringLiteral("FINAL COMPETITION REPORT"), {2844, 31, 3000, 200}).withFont({{}, 10, 700})});

    std::vector<ReportControl> c;
    const FontDecl white{{}, 8, 700, false, false, kWhite};
    c.push_back(boxAt({0, 0, 8000, 594}, 0));
    c.push_back(textAt(QStringLiteral("ID Combate:"), {125, 104, 850, 170}).withFont(white));
    c.push_back(fieldAt(sb("IDCOMBATE"), QStringLiteral("@n-10"), {1021, 104, 700, 170}).withFont(white));
    c.push_back(textAt(QStringLiteral("Event Code:"), {1854, 104, 740, 170}).withFont(white));
    c.push_back(fieldAt(sb("CODIGODEEVENTO"), QStringLiteral("@s20"), {2677, 104, 2000, 170}).withFont(white));
    c.push_back(textAt(QStringLiteral("Tatami Mats No:"), {4844, 104, 1100, 170}).withFont(white));
    c.push_back(fieldAt(sb("TATAMIMATSNO"), QStringLiteral("@s30"), {5969, 104, 1950, 170}).withFont(white));
    c.push_back(fieldAt(sb("FECHAEVENTO"), QStringLiteral("@d17"), {125, 333, 850, 170}).withFont(white));
    c.push_back(textAt(QStringLiteral("CATEGORY"), {1021, 344, 800, 170}).withFont({{}, 8, 400, false, false, kWhite}));
    c.push_back(fieldAt(sb("CATEGORIA"), QStringLiteral("@s45"), {1833, 333, 2150, 170}).withFont(white));
    c.push_back(textAt(QStringLiteral("DIVISION"), {4021, 344, 600, 170}).withFont({{}, 8, 400, false, false, kWhite}));
    c.push_back(fieldAt(sb("DIVICION"), QStringLiteral("@s45"), {4667, 354, 3250, 170}).withFont(white));
    c.push_back(fieldAt(sb("MODALIDAD"), QStringLiteral("@s45"), {73, 635, 4000, 170}));
    c.push_back(textAt(QStringLiteral("Stop Time:"), {6500, 656, 570, 170}));
    c.push_back(fieldAt(sb("STOPWATCH"), QStringLiteral("@T4"), {7073, 656, 900, 170}));
    side(c, 0, true);
    side(c, 4100, false);
    d.detail = flowingBand(9500, std::move(c));
    d.detail.pageBreakAfter = true;
    d.pageFooter = bandAt({250, 10400, 8000, 250}, {dateStampAt({0, 20, 1500, 170}), timeStampAt({1600, 20, 1000, 170}),
                                                    pageNumberAt({6500, 20, 1500, 170}).withFlags(rf::Right)});
    return d;
}

void registerBoutReport(Runtime& rt)
{
    registerReport(rt, QStringLiteral("ReportScoreBoardResolt1"), [] { return boutReport(); });
}

} // namespace qv::boutdesk
