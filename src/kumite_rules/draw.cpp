/*
 * Draws the first round of a bracket by retrying random orders until the pairs pass or the pass
 * counter runs out. Each bracket size is a DrawSize made from a table of bye places, whose byes
 * function turns a competitor count and a pattern into places. drawBracket lays those byes and
 * then the competitors into prepared places, hands them to the Scratch store, and reads them back
 * by place number in a shuffled order. pairsAcceptable judges the result, both to stop the
 * redrawing and to set the final verdict.
 */
#include "kumite_rules/draw.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace qv::kumite {

namespace {

// "2,3,6,7,10-16" → {2, 3, 6, 7, 10, 11, …, 16}
std::vector<int> placeList(const std::string& text)
{
    std::vector<int> out;
    for (const QString& part : QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = part.split(QLatin1Char('-'));
        // A part without a dash has the same front and back, so "6" gives just 6. The numbers are
        // not checked against the bracket, so a table must keep them within its seats.
        const int from = range.front().trimmed().toInt(), to = range.back().trimmed().toInt();
        for (int p = from; p <= to; ++p)
            out.push_back(p);
    }
    return out;
}

// Bye patterns by competitor count: the places of patterns 1, 2 and 3.
using ByeTable = std::map<int, std::array<std::string, 3>>;

std::function<std::vector<int>(int, int)> byesFrom(ByeTable table)
{
    return [table = std::move(table)](int count, int pattern) -> std::vector<int> {
        // A full or overfull bracket has no row and so gets no byes; the same holds for a count of
        // 0 or 1 and for a pattern outside 1 to 3.
        const auto it = table.find(count);
        if (it == table.end() || pattern < 1 || pattern > 3)
            return {};
        return placeList(it->second[static_cast<size_t>(pattern - 1)]);
    };
}

const QString kFabo = QStringLiteral("Fabo de dividirlos Manualmente. | ");

DrawSize size4()
{
    DrawSize s;
    s.seats = 4;
    // Step 2 and stop 60 allow 29 draws, at counter values 2, 4 … 58.
    s.counterStep = 2;
    s.counterStop = 60;
    s.moreThan = 4;
    s.more = {{QStringLiteral("Son más de 4 Competidores | "), kFabo}, QStringLiteral("Mas4")};
    s.byes = byesFrom({{2, {"3,4", "1,3", "1,4"}}, {3, {"4", "3", "2"}}});
    return s;
}

DrawSize size8()
{
    DrawSize s;
    s.seats = 8;
    s.counterStep = 2;
    s.counterStop = 100;
    s.fewerThan = 4;
    s.fewer = {{QStringLiteral("Son menos de 4 Competidores favor usar la Llave de 4 Competidores | ")},
               QStringLiteral("Menos4")};
    s.moreThan = 8;
    s.more = {{QStringLiteral("Son más de 8 Competidores | "), kFabo}, QStringLiteral("Mas8")};
    // Each list names as many places as the count leaves empty: 5 competitors in 8 seats get 3
    // byes. Rows below fewerThan still serve, since drawBracket does not look at the advice; but 3
    // competitors leave 5 byes for four pairs, so some pair holds two byes and no draw can be
    // accepted.
    s.byes = byesFrom({
        {2, {"3-8", "1,3,4,5,6,8", "1,3,4,6,7,8"}},
        {3, {"4-8", "2,3,5,6,8", "2,4,6,7,8"}},
        {4, {"5-8", "1,3,6,8", "1,4,6,7"}},
        {5, {"2,3,6", "1,4,7", "1,2,3"}},
        {6, {"3,6", "1,7", "5,7"}},
        {7, {"3", "3", "4"}},
    });
    return s;
}

DrawSize size16()
{
    DrawSize s;
    s.seats = 16;
    s.counterStep = 1;
    s.counterStop = 100;
    s.fewerThan = 8;
    s.fewer = {{QStringLiteral("Son menos de 8 Competidores favor usar la Llave de 8 Competidores | ")},
               QStringLiteral("Menos8")};
    s.moreThan = 16;
    s.more = {{QStringLiteral("Son más de 16 Competidores | "), kFabo}, QStringLiteral("Mas16")};
    s.byes = byesFrom({
        {15, {"16", "1", "16"}},
        {14, {"2,16", "5,8", "2,16"}},
        {13, {"2,12,16", "5,12,15", "2,12,16"}},
        {12, {"2,6,12,16", "1,2,9,12", "2,6,12,16"}},
        {11, {"2,6,10,13,16", "1-5", "1,2,3,10,13"}},
        {10, {"2,5,8,9,12,14", "11-16", "8,9,12,14,15,16"}},
        {9, {"2,6,7,10,11,14,15", "2,4,6,8,10,12,14", "1,2,7,10,11,15,16"}},
        {8, {"2,3,6,7,10,11,14,15", "1,3,4,7,10,13,14,16", "1,2,5,6,7,9,10,15"}},
        {7, {"2,3,6,7,10,11,14,15,16", "1,3,4,5,8,9,11,14,15", "1,4,6,8,10,11,14,15,16"}},
        {6, {"2,3,6,7,10,11,13-16", "1,2,5,6,7,10,11,13,14,16", "1,2,3,5,6,7,10,11,13,15"}},
        {5, {"2,3,6,7,10-16", "2-9,11,13,15", "1,3,5-8,10,11,12,14,16"}},
        {4, {"5-16", "1,3,4,5,6,9-13,15,16", "1-4,6-9,11,13,15,16"}},
        {3, {"4-16", "1,2,3,5,6,8,9,10,12-16", "1-5,7,8,9,11,12,13,15,16"}},
        {2, {"3-16", "1-6,8-15", "1-4,6-9,11-16"}},
    });
    return s;
}

// Bye patterns written as a row of places, "B" for a bye and "-" for a free place (blanks ignored):
// "--BB BBBB" gives places 3 to 8.
using ByeGrid = std::map<int, std::array<const char*, 3>>;

// Rewrites each row as the comma list that placeList reads, so both notations share byesFrom:
// "-B-- ---- ---- ---B" becomes "2,16".
std::function<std::vector<int>(int, int)> byesFromGrid(const ByeGrid& grid)
{
    ByeTable table;
    for (const auto& [count, rows] : grid)
        for (size_t p = 0; p < 3; ++p) {
            std::string& list = table[count][p];
            int place = 0;
            for (const char* c = rows[p]; *c; ++c) {
                if (*c == ' ')
                    continue;
                // Counted for byes and free places alike, but after the blank test, or the gaps
                // between groups would shift the later places.
                ++place;
                if (*c == 'B')
                    list += (list.empty() ? "" : ",") + std::to_string(place);
            }
        }
    return byesFrom(std::move(table));
}

DrawSize eliteSize4()
{
    DrawSize s = size4();
    s.byes = byesFrom({{2, {"3,4", "1,4", "1,3"}}, {3, {"4", "3", "1"}}});
    return s;
}

DrawSize eliteSize8()
{
    DrawSize s = size8();
    s.counterStop = 60;
    // Two competitors of one dojo may meet here; two byes or two blank dojos are still refused.
    s.dojosApart = false;
    s.byes = byesFrom({
        {2, {"3-8", "1,2,4,5,6,8", "1,3,4,6,7,8"}},
        {3, {"4-8", "2,3,5,6,8", "1,3,5,7,8"}},
        {4, {"5-8", "1,4,6,7", "1,3,6,8"}},
        {5, {"2,3,6", "3,5,7", "1,3,5"}},
        {6, {"3,6", "6,7", "5,8"}},
        {7, {"7", "3", "4"}},
    });
    return s;
}

DrawSize eliteSize16()
{
    DrawSize s = size16();
    // Doubling the plain sixteen's step cuts the possible draws from 99 to 49.
    s.counterStep = 2;
    s.byes = byesFromGrid({
        {2, {"--BB BBBB BBBB BBBB", "BBBB BB-B BBBB BBB-", "BBBB -BBB B-BB BBBB"}},
        {3, {"---B BBBB BBBB BBBB", "BBB- BB-B BB-B BBBB", "BBBB B-BB B-BB B-BB"}},
        {4, {"---- BBBB BBBB BBBB", "B-BB BB-- BBBB B-BB", "BBBB -BBB B-B- B-BB"}},
        {5, {"-BB- -BB- -BBB BBBB", "-BBB BBBB B-B- B-B-", "B-B- BBBB -BBB -B-B"}},
        {6, {"-BB- -BB- -BB- BBBB", "BB-- BBB- -BB- BB-B", "BBB- BBB- -BB- B-B-"}},
        {7, {"-BB- -BB- -BB- -BBB", "B-BB B--B B-B- -BB-", "B--B -B-B -BB- -BBB"}},
        {8, {"-BB- -BB- -BB- -BB-", "B-BB --B- -B-- BB-B", "BB-- BBB- BB-- --B-"}},
        {9, {"-B-- -BB- -BB- -BB-", "-B-B -B-B -B-B -B--", "BB-- --B- -BB- --BB"}},
        {10, {"-B-- B--B B--B -B--", "---- ---- --BB BBBB", "---- ---B B--B -BBB"}},
        {11, {"-B-- -B-- -B-- B--B", "BBBB B--- ---- ----", "BBB- ---- -B-- B---"}},
        {12, {"-B-- -B-- ---B ---B", "BB-- ---- B--B ----", "-B-- -B-- ---B ---B"}},
        {13, {"-B-- ---- ---B ---B", "---- B--- ---B --B-", "-B-- ---- ---B ---B"}},
        {14, {"-B-- ---- ---- ---B", "---- B--B ---- ----", "-B-- ---- ---- ---B"}},
        {15, {"---- ---- ---- ---B", "B--- ---- ---- ----", "---- ---- ---- ---B"}},
    });
    return s;
}

// One kind of bracket's draw sizes (plain or elite), picked by the number of seats.
struct DrawSizes {
    DrawSize four, eight, sixteen;
    const char* kind; // "" or "elite ", for the error

