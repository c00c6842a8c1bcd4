// RegisterMenuWin, "Competitors Registration": the registration hub. Six buttons start the registration list, the
// competitor register, the two officials lists and the two income reports; two guarded operations end the
// program: the data transfer (the outside program "TransferDataQVN.exe ") and the tournament reset.
//
// The reset is for a supervisor only. It first backs the data up with our backup program (backupqvn), waits for it
// and checks that it wrote the tables the reset changes; only then does it reset (all or nothing, reset.h), tell
// what it did, and close the program in order.
#pragma once

#include <QPointer>
#include <QProcess>

#include "framework/procedure.h"

namespace qv::arenadesk::registration {

inline const QString kHub = QStringLiteral("RegisterMenuWin");

class RegistrationHub : public fw::Procedure {
    Q_OBJECT
public:
    using Procedure::Procedure;
    ~RegistrationHub() override;

    QString name() const override { return kHub; }
    // Where the backup program is looked for (the program folder when empty); for the tests.
    static void setProgramFolder(const QString& folder);
    bool backupRunning() const { return backup_ != nullptr; }

signals:
    void resetFinished(bool done); // after the reset's message was answered (done: the data was reset)

protected:
    fw::WindowDecl declaration() const override;
    void prepare() override;
    void init() override;
    void takeAccepted(const QString& control) override;
    void kill() override;

private:
    void applyRules();
    void dataTransfer();
    void startReset();
    void backupFinished(int exitCode, QProcess::ExitStatus status);
    void resetNow(const QString& backupFolder);
    void fail(const QString& text);
    QString programFolder();

    QPointer<QProcess> backup_;
    QString backupOutput_;
};

void registerRegistrationHub(fw::Runtime& rt);

} // namespace qv::arenadesk::registration
