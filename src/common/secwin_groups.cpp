// The user groups: their list (SecwinBrowseUserGroups) and their form (SecwinUpdateUserGroup).
#include <algorithm>

#include "common/secwin_decl.h"
#include "common/secwin_list.h"
#include "common/secwin_windows.h"
#include "framework/form.h"

namespace qv::common {

using namespace qv::fw;

namespace {

// Supplies the group rows and the removal call; showing, highlighting and opening the form are
// left to StoreList.
class GroupsList : public StoreList {
public:
    GroupsList(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
        : StoreList(rt, ctx, layer, QString::fromLatin1(kSecwinBrowseUserGroups), QStringLiteral("Browse User Groups"),
                    {QStringLiteral("User Group"), QStringLiteral("Description")},
                    QString::fromLatin1(kSecwinUpdateUserGroup))
    {
    }

protected:
    sec::Outcome<std::vector<Row>> readRows() override
    {
        const auto groups = store().groups(session());
        // The error travels on as the outcome, and reload then shows it and closes the list.
        if (!groups)
            return groups.error;
        std::vector<Row> rows;
        // The cells must follow the order of the headers given to the constructor. The id is not
        // shown but travels with the row, so that change and delete know their group.
        for (const sec::GroupInfo& g : groups.value)
            rows.push_back({g.id, {g.data.name, g.data.description}});
        return rows;
    }

    sec::Error remove(std::int64_t id) override { return store().removeGroup(session(), id); }
};

// One form for both inserting and changing a group, told apart by the id: 0 adds a new group, any
// other value updates the group with that id.
class GroupForm : public SecwinWindow {
public:
    GroupForm(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, SecwinArguments args)
        : SecwinWindow(rt, ctx, layer, QString::fromLatin1(kSecwinUpdateUserGroup)), id_(args.id)
    {
    }

protected:
    WindowDecl declaration() const override
    {
        return dialogDecl(name(), id_ ? formtext::change : formtext::insert,
                          {{ControlKind::Entry, "?Name", "&User group:", "@s50"},
                           {ControlKind::Entry, "?Description", "&Description:", "@s255"}},
                          okCancelButtons(), SystemMenu | MdiChild, 260);
    }

    void init() override
    {
        SecwinWindow::init();
        // A new group starts with the entries as the declaration left them, so the store need not
        // be read.
        if (id_ == 0)
            return;
        const auto groups = store().groups(session());
        // The search runs before the read is checked, but its result is dereferenced only after
        // the test below has ruled out both a failed read and a missing id.
        const auto it = std::find_if(groups.value.begin(), groups.value.end(),
                                     [this](const sec::GroupInfo& g) { return g.id == id_; });
        // The group may have been removed since the list was read, which gives NoSuchGroup; a
        // failed read keeps its own error. Either way the form closes once the message is
        // answered.
        if (!groups || it == groups.value.end()) {
            tell(groups ? sec::Error::NoSuchGroup : groups.error, [this] { finish(db::Response::Cancelled); });
            return;
        }
        setEntry(QStringLiteral("?Name"), it->data.name);
        setEntry(QStringLiteral("?Description"), it->data.description);
    }

    void press(const QString& control) override
    {
        if (control != QLatin1String("?OK"))
            return;
        const sec::GroupData group{text(QStringLiteral("?Name")), text(QStringLiteral("?Description"))};
        // Adding returns an outcome, of which only the error is used, while updating returns the
        // error itself. A refusal leaves the form open with the texts as typed.
        completeOrTell(id_ == 0 ? store().addGroup(session(), group).error
                                : store().updateGroup(session(), id_, group));
    }

private:
    // Set once by the constructor; 0 stands for a group not yet stored.
    std::int64_t id_;
};

} // namespace

std::unique_ptr<Procedure> makeBrowseUserGroups(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    layer.takeArguments();
    return std::make_unique<GroupsList>(rt, ctx, layer);
}

std::unique_ptr<Procedure> makeUpdateUserGroup(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    return std::make_unique<GroupForm>(rt, ctx, layer, layer.takeArguments());
}

} // namespace qv::common
