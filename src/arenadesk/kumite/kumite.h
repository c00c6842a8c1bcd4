// The individual kumite brackets of Arenadesk: the bracket forms of eight and sixteen competitors
// (UpdateKumiteIndividual, UpdateKumiteIndividual16), the event list (BrowseKumiteIndividual) and the bracket size
// advice windows.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::kumite {

void registerKumiteBrackets(fw::Runtime& rt);

// The form profile of the eight-competitor bracket (for tests).
struct BracketProfile;
const BracketProfile& eightProfile();
const BracketProfile& eliteEightProfile();
const BracketProfile& sixteenProfile();
const BracketProfile& eliteSixteenProfile();
const BracketProfile& fourProfile();
const BracketProfile& eliteFourProfile();

} // namespace qv::arenadesk::kumite