    const DrawSize& bySeats(int seats) const
    {
        switch (seats) {
        case 4:
            return four;
        case 8:
            return eight;
        case 16:
            return sixteen;
        default:
            throw std::logic_error(std::string("no ") + kind + "bracket of " + std::to_string(seats) + " competitors");
        }
    }
};

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

const DrawSize& drawSize(int seats)
{
    // Built on the first call and kept for the whole run, so callers may hold the returned
    // reference.
    static const DrawSizes plain{size4(), size8(), size16(), ""};
    return plain.bySeats(seats);
}

bool sameText(const QString& a, const QString& b)
{
    // Only the space character is cut, so a trailing tab still counts; two texts of nothing but
    // spaces come out equal.
    auto cut = [](const QString& s) {
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == QLatin1Char(' '))
            --n;
        return s.left(n);
    };
    return cut(a) == cut(b);
}

const DrawSize& eliteDrawSize(int seats)
{
    static const DrawSizes elite{eliteSize4(), eliteSize8(), eliteSize16(), "elite "};
    return elite.bySeats(seats);
}

bool pairsAcceptable(const std::vector<Entry>& entries, bool dojosApart)
{
    // A last entry without a partner is not judged, and an empty list passes.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        const Entry& a = entries[i];
        const Entry& b = entries[i + 1];
        if (a.name == kBye && b.name == kBye)
            return false;
        if (a.dojo == kBye && b.dojo == kBye)
            return false;
        if (dojosApart && sameText(a.dojo, b.dojo)) // two blank dojos are one dojo as well
            return false;
        // Matters when dojosApart is off: the same-dojo test above is then skipped, yet a pair
        // with no dojo at all is still refused.
        if (blank(a.dojo) && blank(b.dojo))
            return false;
        if (blank(a.name) && blank(b.name))
            return false;
    }
    return true;
}

