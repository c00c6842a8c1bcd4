/*
 * Copies the declaration's name and search variable into a frame with fixed settings, and leaves
 * the declaration itself unchanged.
 */
#include "arenadesk/kata_event_lists/list_frame.h"

#include "database/schema.h"

namespace qv::arenadesk::kata_lists {

using namespace qv::fw;

ListFrame cardListFrame(const ListDecl& d, const QString& caption, int width, int height)
{
    ListFrame f(d.name, caption, width, height);
    // The table index is used without a range check, so the declaration's table must be set before
    // this call.
    f.listTip = QStringLiteral("Browsing the %1 file")
                    .arg(QString::fromStdString(db::dictionary().tables()[static_cast<size_t>(d.table.index)].name()));
    f.search = true;
    f.searchAt = SearchPlace::Bottom;
    f.searchVariable = d.search.variable;
    f.buttons = ButtonPlace::Right;
    f.buttonWidth = 44;
    f.tabControls = true;
    f.savePosition = false;
    return f;
}

} // namespace qv::arenadesk::kata_lists
