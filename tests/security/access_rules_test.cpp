// The rules that need no store: how access strings combine, rights lists, the login window's attempts.
#include <gtest/gtest.h>

#include "security/access_string.h"
#include "security/login_attempts.h"
#include "security/messages.h"

using namespace qv::sec;

namespace {

// head must not be longer than kAccessStringLength. A head of three characters gets
// kAccessStringLength - 3 fill characters, so short expectations can be compared with full-length
// results.
QString padded(const QString& head, QChar fill)
{
    return head + QString(kAccessStringLength - head.size(), fill);
}

TEST(AccessString, UserPlacesOverrideGroupsAndGroupsGrantByAnyMember)
{
    struct Case {
        const char* what;
        QString own;
        std::vector<QString> groups;
        QString expected; // head of the effective string; the rest is '0'
    };
    // Places are decided one by one. With own "-0-" and group "111", the first and third places
    // follow the group and the second is refused, which gives "101". With own "0" and group "11",
    // the own string says nothing about the second place, so the group decides it.
    const Case cases[] = {
        {"nothing set grants nothing", "", {}, "000"},
        {"a group grants", "", {"110"}, "110"},
        {"any group's grant counts", "", {"100", "001"}, "101"},
        {"own '0' takes a group's grant away", "-0-", {"111"}, "101"},
        {"own '1' grants without a group", "1--", {}, "100"},
        {"own '-' follows the groups", "---", {"010"}, "010"},
        {"a short own string follows the groups after its end", "0", {"11"}, "01"},
    };
    for (const Case& c : cases) {
        const QString got = effectiveAccess(c.own, c.groups);
        EXPECT_EQ(got, padded(c.expected, kRefused)) << c.what;
    }
}

TEST(AccessString, OnlyALeadingOneGrantsTheAccessPoint)
{
    EXPECT_TRUE(grantsAccess(u"1"));
    EXPECT_TRUE(grantsAccess(fullAccess()));
    // "0111" fails although later places grant, and "-1" fails because '-' in the first place is
    // not itself a grant.
    for (QStringView s : {u"", u"0111", u" 1", u"-1", u"Y"})
        EXPECT_FALSE(grantsAccess(s)) << s.toString().toStdString();
    // Places count from 1. Place 4 lies past the end of "101" and place 0 before its start, and
    // both are refused rather than read out of range.
    EXPECT_TRUE(rightGranted(u"101", 3));
    EXPECT_FALSE(rightGranted(u"101", 2));
    EXPECT_FALSE(rightGranted(u"101", 4));
    EXPECT_FALSE(rightGranted(u"101", 0));
}

TEST(AccessString, NormalisingPadsAndRejectsStrangeCharacters)
{
    EXPECT_EQ(normalizedUserAccess(u"1-0"), padded("1-0", kInherited));
    EXPECT_EQ(normalizedGroupAccess(u"10"), padded("10", kRefused));
    // '-' is valid only in a user's string, since a group has nothing to inherit from. An empty
    // result means the input was rejected.
    EXPECT_TRUE(normalizedGroupAccess(u"1-").isEmpty());
    EXPECT_TRUE(normalizedUserAccess(u"1x").isEmpty());
    EXPECT_TRUE(normalizedUserAccess(QString(kAccessStringLength + 1, u'1')).isEmpty());
    // Empty input is valid for a user and gives a full string of inherited places, so it can't be
    // confused with a rejection.
    EXPECT_EQ(normalizedUserAccess(u""), inheritedAccess());
}

TEST(RightsList, NamesBelongToTheirPlaces)
{
    const QString oneRight = QStringLiteral("Access") + QString(250, u'|');
    ASSERT_EQ(oneRight.size(), 256);
    const auto rights = parseRightsList(oneRight);
    ASSERT_EQ(rights.size(), 1u);
    EXPECT_EQ(rights[0].place, 1);
    EXPECT_EQ(rights[0].name, "Access");
    EXPECT_EQ(compactRightsList(oneRight), "Access");

    // The empty third place yields no entry but still counts, so Delete has index 2 and place 4.
    // The compact form keeps that inner empty place and drops only the trailing ones.
    const auto menu = parseRightsList(u"Access| Print  ||Delete");
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[1].place, 2);
    EXPECT_EQ(menu[1].name, "Print");
    EXPECT_EQ(menu[2].place, 4);
    EXPECT_EQ(compactRightsList(u"Access| Print  ||Delete|| "), "Access|Print||Delete");
}

// Each attempt's outcome in turn, and what the window must do after each.
TEST(LoginAttempts, BitSixtyFourGivesUpAtTheThirdAttempt)
{
    struct Case {
        const char* what;
        std::uint32_t options;
        std::vector<bool> outcomes;
        std::vector<LoginAttempts::Step> steps;
    };
    const LoginAttempts::Step retry{true, false}, giveUp{true, true}, success{false, true};
    // 96 is 64 + 32, so it contains bit 64, while 32 alone does not. Each case needs as many steps
    // as outcomes, because the loop reads both with one index.
    const Case cases[] = {
        {"success at once", 96, {true}, {success}},
        {"three failures with bit 64", 96, {false, false, false}, {retry, retry, giveUp}},
        {"success at the third attempt", 64, {false, false, true}, {retry, retry, success}},
        {"without bit 64 the window stays", 32, {false, false, false, false}, {retry, retry, retry, retry}},
    };
    for (const Case& c : cases) {
        LoginAttempts attempts(c.options);
        for (size_t i = 0; i < c.outcomes.size(); ++i) {
            const auto step = attempts.record(c.outcomes[i]);
            EXPECT_EQ(step.showInvalidLogin, c.steps[i].showInvalidLogin) << c.what << " #" << i;
            EXPECT_EQ(step.closeWindow, c.steps[i].closeWindow) << c.what << " #" << i;
        }
        // Successful attempts count too: two failures and a success make 3.
        EXPECT_EQ(attempts.attempts(), static_cast<int>(c.outcomes.size()));
    }
}

TEST(Messages, TheLayersOwnTexts)
{
    const auto restricted = securityMessage(kAccessRestricted);
    EXPECT_EQ(restricted.title, "Security");
    EXPECT_EQ(restricted.text, "Your access to this part of the program has been restricted.");
    const auto invalid = securityMessage(kInvalidLogin);
    EXPECT_EQ(invalid.title, "Security");
    EXPECT_EQ(invalid.text, "Invalid Login");
}

} // namespace
