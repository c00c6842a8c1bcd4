/*
 * Declares the registration window, decides which of its controls can be used, and runs what its
 * buttons start. An accepted control arrives in takeAccepted, which either stores a tick and
 * applies the rules again, starts another procedure, or enters the transfer or the reset. The
 * reset is a chain that does not block the window: startReset launches the backup program and
 * returns, backupFinished judges its result when the process ends, and resetNow then changes the
 * data. The pointer backup_ ties the steps together: it is set while the backup runs, which keeps
 * the reset button off and turns a second start away.
 */
#include "arenadesk/registration/hub.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>

#include "arenadesk/registration/reset.h"
#include "arenadesk/window_head.h"
#include "database/fields/Competidor.h"
#include "framework/outside_program.h"
#include "framework/runtime.h"

namespace qv::arenadesk::registration {

using namespace qv::fw;

namespace {

// takeAccepted compares the control names below with the accepted control's name in upper case, so
// they have to be written in upper case here.
const QString kTransferVar = QStringLiteral("ACTIVATEDATATRANSFERBUTTON");
const QString kTransferBox = QStringLiteral("?ACTIVATEDATATRANSFERBUTTON");
const QString kResetBox1 = QStringLiteral("?CM:REGISTRAACTIVA1");
const QString kResetBox2 = QStringLiteral("?CM:REGISTRAACTIVA2");
const QString kTransfer = QStringLiteral("?DATATRANSFER");
const QString kReset = QStringLiteral("?BUTTON1");
const QString kStatus = QStringLiteral("?RESETSTATUS");

// Used twice in the declaration, as the button's tip and as the paragraph under it, so a change of
// wording reaches both; the reset warning below works the same way.
const QString kTransferText = QStringLiteral(
    "This button creates a back up of the data that has to be transferred to each individual computer in order to run "
    "the tournament system as standalone, with full tolerance capabilities.");
const QString kResetWarning = QStringLiteral(
    "Warning do not press this button unless you understand the results. It erases the registration, inscription, "
    "competition and financial information of the previous tournament and keeps the competitors. The most important "
    "information goes to the history archive and to a backup folder. The reset cannot be undone.");

// One button that starts a procedure. The control name is in upper case because takeAccepted
// matches it so; a null tip or icon means that the button gets none.
struct Start {
    const char* control;
    const char* text;
    const char* tip;
    const char* procedure;
    const char* icon = nullptr;
};
// In three rows of two: 1 and 3, 2 and 4, the two income reports.
const Start kStarts[] = {
    {"?BUTTON2", "1)  Register Competitors", "Register Competidores", "BrowseRegisterCompetidores"},
    {"?BUTTON3:2", "3)   Register Officials and Staff ", "Edit & Add Competidor", "BrowseEquipoTecnico"},
    {"?BUTTON3", "2)  Add Edit and Competitors ", "Edit & Add Competidor", "BrowseCompetidor"},
    {"?BUTTON3:3", "4)  Add Edit Officials and Staff ", "Edit & Add Competidor", "BrowseEquipoTecnicoEdit"},
    {"?BUTTON4", "Tournament Income Report", nullptr, "ReportByCompetitors1", "Payment.ico"},
    {"?BUTTON4:2", "Technical officials Income Report", nullptr, "ReportByTechnicalAndOfficials", "Payment.ico"},
};

// The files the reset changes: the backup must hold each of them that exists.
const char* const kResetFiles[] = {"Competidor", "Historical", "EquipoTecnico", "EquipoTecnicoHISTORICAL"};

// The folder is a static inside the function, made on the first call and shared by every hub. The
// reference returned lets setProgramFolder write it; an empty folder means that no other one was
// set.
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

// Takes the control's name first, like the other helpers here, and hands it to checkBox last;
// `use` is the variable or field that holds the tick.
ControlDecl check(const QString& name, const QString& use, const QString& text, At at)
{
    return checkBox(use, text, at, name);
}

ControlDecl bigCaption(const QString& text, At at)
{
    ControlDecl c = control(ControlKind::String, {}, text, at);
    c.font = {QStringLiteral("Arial Black"), 14};
    return c;
}

// Only sets the small font. The wrapping itself is switched on in init, once the labels exist.
ControlDecl wrapped(const QString& name, const QString& text, At at)
{
    ControlDecl c = control(ControlKind::String, name, text, at);
    c.font = {QStringLiteral("Microsoft Sans Serif"), 8};
    return c;
}

} // namespace

RegistrationHub::~RegistrationHub()
{
    if (backup_) {
        // The disconnect comes first: killing the process makes it report its end, and that would
        // call backupFinished on an object that is being destroyed. The wait then gives the killed
        // process at most two seconds before it is deleted.
        backup_->disconnect(this);
        backup_->kill();
        backup_->waitForFinished(2000);
        delete backup_;
    }
}

// Static, so it applies to all hubs; an empty folder brings the default back.
void RegistrationHub::setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

QString RegistrationHub::programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return {}; // the folder of this program
}

