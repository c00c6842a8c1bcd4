// The random draw of an individual kumite bracket, in memory: which competitors qualify, the prepared places with
// their byes, the shuffle, and the passes that redraw until no first-round pair holds two byes, two competitors of
// one dojo or nobody. One table of differences per bracket size (seats, pass counter, bye patterns, advice).
//
// The draw keeps its prepared places in a scratch store of its own (the RandomPic rows of this draw only), so two
// draws running at once never read each other's places.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qv::kumite {

inline const QString kBye = QStringLiteral("BYE");

// One registration entry or prepared place: a competitor, a bye ("BYE" in both) or nothing (both blank).
struct Entry {
    QString name;
    QString dojo;
    bool operator==(const Entry&) const = default;
    bool isBye() const { return name == kBye && dojo == kBye; }
    bool isBlank() const { return name.trimmed().isEmpty() && dojo.trimmed().isEmpty(); }
};

// What the bracket of one size advises when the count does not fit it: the "Validation" messages, then the window.
struct SizeAdvice {
    QStringList messages; // shown one after the other; a bar starts a new line
    QString window;       // "Menos4", "Mas8" … (called on the form's thread)
};

struct DrawSize {
    int seats = 8;         // registration entries
    int counterStep = 2;   // the pass counter grows by this much per pass …
    int counterStop = 100; // … and the passes end when it reaches this value
    int fewerThan = 0;     // fewer competitors than this: `fewer` (0 = never)
    SizeAdvice fewer;
    int moreThan = 8; // more competitors than this: `more`
    SizeAdvice more;
    // The prepared places (1-based) that get a bye for `count` competitors under bye pattern `pattern` (1 to 3).
    std::function<std::vector<int>(int count, int pattern)> byes;
    bool dojosApart = true; // a first-round pair of one dojo is drawn again

    // How many draws the passes may make at most.
    int drawLimit() const { return counterStop / counterStep - 1; }
};

// The sizes: 4, 8 and 16 competitors; any other number throws std::logic_error.
const DrawSize& drawSize(int seats);
// The elite brackets' sizes: their own bye patterns and pass counters; the elite eight lets one dojo meet.
const DrawSize& eliteDrawSize(int seats);

// Whether every first-round pair (1-2, 3-4 …) passes: not two byes, not both blank and, with `dojosApart`, not
// one dojo.
bool pairsAcceptable(const std::vector<Entry>& entries, bool dojosApart = true);

// A uniform whole number from lo to hi, both included.
using RandomInt = std::function<int(int lo, int hi)>;
// A generator seeded with `seed` (the form seeds it from the clock; tests give a fixed seed).
RandomInt seededRandom(unsigned seed);

// Where one draw keeps its prepared places and reads them back by place number.
class Scratch {
public:
    virtual ~Scratch() = default;
    // Replaces this draw's places with `places` (place k = places[k-1]); false when they could not be kept.
    virtual bool store(const std::vector<Entry>& places) = 0;
    // The place numbered `n` (1-based); nothing when it cannot be read.
    virtual std::optional<Entry> place(int n) = 0;
};

class MemoryScratch : public Scratch {
public:
    bool store(const std::vector<Entry>& places) override
    {
        places_ = places;
        return true;
    }
    std::optional<Entry> place(int n) override
    {
        if (n < 1 || n > static_cast<int>(places_.size()))
            return std::nullopt;
        return places_[static_cast<size_t>(n - 1)];
    }

private:
    std::vector<Entry> places_;
};

struct DrawResult {
    std::vector<Entry> entries; // the registration entries 1 to seats
    int draws = 0;              // draws made
    int counter = 0;            // the pass counter at the end
    bool accepted = false;      // the entries pass the pairing rules
    bool failed = false;        // the scratch store failed: the entries are those of the last good draw
};

// Draws `qualifying` (the competitors that count, in file order; at most `seats` of them are placed) into the
// entries. `pattern` is the event's bye pattern ("Random:"). `pass` runs after every pass with the counter (the
// form redisplays it).
DrawResult drawBracket(const DrawSize& size, const std::vector<Entry>& qualifying, int pattern, const RandomInt& random,
                       Scratch& scratch, const std::function<void(int counter)>& pass = {});

// Text equality of the draw: exact, case-sensitive, trailing blanks ignored.
bool sameText(const QString& a, const QString& b);

// Whether an event category or division can match a competitor's, whose field holds `competitorWidth` characters:
// a longer text (trailing blanks aside) never can. Returns the message that says so, or nothing.
std::optional<QString> tooLongToMatch(const QString& category, const QString& division, int competitorWidth);

} // namespace qv::kumite
