#pragma once
// The throwaway PostgreSQL cluster of a test's own (scripts/with-postgres.sh names its control script in
// QV_TEST_PG_CONTROL): the test stops and starts it, or restarts it asking every connection for its password, and
// leaves it as it found it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <cstdlib>
#include <optional>

namespace qv::test {

class OwnCluster {
public:
    // False when this run gave the test no cluster of its own.
    bool fromEnvironment()
    {
        const char* control = std::getenv("QV_TEST_PG_CONTROL");
        if (!control || !*control)
            return false;
        control_ = QString::fromLocal8Bit(control);
        return true;
    }

    // "stop" or "start".
    void run(const char* what)
    {
        QProcess p;
        p.start(QStringLiteral("bash"), {control_, QString::fromLatin1(what)});
        ASSERT_TRUE(p.waitForFinished(60000)) << what;
        ASSERT_EQ(p.exitCode(), 0) << what << ": " << p.readAllStandardError().toStdString();
        stopped_ = QByteArray(what) == "stop";
    }

    // The cluster restarted to ask every connection for its password (or to trust them again, as it was made).
    void askForPasswords(bool ask)
    {
        QFile f(QFileInfo(control_).dir().filePath(QStringLiteral("data/pg_hba.conf")));
        if (ask) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            hba_ = f.readAll();
            f.close();
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)); // in place: its owner stays the server's
        f.write(ask ? QByteArray("local all all scram-sha-256\n") : *hba_);
        f.close();
        if (!ask)
            hba_.reset();
        run("stop");
        run("start");
    }

    // Running and trusting connections again, as the test found it.
    void restore()
    {
        if (hba_)
            askForPasswords(false);
        else if (stopped_)
            run("start");
    }

    bool stopped() const { return stopped_; }

private:
    QString control_;
    std::optional<QByteArray> hba_; // the cluster's own, while it asks for passwords
    bool stopped_ = false;
};

} // namespace qv::test
