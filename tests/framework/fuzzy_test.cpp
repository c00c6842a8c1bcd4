#include <gtest/gtest.h>

#include <thread>

#include "framework/fuzzy.h"

using qv::fw::FuzzyMatcher;
using qv::fw::FuzzyOptions;
using qv::fw::FuzzyQuery;
using qv::fw::fuzzyScore;

TEST(Fuzzy, RanksExactThenPrefixThenWordThenInsideThenScattered)
{
    // Each text matches "garcia" less well than the one before it.
    const char* ranked[] = {
        "Garcia",          // the whole text
        "Garcia Lopez",    // starts the text, whole word
        "Garciazabal",     // starts the text
        "Ana Garcia",      // a whole word inside
        "Ana Garciazabal", // starts a word inside
        "Mcgarcia",        // inside a word
        "Garzcia",         // in order with one letter between
        "G-a-r-c-i-a",     // in order with a letter's gap after each
    };
    int previous = 101;
    for (const char* text : ranked) {
        const int s = fuzzyScore("garcia", QString::fromUtf8(text));
        EXPECT_GT(s, 0) << text;
        EXPECT_LT(s, previous) << text;
        previous = s;
    }
    EXPECT_EQ(fuzzyScore("garcia", "Garcia"), 100);
    for (const char* miss : {"Lopez", "G--a--r--c--i--a", "aicrag", ""})
        EXPECT_EQ(fuzzyScore("garcia", QString::fromUtf8(miss)), 0) << miss;
}

TEST(Fuzzy, IgnoresCaseAccentsAndBlanks)
{
    EXPECT_EQ(fuzzyScore("JOSÉ PEÑA", "jose pena"), 100);
    EXPECT_EQ(fuzzyScore("  juan   perez ", "Juan\tPerez      "), 100); // fixed-width fields keep their blanks
    EXPECT_EQ(fuzzyScore("müller", "MULLER"), 100);
    EXPECT_EQ(fuzzyScore("", "anything"), 0);
    EXPECT_EQ(fuzzyScore("   ", "anything"), 0);

    const FuzzyMatcher exactCase({.ignoreCase = false, .ignoreAccents = false});
    EXPECT_EQ(exactCase.match("Jose", "Jose"), 100);
    EXPECT_EQ(exactCase.match("Jose", "jose"), 0);
    EXPECT_EQ(exactCase.match("jose", "josé"), 0);
}

TEST(Fuzzy, EveryWordOfTheQueryMustMatch)
{
    const int phrase = fuzzyScore("juan perez", "Juan Perez Lopez");
    const int apart = fuzzyScore("juan perez", "Perez Lopez, Juan");
    const int scattered = fuzzyScore("juan prz", "Perez Lopez, Juan");
    EXPECT_GT(phrase, apart);
    EXPECT_GT(apart, scattered);
    EXPECT_GT(scattered, 0);
    EXPECT_EQ(fuzzyScore("juan smith", "Juan Perez"), 0);
    EXPECT_EQ(fuzzyScore("juan perez", "Juan"), 0);
    EXPECT_LT(fuzzyScore("juan juan", "Juan"), 100); // a repeated word finds the same place twice
}

TEST(Fuzzy, ScoresARowAsItsBestColumn)
{
    const QStringList row = {"12", "Juan Perez", "Shotokan Dojo", "Mexico", "KATA-2024"};
    // One-word queries: the row scores as its best column.
    for (const char* q : {"mexico", "perez", "shoto", "2024", "kta", "12", "dojo"}) {
        int best = 0;
        for (const QString& c : row)
            best = std::max(best, fuzzyScore(QString::fromUtf8(q), c));
        EXPECT_EQ(fuzzyScore(QString::fromUtf8(q), row), best) << q;
        EXPECT_GT(best, 0) << q;
    }
    EXPECT_EQ(fuzzyScore("mexico", row), 100);
    // Words may come from different columns, but never join across them as one phrase.
    EXPECT_GT(fuzzyScore("perez mexico", row), 0);
    EXPECT_LT(fuzzyScore("perez mexico", row), 100);
    EXPECT_EQ(fuzzyScore("perez brazil", row), 0);
    EXPECT_EQ(fuzzyScore("x", QStringList{}), 0);
    EXPECT_EQ(fuzzyScore("dojo", QStringList{"", "   ", "Dojo"}), 100);
}

TEST(Fuzzy, WholeWordOptionMatchesOnlyWholeWords)
{
    const FuzzyMatcher wholeWords({.wholeWord = true});
    EXPECT_EQ(wholeWords.match("gar", "Garcia"), 0);
    EXPECT_EQ(wholeWords.match("grca", "Garcia"), 0);
    EXPECT_GT(wholeWords.match("garcia", "Ana Garcia"), 0);
    EXPECT_GT(wholeWords.match("ana garcia", "Garcia, Ana"), 0);
    EXPECT_GT(FuzzyMatcher().match("gar", "Garcia"), 0); // the programs' setting: words match inside words
}

TEST(Fuzzy, ScoresStayInRangeAndOnlyExactIsHundred)
{
    const char* texts[] = {"Juan Perez", "juan", "J", "Perez Juan", "Juanito", "12 Juan 2024", "ju an", ""};
    const char* queries[] = {"juan", "j", "juan perez", "jn", "jun", "2024", "an", "perez juan"};
    for (const char* q : queries)
        for (const char* t : texts) {
            const int s = fuzzyScore(QString::fromUtf8(q), QString::fromUtf8(t));
            EXPECT_GE(s, 0) << q << " / " << t;
            EXPECT_LE(s, 100) << q << " / " << t;
            EXPECT_EQ(s == 100, QString::fromUtf8(q).compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0)
                << q << " / " << t << " = " << s;
        }
}

