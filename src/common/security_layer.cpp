/*
 * Decides which windows may open for the signed-in user and runs the login flow. install()
 * registers the security windows and gives the runtime its checks; allowOpen() then finds the rule
 * for a window's name and asks the store or the session. signIn() and changeLogin() go through
 * open(), which leaves the window's arguments in pending_ for its factory to fetch with
 * takeArguments(). A right that could not be read counts as not given, but is reported with a
 * message of its own.
 */
#include "common/security_layer.h"

#include "common/secwin_windows.h"
#include "database/context.h"
#include "framework/procedure.h"
#include "framework/runtime.h"
#include "security/messages.h"

namespace qv::common {

namespace {

// Who may open a security window; every other window needs its access string.
enum class Rule {
    AccessString,
    Anyone,     // the login window
    EmptyStore, // the first user, while there is none
    SignedIn,   // one's own password and the change of login
    Supervisor, // users, groups, access rights
};

struct SecwinEntry {
    const char* name;
    Rule rule;
    SecwinMaker make;
};

// ruleOf() and install() both read this table, so a security window needs its row here to be
// registered and to have a rule other than AccessString.
const SecwinEntry kSecwins[] = {
    {kSecwinFirstUser, Rule::EmptyStore, makeFirstUser},
    {kSecwinLoginScreen, Rule::Anyone, makeLoginScreen},
    {kSecwinChangePassword, Rule::SignedIn, makeChangePassword},
    {kSecwinChangeLogin, Rule::SignedIn, makeChangeLogin},
    {kSecwinBrowseOperators, Rule::Supervisor, makeBrowseOperators},
    {kSecwinUpdateOperator, Rule::Supervisor, makeUpdateOperator},
    {kSecwinBrowseUserGroups, Rule::Supervisor, makeBrowseUserGroups},
    {kSecwinUpdateUserGroup, Rule::Supervisor, makeUpdateUserGroup},
    {kSecwinSetAllAccess, Rule::Supervisor, makeSetAllAccess},
    {kSecwinSetAccess, Rule::Supervisor, makeSetAccess},
};

Rule ruleOf(const QString& procedure)
{
    for (const SecwinEntry& s : kSecwins)
        if (procedure.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return s.rule;
    return Rule::AccessString;
}

} // namespace

SecurityLayer::SecurityLayer(fw::Runtime& rt, sec::SecurityOptions options, QObject* parent)
    : QObject(parent), rt_(rt), frameContext_(std::make_unique<db::ThreadContext>(rt.database()))
{
    store_ = sec::SecurityStore::open(std::move(options), &error_);
    frameContext_->setErrorHandler([&rt](const db::ErrorReport& e) { rt.reportError(e); });
}

SecurityLayer::~SecurityLayer()
{
    if (!installed_)
        return;
    // The security windows and whatever runs on the frame's thread end with the layer; nothing opens once it
    // is gone.
    for (fw::Procedure* p : rt_.openProcedures())
        if (&p->ctx() == frameContext_.get() || ruleOf(p->name()) != Rule::AccessString)
            p->finish(db::Response::Cancelled);
    // The check from install() holds a pointer to this layer, so it is replaced by one that needs
    // no layer and refuses every window.
    rt_.setAccessCheck([](const QString&) { return false; });
}

// Takes effect once; signIn() and open() call it too, so their callers need not have done so.
void SecurityLayer::install()
{
    if (installed_)
        return;
    installed_ = true;
    for (const SecwinEntry& s : kSecwins) {
        SecwinMaker make = s.make;
        rt_.registerProcedure(QString::fromLatin1(s.name),
                              [this, make](fw::Runtime& rt, db::ThreadContext& ctx) { return make(rt, ctx, *this); });
    }
    rt_.setAccessCheck([this](const QString& procedure) { return allowOpen(procedure); });
    rt_.setSupervisorCheck([this]() -> std::optional<bool> {
        const Verdict v = supervisor();
        // The empty answer keeps "could not be read" apart from "is no supervisor"; the reason has
        // been shown by then.
        if (v == Verdict::Unreadable) {
            refuse(v);
            return std::nullopt;
        }
        return v == Verdict::Granted;
    });
}

bool SecurityLayer::isSupervisor() const
{
    return supervisor() == Verdict::Granted;
}

SecurityLayer::Verdict SecurityLayer::supervisor() const
{
    if (!store_ || !session_.signedIn())
        return Verdict::Refused;
    // Any read that only a supervisor may make: the store checks the session's user as it is now.
    const sec::Error e = store_->groups(session_).error;
    // An error other than a failed store counts as a refusal, so Granted needs a read that
    // succeeded.
    return e == sec::Error::None           ? Verdict::Granted
           : e == sec::Error::StoreFailure ? Verdict::Unreadable
                                           : Verdict::Refused;
}

SecurityLayer::Verdict SecurityLayer::readAccess(const QString& accessPoint, QString& access) const
{
    // Set first, so that each early return below leaves the string of no access; accessString()
    // relies on this and ignores the verdict.
    access = sec::noAccess();
    if (!store_ || !session_.signedIn())
        return Verdict::Refused;
    const sec::Outcome<QString> read = store_->readAccessString(session_, accessPoint);
    if (read.error == sec::Error::StoreFailure)
        return Verdict::Unreadable;
    if (!read)
        return Verdict::Refused;
    access = read.value;
    return sec::grantsAccess(access) ? Verdict::Granted : Verdict::Refused;
}

SecurityLayer::Verdict SecurityLayer::access(const QString& accessPoint) const
{
    QString unused;
    return readAccess(accessPoint, unused);
}

fw::Message SecurityLayer::refusal(Verdict v) const
{
    if (v != Verdict::Unreadable) {
        const sec::SecurityMessage m = sec::securityMessage(sec::kAccessRestricted);
        return {m.title, m.text, {}, false};
    }
    const db::Status failure = store_ ? store_->failure() : db::Status{};
    // The store's own message is used when it reports a failure, otherwise the general text for a
    // store failure; the title follows the same choice.
    const QString why = failure.ok() ? sec::errorText(sec::Error::StoreFailure) : failure.message;
    return {failure.ok() ? QStringLiteral("Security") : db::errorTitle(failure.code),
            why + QStringLiteral("\n\nThe access rights could not be read, so nothing was opened."),
            {},
            true};
}

void SecurityLayer::refuse(Verdict v)
{
    rt_.show(refusal(v));
}

bool SecurityLayer::allowOpen(const QString& procedure)
{
    // Starts as a refusal, so without an open store no window opens, the login window included.
    Verdict verdict = Verdict::Refused;
    if (store_) {
        switch (ruleOf(procedure)) {
        case Rule::Anyone:
            verdict = Verdict::Granted;
            break;
        case Rule::EmptyStore: {
            const int users = store_->userCount();
            // This case has its own message and returns at once, so the restricted message is not
            // shown as well.
            if (users > 0) {
                tell(sec::Error::StoreNotEmpty);
                return false;
            }
            // A negative count means the users could not be counted; only a count of exactly 0
            // opens the first-user window.
            verdict = users < 0 ? Verdict::Unreadable : Verdict::Granted;
            break;
        }
        case Rule::SignedIn:
            verdict = session_.signedIn() ? Verdict::Granted : Verdict::Refused;
            break;
        case Rule::Supervisor:
            verdict = supervisor();
            break;
        case Rule::AccessString:
            verdict = access(procedure);
            break;
        }
    }
    if (verdict != Verdict::Granted)
        refuse(verdict);
    return verdict == Verdict::Granted;
}

// `done` is called without a test and so must hold a function, unlike in changeLogin().
void SecurityLayer::signIn(int options, std::function<void(bool signedIn)> done)
{
    install();
    loginOptions_ = static_cast<std::uint32_t>(options);
    // An earlier session is dropped through adoptSession(), so listeners hear of it before the
    // login window is opened.
    if (session_.signedIn())
        adoptSession(sec::Session());
    if (!store_) {
        done(false);
        return;
    }
    SecwinArguments args;
    args.login = {store_->mainAccessPoint(), loginOptions_};
    // Holds copies of args and done, because it may run after signIn() has returned, when the
    // first-user window has closed.
    auto login = [this, args, done] {
        open(
            QString::fromLatin1(kSecwinLoginScreen), nullptr,
            [this, done](bool completed) { done(completed && session_.signedIn()); }, args);
    };
    const int users = store_->userCount();
    if (users < 0) {
        refuse(Verdict::Unreadable);
        done(false);
    } else if (users > 0) {
        login();
    } else {
        open(
            QString::fromLatin1(kSecwinFirstUser), nullptr,
            [this, login, done](bool) {
                // Counts the users again instead of going by the window's answer; a failed count
                // is negative and ends in done(false) too.
                if (store_->userCount() > 0)
                    login();
                else
                    done(false);
            },
            args);
    }
}

void SecurityLayer::changeLogin(std::function<void(bool changed)> done)
{
    open(QString::fromLatin1(kSecwinChangeLogin), nullptr, [done](bool completed) {
        if (done)
            done(completed);
    });
}

QString SecurityLayer::accessString(const QString& accessPoint) const
{
    QString access;
    readAccess(accessPoint, access);
    return access;
}

bool SecurityLayer::mayOpen(const QString& procedure) const
{
    return access(procedure) == Verdict::Granted;
}

void SecurityLayer::showRestricted()
{
    const sec::SecurityMessage m = sec::securityMessage(sec::kAccessRestricted);
    rt_.show({m.title, m.text, {}, false});
}

void SecurityLayer::tell(sec::Error e)
{
    rt_.show({QStringLiteral("Security"), sec::errorText(e), {}, false});
}

void SecurityLayer::open(const QString& window, fw::Procedure* caller, std::function<void(bool completed)> done,
                         SecwinArguments args)
{
    install();
    db::ThreadContext& ctx = caller ? caller->ctx() : frameContext();
    // Must be set before the call, as the window's factory fetches it with takeArguments() while
    // the call makes the window.
    pending_ = std::move(args);
    rt_.call(window, ctx, db::Request::None, caller, [done](db::Response r) {
        if (done)
            done(r == db::Response::Completed);
    });
    pending_ = {}; // a refused window leaves its arguments behind
}

void SecurityLayer::setAccess(const QString& accessPoint, const QString& rightsList, fw::Procedure* caller,
                              std::function<void()> done)
{
    SecwinArguments args;
    args.accessPoint = accessPoint;
    args.rightsList = rightsList;
    open(
        QString::fromLatin1(kSecwinSetAccess), caller,
        [done](bool) {
            if (done)
                done();
        },
        args);
}

QString SecurityLayer::singleRight()
{
    return QStringLiteral("Access") + QString(250, QLatin1Char('|'));
}

// Unlike setSession(), this tells the listeners; the session is in place before the signal, so
// they read the new one.
void SecurityLayer::adoptSession(const sec::Session& s)
{
    session_ = s;
    emit sessionChanged();
}

SecwinArguments SecurityLayer::takeArguments()
{
    SecwinArguments args = std::move(pending_);
    // Emptied here, so a second call gets the defaults and not the same arguments again.
    pending_ = {};
    // The access point decides for both login fields: when it is empty, options set by the caller
    // are replaced by those of the last sign-in as well.
    if (args.login.accessPoint.isEmpty()) {
        args.login.accessPoint = store_ ? store_->mainAccessPoint() : QString();
        args.login.options = loginOptions_;
    }
    return args;
}

} // namespace qv::common