WindowDecl RegistrationHub::declaration() const
{
    WindowDecl w =
        windowHead(kHub, QStringLiteral("Competitors Registration"), {0, 0, 480, 250}, SystemMenu | MdiChild);
    w.savePosition = false;

    // left: the two operations after which the program ends
    w.controls.push_back(bigCaption(QStringLiteral("Data Transfer And "), {10, 6, 200, 16}));
    w.controls.push_back(bigCaption(QStringLiteral("Management"), {10, 22, 200, 16}));
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET1"), {}, {6, 42, 206, 178});
    ControlDecl transferTab = control(ControlKind::Tab, {}, QStringLiteral("Data Transfer"), {});
    ControlDecl transfer = button(kTransfer, QStringLiteral("Data Transfer for External PCs"), {14, 62, 190, 20});
    transfer.icon = QStringLiteral("Blue Disk 1.ico");
    transferTab.children.push_back(tipped(transfer, kTransferText));
    transferTab.children.push_back(
        check(kTransferBox, kTransferVar, QStringLiteral("Activate Data Transfer Button:"), {14, 88, 190, 10}));
    transferTab.children.push_back(wrapped({}, kTransferText, {14, 104, 190, 60}));
    ControlDecl resetTab = control(ControlKind::Tab, {}, QStringLiteral("Data Reset and Back up"), {});
    ControlDecl reset = button(kReset, QStringLiteral("(Reset)  Tournament Data"), {14, 62, 190, 20});
    reset.icon = QStringLiteral("NO.ICO");
    resetTab.children.push_back(tipped(reset, kResetWarning));
    resetTab.children.push_back(
        tipped(check(kResetBox1, QStringLiteral("CM:REGISTRAACTIVA1"),
                     QStringLiteral("Activate the button of  (Reset) Tournament"), {14, 88, 190, 10}),
               QStringLiteral("Activa Boton 1 Para Resetear Torneos")));
    resetTab.children.push_back(
        tipped(check(kResetBox2, QStringLiteral("CM:REGISTRAACTIVA2"),
                     QStringLiteral("Confirmation of the activate  button  (Reset):"), {14, 100, 190, 10}),
               QStringLiteral("Activa Boton")));
    resetTab.children.push_back(wrapped({}, kResetWarning, {14, 114, 190, 74}));
    resetTab.children.push_back(wrapped(kStatus, {}, {14, 190, 190, 24}));
    // The tabs are copied into the sheet and the sheet into the window, so each has to be complete
    // before it is added.
    sheet.children = {transferTab, resetTab};
    w.controls.push_back(sheet);

    // right: the starts
    w.controls.push_back(bigCaption(QStringLiteral("Competitors"), {222, 6, 200, 16}));
    w.controls.push_back(bigCaption(QStringLiteral("Registration"), {222, 22, 200, 16}));
    for (size_t i = 0; i < std::size(kStarts); ++i) {
        const Start& s = kStarts[i];
        // Even indexes go left and odd ones right, a new row every two. Index 3, for example, gets
        // x = 222 + 126 = 348 and y = 46 + 26 = 72.
        const At at{222 + static_cast<int>(i % 2) * 126, 46 + static_cast<int>(i / 2) * 26, 122, 22};
        ControlDecl b = button(QString::fromLatin1(s.control), QString::fromLatin1(s.text), at);
        if (s.icon)
            b.icon = QString::fromLatin1(s.icon);
        w.controls.push_back(s.tip ? tipped(b, QString::fromLatin1(s.tip)) : b);
    }
    ControlDecl logo = control(ControlKind::Image, QStringLiteral("?IMAGE1"), {}, {302, 128, 84, 84});
    logo.icon = QStringLiteral("qvnICON2.png");
    w.controls.push_back(logo);

    // "&OK" at the left edge, "&Cancel" at the right
    ButtonRowAt at;
    at.x = 6;
    at.y = 228;
    at.width = 50;
    // The space between the two buttons: 424 is where the second one starts, less the margin of 6
    // and the first button's width of 50, which gives 368.
    at.gap = 424 - 6 - 50;
    addOkCancel(w.controls,
                {QStringLiteral("?OK"), QStringLiteral("&OK"), QStringLiteral("Accept data and close the window")},
                {QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), QStringLiteral("Cancel operation")}, at);
    return w;
}