TEST(Fuzzy, OneQueryScoresFromManyThreadsAlike)
{
    const FuzzyQuery query("jse mrtnez");
    std::vector<QString> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(QStringLiteral("%1 José Martínez %2 Dojo %3").arg(i).arg(i % 7 ? "Norte" : "Sur").arg(i % 13));
    std::vector<int> expected;
    for (const QString& r : rows)
        expected.push_back(query.score(r));
    ASSERT_GT(expected.front(), 0);

    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < rows.size(); ++i)
                mismatches[size_t(t)] += query.score(rows[i]) != expected[i];
        });
    for (auto& th : threads)
        th.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

// A row built from the columns' UTF-8 (as a database stores them) scores as the same columns' text, whatever the
// bytes: accents and blanks of two bytes, longer sequences, a byte-order mark and bytes that are not UTF-8.
TEST(Fuzzy, Utf8ColumnsScoreAsTheirText)
{
    const std::vector<std::string> columns[] = {
        {"María López", "Goju Ryu", "PR"},
        {"JOSÉ\xc2\xa0PEÑA  ", "", "   "},                   // a no-break space inside, blank columns
        {"Łukasz Ørsted", "Ħal Đorđe", "ıi"},                // letters with a mark of their own
        {"Ærø 5€", "\xef\xbb\xbfmaria", "𝔐aria 😀 lopez"},    // three and four bytes, a byte-order mark
        {"mar\xa0ia", "lop\xc3", "\xc0\x80z \xed\xa0\x80x"}, // a stray byte, a cut sequence, overlong, a surrogate
        {"Dojo\tTigre\n", "ΣΟΦΊΑ σοφία", "Ｍａｒｉａ"},
    };
    const char* queries[] = {"maria", "jose pena", "lukasz", "orsted hal", "aero 5",     "maria lopez", "mar ia",
                             "lop",   "z x",       "tigre",  "σοφια",      "ｍａｒｉａ", "dojo tgre"};
    for (const FuzzyOptions& options :
         {FuzzyOptions{}, FuzzyOptions{false, false, false}, FuzzyOptions{true, true, true}}) {
        for (const char* q : queries) {
            const FuzzyQuery query(QString::fromUtf8(q), options);
            for (const auto& row : columns) {
                std::vector<QString> texts;
                for (const auto& c : row)
                    texts.push_back(QString::fromUtf8(c.data(), qsizetype(c.size())));
                const std::vector<QStringView> views(texts.begin(), texts.end());
                qv::fw::FuzzyRow folded;
                for (const auto& c : row)
                    query.addUtf8(folded, c);
                EXPECT_EQ(query.score(folded), query.score(std::span<const QStringView>(views)))
                    << q << " in " << row[0] << " | " << row[1] << " | " << row[2] << " case " << options.ignoreCase;
            }
        }
    }
}

// Rows of letters that fold to ASCII are scored one byte a character, and rows kept folded (FoldedRows) are scored
// from what was kept: both give the score of the same columns' text, for many drawn rows and queries (mixed case,
// accents, digits, blanks, punctuation and a character beyond two bytes now and then).
TEST(Fuzzy, NarrowAndKeptRowsScoreAsTheirText)
{
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // long runs of ASCII too, with the characters on either side of 'A'..'Z' and 'a'..'z' and at the ends of the
    // printable range
    const char* const pieces[] = {"a",        "e",        "o",        "r",         "l",           "m",       "z",
                                  "A",        "M",        "Z",        " ",         "  ",          "1",       "7",
                                  "-",        ".",        "@AZ[`az{", "Goju-Ryu!", "\t",          "\x7f~|}", "\xc3\xa1",
                                  "\xc3\x91", "\xc3\xa9", "\xc2\xa0", "\xce\xa3",  "\xe2\x82\xac"};
    auto draw = [&](std::uint32_t most) {
        std::string t;
        for (std::uint32_t i = 0, n = next(most); i < n; ++i)
            t += pieces[next(next(8) == 0 ? 26 : 20)]; // mostly ASCII, now and then beyond it
        return t;
    };
    for (const FuzzyOptions& options :
         {FuzzyOptions{}, FuzzyOptions{false, false, false}, FuzzyOptions{true, true, true}}) {
        std::vector<FuzzyQuery> queries;
        for (int i = 0; i < 40; ++i)
            queries.emplace_back(QString::fromUtf8(draw(7)), options);
        qv::fw::FoldedRows kept;
        std::vector<std::vector<QString>> rows;
        for (int r = 0; r < 300; ++r) {
            std::vector<std::string> columns;
            for (std::uint32_t c = 0, n = 1 + next(4); c < n; ++c)
                columns.push_back(draw(12));
            qv::fw::FuzzyRow folded;
            std::vector<QString> texts;
            for (const auto& c : columns) {
                queries.front().addUtf8(folded, c);
                texts.push_back(QString::fromUtf8(c.data(), qsizetype(c.size())));
            }
            ASSERT_TRUE(kept.append(folded));
            rows.push_back(texts);
            for (const FuzzyQuery& q : queries) {
                const std::vector<QStringView> views(texts.begin(), texts.end());
                const int expected = q.score(std::span<const QStringView>(views));
                qv::fw::FuzzyRow own;
                for (const auto& c : columns)
                    q.addUtf8(own, c);
                ASSERT_EQ(q.score(own), expected) << columns.front();
                ASSERT_EQ(q.score(kept, size_t(r)), expected) << columns.front();
            }
        }
    }
}
