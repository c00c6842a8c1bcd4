// AboutUs of the display programs and the kumite scoreboard programs: the program's contact block, white on black,
// with the logo and a Cancel button. The contact values are the deployment's: they come from the settings file's
// [Contact] section (blank where it names none). What differs between the programs is data (AboutLayout).
#pragma once

#include <QString>
#include <vector>

namespace qv::fw {
class Runtime;
}

namespace qv::shell {

struct AboutLine {
    const char* label;      // "Website:"
    const char* contactKey; // the [Contact] key of its value; null: the fixed text
    const char* fixedText;  // the value where there is no key
    int y;
};

struct AboutPicture {
    const char* control; // "?LOGO"
    const char* picture; // the declared picture name
    int x, y, w, h;
};

struct AboutLayout {
    std::vector<AboutLine> lines;
    QString icon; // the window's icon; empty: none
    std::vector<AboutPicture> pictures;
    int cancelX;             // where the Cancel button stands
    QString cancelIcon = {}; // the Cancel button's picture; empty: none
    bool resizable = false;  // the window resizer, never smaller than designed
};

void registerContactAbout(fw::Runtime& rt, AboutLayout layout);

// The contact text of a [Contact] key ("Website", "Telephone", "Email", "SecondEmail", "Address", "CompanyWebsite",
// "Developer"): what Arenadesk's about window shows, and what the others show where the settings file names none.
QString defaultContact(const char* key);

} // namespace qv::shell