RandomInt seededRandom(unsigned seed)
{
    // The engine sits behind a shared pointer so that every copy of the returned function advances
    // the same sequence instead of restarting it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}

DrawResult drawBracket(const DrawSize& size, const std::vector<Entry>& qualifying, int pattern, const RandomInt& random,
                       Scratch& scratch, const std::function<void(int)>& pass)
{
    const auto seats = static_cast<size_t>(size.seats);
    DrawResult r;
    r.entries.assign(seats, Entry{});
    // The bye pattern follows the registered count in the first draw and the places filled in the later ones.
    int patternCount = static_cast<int>(qualifying.size());

    auto drawOnce = [&]() -> bool {
        std::vector<Entry> prepared(seats);
        std::vector<bool> taken(seats, false);
        // Byes go in first, so the competitors fill the gaps in file order. With pattern 1 and 5
        // competitors in the plain eight, places 2, 3 and 6 are byes and the competitors take 1,
        // 4, 5, 7 and 8.
        for (int p : size.byes(patternCount, pattern)) {
            prepared[static_cast<size_t>(p - 1)] = {kBye, kBye};
            taken[static_cast<size_t>(p - 1)] = true;
        }
        // A competitor takes the first free place; one whose name is blank still holds the place it took.
        int filled = 0;
        for (const Entry& c : qualifying) {
            if (filled == size.seats)
                break;
            ++filled;
            for (size_t k = 0; k < seats; ++k)
                if (!taken[k]) {
                    prepared[k] = c;
                    taken[k] = true;
                    break;
                }
        }
        patternCount = filled;
        if (!scratch.store(prepared))
            return false;
        // A random order of 1 … seats: entry k receives the prepared place order[k].
        std::vector<int> order(seats, 0);
        // Draws numbers until an unused one turns up. The zeros in order mark entries not yet set
        // and match no place; random must be able to return every number from 1 to seats, or the
        // search would not end.
        for (size_t k = 0; k < seats; ++k) {
            int n = 0;
            do
                n = random(1, size.seats);
            while (std::find(order.begin(), order.end(), n) != order.end());
            order[k] = n;
        }
        std::vector<Entry> entries(seats);
        for (size_t k = 0; k < seats; ++k) {
            const std::optional<Entry> e = scratch.place(order[k]);
            if (!e)
                return false;
            // A place that got neither bye nor competitor comes back blank and turns into a bye:
            // one competitor in eight seats has no table row, so the seven other places become
            // byes here.
            entries[k] = e->isBlank() ? Entry{kBye, kBye} : *e;
        }
        // Assigned only after every place was read, so an early return above leaves the previous
        // draw in the result.
        r.entries = std::move(entries);
        return true;
    };

    // Accepting a draw does not leave the loop: later passes only raise the counter and call pass
    // until the stop. For the plain eight that is 50 calls, at 2 to 100, but at most 49 draws,
    // since the stop is tested before drawing. A failed draw ends the loop at its own counter
    // value.
    while (true) {
        r.counter += size.counterStep;
        if (pass)
            pass(r.counter);
        if (r.counter >= size.counterStop)
            break;
        if (r.draws > 0 && pairsAcceptable(r.entries, size.dojosApart))
            continue;
        if (!drawOnce()) {
            r.failed = true;
            break;
        }
        ++r.draws;
    }
    // Judged again because a draw made in the last pass before the stop has not been checked yet.
    r.accepted = !r.failed && pairsAcceptable(r.entries, size.dojosApart);
    return r;
}

std::optional<QString> tooLongToMatch(const QString& category, const QString& division, int competitorWidth)
{
    QStringList what;
    if (category.trimmed().size() > competitorWidth)
        what << QStringLiteral("category");
    if (division.trimmed().size() > competitorWidth)
        what << QStringLiteral("division");
    if (what.isEmpty())
        return std::nullopt;
    // The first arg call replaces every %1, so "category and division" appears in each spot when
    // both are too long.
    return QStringLiteral("The event's %1 is longer than the %2 characters a competitor's %1 holds, so no "
                          "competitor can match it. | Choose a shorter %1 for the event.")
        .arg(what.join(QStringLiteral(" and ")))
        .arg(competitorWidth);
}

} // namespace qv::kumite