// The transfer tick is a variable of this window and starts at 0, so the transfer button is off at
// first. The two reset ticks are fields of the competitor record instead.
void RegistrationHub::prepare()
{
    vars().add(kTransferVar, db::Long(), db::Value(std::int64_t{0}));
}

void RegistrationHub::init()
{
    const db::Request r = request();
    if (r == db::Request::Insert || r == db::Request::Change || r == db::Request::Delete) {
        runtime().show({QStringLiteral("Registration"),
                        QStringLiteral("This window cannot insert, change or delete a record."),
                        {},
                        true});
        // The window ends here as cancelled, and the return keeps the rules from being applied to
        // it.
        finish(db::Response::Cancelled);
        return;
    }
    if (auto* status = qobject_cast<QLabel*>(window()->control(kStatus)))
        status->setWordWrap(true);
    // The names cover controls of other kinds too; the cast gives null for those and they are
    // passed over.
    for (const QString& name : window()->controlNames())
        if (auto* label = qobject_cast<QLabel*>(window()->control(name)))
            label->setWordWrap(true);
    applyRules();
}

// The enabling rules: the transfer needs its box; the reset needs both boxes, the second only once the first is
// ticked. Under view nothing can be started.
void RegistrationHub::applyRules()
{
    db::Record& cm = ctx().rec(db::t::Competidor);
    const bool transfer = vars().get(kTransferVar) == db::Value(std::int64_t{1});
    const bool first = cm.dec(db::f::CM::REGISTRAACTIVA1) == db::DecimalValue::fromInt(1);
    // Has to run before the second box is read below. If both boxes are ticked and the first is
    // cleared, the second drops to 0 and is redrawn, so ticking the first again does not bring the
    // reset button back until the second is confirmed anew.
    if (!first && !cm.dec(db::f::CM::REGISTRAACTIVA2).isZero()) {
        cm.set(db::f::CM::REGISTRAACTIVA2, std::int64_t{0});
        window()->display(kResetBox2);
    }
    const bool second = cm.dec(db::f::CM::REGISTRAACTIVA2) == db::DecimalValue::fromInt(1);
    const bool view = request() == db::Request::View;
    window()->setEnabled(kTransfer, transfer && !view);
    window()->setEnabled(kResetBox2, first);
    // Depends on backup_ as well as on the boxes, which is why startReset and backupFinished call
    // this method after they set or clear that pointer.
    window()->setEnabled(kReset, first && second && !view && !backup_);
    for (const Start& s : kStarts)
        window()->setEnabled(QString::fromLatin1(s.control), !view);
}

