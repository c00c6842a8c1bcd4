// A Bout read from and stored into a ScoreBoard record buffer. Storing sets only the fields whose value differs
// from the buffer's, so what the core did not change stays exactly as it was read.
#pragma once

#include "bout/bout.h"
#include "database/record.h"

namespace qv::bout {

Bout readBout(const db::Record& scoreBoard);
void storeBout(const Bout& b, db::Record& scoreBoard);

} // namespace qv::bout
