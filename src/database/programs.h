// Which tables each of the six programs declares.
#pragma once

#include <string>
#include <vector>

namespace qv::db {

enum class Program { Arenadesk, Formboard, Boutdesk, Boutwall, Soloview, Squadview };

// The tables a program declares; empty for Arenadesk, which declares every table.
const std::vector<std::string>& programTables(Program p);
const char* programName(Program p);

} // namespace qv::db
