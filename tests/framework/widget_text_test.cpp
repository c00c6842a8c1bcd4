/*
 * Checks how text declared with ampersands becomes what a Qt widget reads, what the screen shows,
 * and whether it carries a key. One table drives the three functions over the same declared text
 * and then feeds the widget text back in, so the conversions must agree with one another.
 */
#include <gtest/gtest.h>

#include "framework/widget_text.h"

using namespace qv::fw;

TEST(WidgetText, AnAmpersandMarksAKeyOnlyInFrontOfALetterOrDigit)
{
    struct Case {
        const char* declared;
        const char* widget; // as Qt reads it
        const char* reads;  // what the screen shows
        bool key;
    };
    // A leading ampersand before a space is dropped, while the one inside "Kumite & Kata" is
    // doubled and stays visible.
    const Case cases[] = {
        {"&OK", "&OK", "OK", true},
        {"E&xit", "E&xit", "Exit", true},
        {"&1) General", "&1) General", "1) General", true},
        {"&Team Kumite & Kata", "&Team Kumite && Kata", "Team Kumite & Kata", true},
        {"& 3 Team ,Kata Form", " 3 Team ,Kata Form", " 3 Team ,Kata Form", false},
        {"& Category:", " Category:", " Category:", false},
        {"&", "&&", "&", false},
        {"Salt && Pepper", "Salt && Pepper", "Salt & Pepper", false},
        {"Fees &", "Fees &&", "Fees &", false},
        {"A &(b)", "A &&(b)", "A &(b)", false},
        {"Plain", "Plain", "Plain", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        const QString declared = QString::fromUtf8(c.declared);
        EXPECT_EQ(mnemonicText(declared).toStdString(), c.widget);
        EXPECT_EQ(withoutMnemonics(declared).toStdString(), c.reads);
        EXPECT_EQ(hasMnemonic(declared), c.key);
        // Qt's reading of the widget text is the declared reading
        EXPECT_EQ(withoutMnemonics(mnemonicText(declared)).toStdString(), c.reads);
    }
    // Here even the ampersand before a letter is doubled, so no key is left.
    EXPECT_EQ(literalText(QStringLiteral("Ann & &Bob")), QStringLiteral("Ann && &&Bob"));
}
