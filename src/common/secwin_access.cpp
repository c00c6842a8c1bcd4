// "Set Access Rights": the rights of every user and user group for one access point (SecwinSetAccess, Ctrl+F8)
// or for each access point the program has met (SecwinSetAllAccess). The window keeps its edits of every point
// it showed and writes the strings that changed when OK is pressed.
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <map>

#include "common/secwin_decl.h"
#include "common/secwin_window.h"
#include "common/secwin_windows.h"
#include "security/access_string.h"

namespace qv::common {

using namespace qv::fw;

namespace {

// Who rights are given to: a user (own string '1', '0' or '-') or a user group ('1' or '0').
struct Subject {
    bool group = false;
    std::int64_t id = 0;
    QString label;
    bool supervisor = false; // has every right whatever the string says
};

// One access point as the window holds it. Both string lists run parallel to subjects_, so index i
// belongs to the same subject in each, and the two strings differ only while an edit is not yet
// written.
struct PointEdits {
    std::vector<sec::AccessRight> rights; // the columns
    std::vector<QString> original;        // by subject
    std::vector<QString> current;
};

// A character that is neither granted nor inherited shows as an empty box, for which charOf()
// gives kRefused back.
Qt::CheckState stateOf(QChar c)
{
    if (c == sec::kGranted)
        return Qt::Checked;
    return c == sec::kInherited ? Qt::PartiallyChecked : Qt::Unchecked;
}

QChar charOf(Qt::CheckState s)
{
    if (s == Qt::Checked)
        return sec::kGranted;
    return s == Qt::PartiallyChecked ? sec::kInherited : sec::kRefused;
}

// init() reads the points and subjects from the store, showPoint() fills the grid for one point,
// edited() puts each tick into that point's strings, and press() writes the strings that differ.
// Both windows share this path; SecwinSetAccess simply has one point.
class AccessWindow : public SecwinWindow {
public:
    AccessWindow(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, const SecwinArguments& args, bool all)
        : SecwinWindow(rt, ctx, layer, QString::fromLatin1(all ? kSecwinSetAllAccess : kSecwinSetAccess)), all_(all)
    {
        // With `all` the point and its rights list stay empty, as readStore() then takes the
        // points from the store.
        if (all)
            return;
        // by default the caller's own access point: the procedure that runs on this thread
        point_ = args.accessPoint.trimmed();
        if (point_.isEmpty())
            point_ = ctx.procedure.isEmpty() ? QStringLiteral("Main") : ctx.procedure;
        rightsList_ = args.rightsList.isEmpty() ? SecurityLayer::singleRight() : args.rightsList;
    }

protected:
    WindowDecl declaration() const override
    {
        std::vector<DialogRow> rows;
        if (all_)
            rows.push_back({ControlKind::List, "?Points", "", "", 0, 80});
        else
            rows.push_back({ControlKind::String, "?AccessPoint"});
        rows.push_back({ControlKind::List, "?Rights", "", "", 0, 110});
        rows.push_back({ControlKind::String, "?Legend", "", "", 0, 20});
        return dialogDecl(name(), QStringLiteral("Set Access Rights"), rows, okCancelButtons(),
                          SystemMenu | MdiChild | Resizable, 320);
    }

    void init() override
    {
        SecwinWindow::init();
        if (const sec::Error e = readStore(); e != sec::Error::None) {
            tell(e, [this] { finish(db::Response::Cancelled); });
            return;
        }
        window()->setText(QStringLiteral("?Legend"),
                          QStringLiteral("Ticked: granted. Empty: refused. Half ticked (users only): as the user's "
                                         "groups say. A supervisor has every right."));
        if (auto* legend = qobject_cast<QLabel*>(window()->control(QStringLiteral("?Legend"))))
            legend->setWordWrap(true); // two lines in its box
        grid_ = attachModel(QStringLiteral("?Rights"), {});
        QObject::connect(grid_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) { edited(i); });
        if (all_) {
            QStandardItemModel* list = attachModel(QStringLiteral("?Points"), {QStringLiteral("Access Point")});
            for (const sec::AccessPointInfo& p : points_) {
                auto* item = new QStandardItem(p.name);
                item->setEditable(false);
                list->appendRow(item);
            }
            QTableView* view = tableView(QStringLiteral("?Points"));
            // The first row is selected before the signal is connected, so showPoint() runs once
            // for it, at the end of init().
            if (!points_.empty())
                view->setCurrentIndex(list->index(0, 0));
            QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                             [this](const QModelIndex& now) { showPoint(now.row()); });
        } else {
            window()->setText(QStringLiteral("?AccessPoint"), point_);
        }
        // Index 0 is the first point or the one point of SecwinSetAccess; without points it is out
        // of range and the grid stays empty.
        showPoint(0);
    }

