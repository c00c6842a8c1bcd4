/*
 * Declares the table that stores competitors' photos as blobs, with IDIMAGE identifying the row
 * and a second key finding photos by competitor.
 */
#include "database/schema.h"

namespace qv::db::tables {

void declareImages(Schema& s)
{
    auto& t = s.table("Images", "IMG");
    t.inProgramFolder();
    t.describe("competitors' photos kept in the database rather than as files");

    t.field("IDIMAGE", Long()).desc("photo ID, auto-numbered");
    t.field("IDCOMPETIDOR", Long()).desc("ID of the competitor shown");
    t.field("PICTUREFILENAME", String(256)).desc("file the photo was taken from");
    t.field("PICTURE", Blob()).desc("the picture itself");

    t.key("KEYIDIMAGE", {"IDIMAGE"}).prim().autoNum();
    // Duplicates are allowed, so one competitor can have several photos.
    t.key("KEYIDCOMPETIDOR", {"IDCOMPETIDOR"}).dup();
}

} // namespace qv::db::tables
