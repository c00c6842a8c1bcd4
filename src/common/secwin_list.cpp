/*
 * Keeps a table in step with the store by reading all rows anew after each successful insert,
 * change or delete. The row's id is stored in the item of its first column, where the buttons pick
 * it up to open the form or to remove the row. Forms and questions answer through callbacks, and
 * these trigger the next reload.
 */
#include "common/secwin_list.h"

#include <QStandardItemModel>
#include <QTableView>

#include "common/secwin_decl.h"
#include "framework/form.h"
#include "framework/frames.h"
#include "framework/runtime.h"

namespace qv::common {

using namespace qv::fw;

namespace {

// the name the list frames give their list
constexpr const char* kListName = "?BROWSE:1";

// "&Close" is also what Escape presses.
ButtonText closeButton()
{
    ButtonText b = listButton(ListButton::Close);
    b.flags |= Cancel;
    return b;
}

} // namespace

StoreList::StoreList(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, QString name, QString caption,
                     QStringList headers, QString form)
    : SecwinWindow(rt, ctx, layer, std::move(name)), caption_(std::move(caption)), headers_(std::move(headers)),
      form_(std::move(form))
{
}

WindowDecl StoreList::declaration() const
{
    return dialogDecl(
        name(), caption_, {{ControlKind::List, kListName, "", "", 0, 150}},
        {listButton(ListButton::Insert), listButton(ListButton::Change), listButton(ListButton::Delete), closeButton()},
        SystemMenu | MdiChild | Resizable, 320);
}

void StoreList::init()
{
    SecwinWindow::init();
    // The model must exist before reload, which clears and fills it.
    model_ = attachModel(QLatin1String(kListName), headers_);
    reload(0);
}

std::int64_t StoreList::currentId() const
{
    const QTableView* view = tableView(QLatin1String(kListName));
    if (!view || !model_ || !view->currentIndex().isValid())
        return 0;
    // The id is read from column 0, whichever cell of the row is current.
    return model_->item(view->currentIndex().row(), 0)->data(Qt::UserRole).toLongLong();
}

bool StoreList::reload(std::int64_t select)
{
    // Read before the old rows are removed, so a failed read leaves the table as it was until the
    // message is answered and the list closes.
    const auto rows = readRows();
    if (!rows) {
        tell(rows.error, [this] { finish(db::Response::Cancelled); });
        return false;
    }
    model_->removeRows(0, model_->rowCount());
    int chosen = 0;
    std::int64_t newest = 0;
    for (const Row& r : rows.value) {
        QList<QStandardItem*> items;
        for (const QString& cell : r.cells) {
            auto* item = new QStandardItem(cell);
            item->setEditable(false);
            items.push_back(item);
        }
        items.front()->setData(QVariant::fromValue<qlonglong>(r.id), Qt::UserRole);
        model_->appendRow(items);
        // With select -1 each id above the highest so far takes the highlight: ids 3, 7, 5 choose
        // row 0, then row 1, and 5 changes nothing. An id that is not found leaves the first row
        // chosen.
        if (r.id == select || (select < 0 && r.id > newest))
            chosen = model_->rowCount() - 1;
        newest = std::max(newest, r.id);
    }
    // An empty table gets no current row; currentId then returns 0, and Change and Delete do
    // nothing.
    if (QTableView* view = tableView(QLatin1String(kListName)); view && model_->rowCount() > 0)
        view->setCurrentIndex(model_->index(chosen, 0));
    return true;
}

void StoreList::press(const QString& control)
{
    // Names are compared without regard to case. An event from the list itself counts as Change.
    const auto is = [&](const QString& name) { return control.compare(name, Qt::CaseInsensitive) == 0; };
    if (is(listButton(ListButton::Insert).name)) {
        edit(0);
    } else if (is(listButton(ListButton::Change).name) || is(QLatin1String(kListName))) {
        if (const std::int64_t id = currentId())
            edit(id);
    } else if (is(listButton(ListButton::Delete).name)) {
        if (const std::int64_t id = currentId())
            askRemove(id);
    }
}

void StoreList::edit(std::int64_t id)
{
    SecwinArguments args;
    args.id = id;
    layer().open(
        form_, this,
        [this, id](bool saved) {
            // The form reports only whether it saved, not which id was new, so after an insert the
            // highest id is highlighted.
            if (saved)
                reload(id == 0 ? -1 : id);
        },
        args);
}

void StoreList::askRemove(std::int64_t id)
{
    runtime().show(
        {formtext::confirmDeleteTitle, formtext::confirmDelete, {formtext::yes, formtext::no}, false},
        [this, id](int button) {
            // Buttons are numbered from 0 in the order given, so 0 is yes.
            if (button != 0)
                return;
            if (const sec::Error e = remove(id); e != sec::Error::None)
                tell(e);
            else
                reload(0);
        },
        frameWidget());
}

} // namespace qv::common