    void press(const QString& control) override
    {
        if (control != QLatin1String("?OK"))
            return;
        // Only points that were shown and read have an entry here; the others are not written.
        for (auto& [point, edits] : edits_) {
            for (size_t i = 0; i < subjects_.size(); ++i) {
                const Subject& s = subjects_[i];
                // A supervisor's string is the full one that editsOf() fills in without asking the
                // store, so it is never written back.
                if (s.supervisor || edits.current[i] == edits.original[i])
                    continue;
                const sec::Error e = s.group ? store().setGroupAccess(session(), s.id, point, edits.current[i])
                                             : store().setUserAccess(session(), s.id, point, edits.current[i]);
                if (e != sec::Error::None) {
                    tell(e);
                    return;
                }
                // Marks the string as written, so pressing OK again after a failure goes on with
                // the remaining ones.
                edits.original[i] = edits.current[i];
            }
        }
        finish(db::Response::Completed);
    }

private:
    // The access points, users and groups. The one access point of SecwinSetAccess is declared with its rights
    // list first, so that SecwinSetAllAccess lists it with its rights later.
    sec::Error readStore()
    {
        if (all_) {
            auto points = store().accessPoints(session());
            if (!points)
                return points.error;
            points_ = std::move(points.value);
        } else {
            if (const sec::Error e = store().declareAccessPoint(point_, rightsList_); e != sec::Error::None)
                return e;
            // A list of one, so that showPoint(0) works the same for both windows.
            points_ = {{point_, sec::compactRightsList(rightsList_)}};
        }
        const auto users = store().users(session());
        const auto groups = store().groups(session());
        if (!users || !groups)
            return users ? groups.error : users.error;
        // This order is the order of the grid's rows, users first and then groups; edited() finds
        // the subject by its row number.
        for (const sec::UserInfo& u : users.value)
            subjects_.push_back({false, u.id, QStringLiteral("User: ") + u.data.login, u.data.supervisor});
        for (const sec::GroupInfo& g : groups.value)
            subjects_.push_back({true, g.id, QStringLiteral("Group: ") + g.data.name, false});
        return sec::Error::None;
    }

    // The edits of a point, read from the store the first time it is shown.
    PointEdits* editsOf(const sec::AccessPointInfo& point)
    {
        // Edits made earlier are found again here, so going to another point and back keeps them.
        if (auto it = edits_.find(point.name); it != edits_.end())
            return &it->second;
        PointEdits edits;
        edits.rights = sec::parseRightsList(point.rights);
        // An empty list gets the one right "Access" at place 1, so the grid has a column to tick.
        if (edits.rights.empty())
            edits.rights = {{1, QStringLiteral("Access")}};
        for (const Subject& s : subjects_) {
            sec::Outcome<QString> access = sec::fullAccess();
            if (!s.supervisor)
                access = s.group ? store().groupAccess(session(), s.id, point.name)
                                 : store().userAccess(session(), s.id, point.name);
            // Returns before anything is put in edits_, so the next showing reads the point anew;
            // showPoint() leaves the grid empty on null.
            if (!access) {
                tell(access.error);
                return nullptr;
            }
            edits.original.push_back(access.value);
        }
        edits.current = edits.original;
        // Pointers to the entries of a std::map stay valid when others are added, so shown_ may
        // keep this one.
        return &edits_.emplace(point.name, std::move(edits)).first->second;
    }

    void showPoint(int index)
    {
        // While this is set edited() ignores changes, so filling the grid is not taken for the
        // user's ticking.
        filling_ = true;
        grid_->clear();
        // Cleared first, so that a failed read or row -1 (no current row) leaves no point to edit.
        shown_ = nullptr;
        if (index >= 0 && static_cast<size_t>(index) < points_.size())
            shown_ = editsOf(points_[static_cast<size_t>(index)]);
        if (shown_) {
            QStringList headers{QStringLiteral("User / User Group")};
            for (const sec::AccessRight& r : shown_->rights)
                headers << r.name;
            grid_->setHorizontalHeaderLabels(headers);
            for (size_t i = 0; i < subjects_.size(); ++i)
                grid_->appendRow(rowOf(subjects_[i], shown_->rights, shown_->current[i]));
        }
        filling_ = false;
    }

    // Builds one row: the label in column 0, then a box for each right. The items belong to the
    // model once appendRow() has taken them.
    static QList<QStandardItem*> rowOf(const Subject& s, const std::vector<sec::AccessRight>& rights,
                                       const QString& access)
    {
        QList<QStandardItem*> row;
        auto* label = new QStandardItem(s.label);
        label->setEditable(false);
        row << label;
        for (const sec::AccessRight& r : rights) {
            auto* item = new QStandardItem;
            item->setEditable(false);
            item->setCheckable(true);
            // The third state stands for kInherited, which is for users; a group's box goes
            // between ticked and empty.
            item->setUserTristate(!s.group);
            // Places count from 1: the right at place 3 is read from index 2, so the string must
            // reach at least to the highest place.
            item->setCheckState(stateOf(access.at(r.place - 1)));
            if (s.supervisor) {
                // Without flags the boxes cannot be changed, which keeps edits off a string that
                // press() would skip.
                item->setFlags(Qt::NoItemFlags);
                item->setToolTip(QStringLiteral("A supervisor has every right."));
            }
            row << item;
        }
        return row;
    }

    void edited(QStandardItem* item)
    {
        if (filling_ || !shown_ || item->column() == 0)
            return;
        const size_t subject = static_cast<size_t>(item->row());
        // Column 0 holds the label, so column 2 is rights[1]; if that right has place 3, the
        // character at index 2 changes. The string is indexed by place, not by column.
        const sec::AccessRight& right = shown_->rights[static_cast<size_t>(item->column() - 1)];
        shown_->current[subject][right.place - 1] = charOf(item->checkState());
    }

    bool all_;
    QString point_;
    QString rightsList_;
    std::vector<sec::AccessPointInfo> points_;
    std::vector<Subject> subjects_;
    std::map<QString, PointEdits> edits_; // by access point
    // Points into edits_, or is null when no point is shown.
    PointEdits* shown_ = nullptr;
    QStandardItemModel* grid_ = nullptr;
    bool filling_ = false;
};

} // namespace

std::unique_ptr<Procedure> makeSetAllAccess(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    return std::make_unique<AccessWindow>(rt, ctx, layer, layer.takeArguments(), true);
}

std::unique_ptr<Procedure> makeSetAccess(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    // takeArguments() fills in defaults for the login part only; an empty access point or rights
    // list gets its default in the constructor.
    return std::make_unique<AccessWindow>(rt, ctx, layer, layer.takeArguments(), false);
}

} // namespace qv::common