void RegistrationHub::takeAccepted(const QString& control)
{
    const QString c = control.toUpper();
    if (c == kTransferBox || c == kResetBox1 || c == kResetBox2) {
        // Stores the new tick first, since applyRules reads the variable and the record, not the
        // screen.
        window()->update(control);
        applyRules();
        return;
    }
    for (const Start& s : kStarts) {
        if (c != QLatin1String(s.control))
            continue;
        // What is on the screen is stored before the other procedure runs, and the window is
        // redrawn after it. The view check repeats the rule that disables these buttons.
        window()->update();
        if (request() != db::Request::View)
            start(QString::fromLatin1(s.procedure));
        window()->display();
        return;
    }
    if (c == kTransfer)
        dataTransfer();
    else if (c == kReset)
        startReset();
    else if (c == QLatin1String("?OK"))
        finish(db::Response::Completed);
    else if (c == QLatin1String("?CANCEL"))
        finish(db::Response::Cancelled);
}

// Cuts the link to a running backup, so its end can no longer lead to a reset once the window is
// closing. The process itself is stopped in the destructor.
void RegistrationHub::kill()
{
    if (backup_)
        backup_->disconnect(this);
}

void RegistrationHub::dataTransfer()
{
    // The same conditions that enable the button, checked again before anything is started.
    if (request() == db::Request::View || vars().get(kTransferVar) != db::Value(std::int64_t{1}))
        return;
    QApplication::beep();
    const bool started = runOutsideProgram(
        QStringLiteral("TransferDataQVN.exe "),
        [this](const QString& text) {
            ask({QStringLiteral("Data Transfer"), text, {}, true});
        },
        programFolder());
    if (started)
        runtime().requestShutdown(); // the transfer works on the files of a closed program
}

void RegistrationHub::startReset()
{
    if (backup_ || request() == db::Request::View)
        return;
    // Three answers are possible: none, no and yes. Only a yes goes on. The refusals up to here do
    // not emit resetFinished; the failures after this check go through fail(), which does.
    const std::optional<bool> supervisor = runtime().isSupervisor();
    if (!supervisor)
        return; // the users could not be read, and the check said so
    if (!*supervisor) {
        ask({QStringLiteral("Tournament Reset"),
             QStringLiteral("Only a supervisor may reset the tournament data. Nothing was changed."),
             {},
             true});
        return;
    }
    // Looked up before anything in the window changes, so that a missing program leaves the hub as
    // it was and another attempt is possible.
    const QString path = findOutsideProgram(
        QStringLiteral("BackupQVN.exe "),
        [this](const QString& text) {
            fail(text + QStringLiteral("\n\nThe data is never reset without a backup: nothing was changed."));
        },
        programFolder());
    if (path.isEmpty())
        return;
    const QString data = ctx().database().options().dataFolder;
    backupOutput_.clear();
    backup_ = new QProcess(this);
    // The program gets no arguments; it is started in the data folder, or in the current directory
    // when the options name none. backupFinished picks the folder by the same rule, so both look
    // at the same files.
    backup_->setWorkingDirectory(data.isEmpty() ? QDir::currentPath() : data);
    // Error output joins normal output in one text, which backupFinished both searches for the
    // folder and shows to the user on failure.
    backup_->setProcessChannelMode(QProcess::MergedChannels);
    connect(backup_, &QProcess::readyRead, this,
            [this] { backupOutput_ += QString::fromLocal8Bit(backup_->readAll()); });
    connect(backup_, &QProcess::finished, this, &RegistrationHub::backupFinished);
    // A process that cannot be started never emits finished, so the end is reported by hand with a
    // crash status. The other errors are passed over here, because a crash, for one, is followed
    // by finished.
    connect(backup_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            backupFinished(-1, QProcess::CrashExit);
    });
    window()->setText(kStatus, QStringLiteral("Backing up the data before the reset..."));
    applyRules();
    // Started last, with the signals connected and backup_ set, so that even an immediate failure
    // finds everything in place.
    backup_->start(path, {});
}

