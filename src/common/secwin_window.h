// What the security windows share: the layer and its store, the controls by name, password entries that keep
// nothing, and the store's refusals shown under the title "Security".
#pragma once

#include <functional>
#include <optional>

#include "common/security_layer.h"
#include "framework/procedure.h"
#include "security/messages.h"

class QCheckBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace qv::common {

class SecwinWindow : public fw::Procedure {
public:
    SecwinWindow(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, QString name);

    QString name() const override { return name_; }

protected:
    SecurityLayer& layer() const { return layer_; }
    sec::SecurityStore& store() const { return *layer_.store(); }
    const sec::Session& session() const { return layer_.session(); }

    QLineEdit* lineEdit(const QString& control) const;
    QCheckBox* checkBox(const QString& control) const;
    QTableView* tableView(const QString& control) const;
    // A table view of the window with a model of its own, one column per header.
    QStandardItemModel* attachModel(const QString& control, const QStringList& headers);

    QString text(const QString& control) const; // an entry's text without its outer blanks
    void setEntry(const QString& control, const QString& text);
    // A password entry's text; the entry is emptied at once.
    QString takePassword(const QString& control);
    // The "?Password" entry's text when "?Confirm" repeats it; otherwise the user is told and nothing comes back.
    // Both entries are emptied either way.
    std::optional<QString> takeConfirmedPassword();

    // The store's reason, or a text of the window's own, under the title "Security"; `then` runs once the user
    // has answered.
    void tell(sec::Error e, std::function<void()> then = {});
    void tell(const QString& text, std::function<void()> then = {});
    void tell(const sec::SecurityMessage& m, std::function<void()> then = {});
    // The message of a refusal or failure of the store.
    sec::SecurityMessage messageOf(sec::Error e) const;
    // The store's answer to the window's OK: it closes as completed, or shows the refusal and stays open.
    void completeOrTell(sec::Error e);

    // The window's buttons: Cancel and Close answer Cancelled; the rest come here.
    virtual void press(const QString& control) = 0;

    void init() override;
    void takeAccepted(const QString& control) override;
    void kill() override;

private:
    SecurityLayer& layer_;
    QString name_;
};

} // namespace qv::common