void RegistrationHub::backupFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!backup_)
        return;
    // Picks up output that arrived after the last readyRead; it has to be read before the process
    // is let go.
    backupOutput_ += QString::fromLocal8Bit(backup_->readAll());
    // This runs inside a signal of that same process, so the deletion is put off until control is
    // back in the event loop. Clearing the pointer before applyRules lets the reset button come
    // back.
    backup_->deleteLater();
    backup_ = nullptr;
    window()->setText(kStatus, {});
    applyRules();
    const QString said = backupOutput_.trimmed();
    if (status != QProcess::NormalExit || exitCode != 0) {
        fail(QStringLiteral("The backup before the reset did not succeed, so the data was not reset.\n\n%1")
                 .arg(said.isEmpty() ? QStringLiteral("The backup program could not run.") : said));
        return;
    }
    // "<n> files were backed up to <folder>": the folder must hold every file the reset changes
    static const QRegularExpression where(QStringLiteral("backed up to (.+)$"), QRegularExpression::MultilineOption);
    // From "12 files were backed up to D:\Copies\A" the capture is "D:\Copies\A", turned into
    // forward slashes on Windows. Trimming also drops a carriage return left at the end of the
    // line. Without a match the folder stays empty.
    const auto m = where.match(said);
    const QString folder = m.hasMatch() ? QDir::fromNativeSeparators(m.captured(1).trimmed()) : QString();
    const QString data = ctx().database().options().dataFolder;
    const QDir dataDir(data.isEmpty() ? QDir::currentPath() : data);
    QStringList missing;
    for (const char* file : kResetFiles) {
        const QString name = QString::fromLatin1(file);
        // A table that is not in the data folder is not asked for. One that is there must be found
        // under the same name, as a plain file, in the backup folder; with no folder known, each
        // existing table counts as missing.
        if (dataDir.exists(name) && (folder.isEmpty() || !QFileInfo(QDir(folder).filePath(name)).isFile()))
            missing << name;
    }
    // An empty folder stops the reset even when no table is listed as missing; the message then
    // speaks of "the data".
    if (folder.isEmpty() || !missing.isEmpty()) {
        fail(QStringLiteral("The backup does not hold %1, so the data was not reset.\n\n%2")
                 .arg(missing.isEmpty() ? QStringLiteral("the data") : missing.join(QStringLiteral(", ")), said));
        return;
    }
    resetNow(QDir::toNativeSeparators(folder));
}

void RegistrationHub::resetNow(const QString& backupFolder)
{
    const ResetOutcome out = resetTournament(ctx());
    if (!out.ok) {
        // The three texts are filled in with one call, so a percent sign in the error text is not
        // taken for a placeholder.
        fail(QStringLiteral("The reset stopped: %1\n\n%2 The data before the reset is in %3.")
                 .arg(out.error,
                      out.undone ? QStringLiteral("What it had changed was put back; nothing was reset.")
                                 : QStringLiteral("Some of what it had changed could not be put back."),
                      backupFolder));
        return;
    }
    QApplication::beep();
    const QString text =
        resetSummary(out.counts) +
        QStringLiteral("\n\nThe data before the reset is in %1.\n\nArenadesk will now close.").arg(backupFolder);
    // The shutdown waits for the user to answer the message, and resetFinished is emitted before
    // it is requested.
    ask({QStringLiteral("Tournament Reset"), text, {}, false}, [this](int) {
        emit resetFinished(true);
        runtime().requestShutdown();
    });
}

// Ends a reset attempt that did not succeed: resetFinished(false) is emitted only after the
// message has been answered.
void RegistrationHub::fail(const QString& text)
{
    ask({QStringLiteral("Tournament Reset"), text, {}, true}, [this](int) { emit resetFinished(false); });
}

// Registers a factory, so each call of it makes a new hub with its own backup state.
void registerRegistrationHub(Runtime& rt)
{
    rt.registerProcedure(kHub,
                         [](Runtime& r, db::ThreadContext& c) { return std::make_unique<RegistrationHub>(r, c); });
}

} // namespace qv::arenadesk::registration
