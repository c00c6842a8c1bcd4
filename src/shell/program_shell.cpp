#include "shell/program_shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPen>
#include <QPolygonF>
#include <QProxyStyle>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>

#include "common/security_layer.h"
#include "database/database.h"
#include "database/schema.h"
#include "framework/icons.h"
#include "framework/outside_program.h"
#include "framework/report_decl.h"
#include "framework/runtime.h"
#include "security/access_string.h"
#include "security/messages.h"
#include "shell/frame.h"
#include "shell/first_window_probe.h"

namespace qv::shell {

ProgramShell::ProgramShell(ProgramProfile setup, StartOptions options, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), options_(std::move(options)),
      fuzzy_(fw::FuzzyOptions{.ignoreCase = true, .wholeWord = false})
{
    if (options_.dataFolder.isEmpty())
        options_.dataFolder = QDir::currentPath();
}

ProgramShell::~ProgramShell()
{
    shutDown();
}

bool ProgramShell::prepare(QString& failure)
{
    return prepare(failure, Preparation::Now);
}

namespace {

QString databaseFailure(const db::DatabaseOptions& options, const db::Status& status)
{
    if (options.server) // the message names the server
        return ProgramShell::tr("The tournament database cannot be opened.\n%1").arg(status.message);
    return ProgramShell::tr("The tournament database in %1 cannot be opened.\n%2")
        .arg(QDir::toNativeSeparators(QDir(options.dataFolder).absolutePath()), status.message);
}

// The INI files of the suite's programs, which one data folder shares.
const char* const kProgramInis[] = {"Arenadesk.INI", "Formboard.INI", "Boutdesk.INI",
                                    "Boutwall.INI",  "Soloview.INI",  "Squadview.INI"};

// The INI that the program which started this one took its store from, when it lies in this data folder (a program
// started from another's menu starts in its folder); empty otherwise.
QString startersIni(const QString& dataFolder)
{
    const QString passed = qEnvironmentVariable(fw::kStoreIniVariable);
    if (passed.isEmpty())
        return {};
    const QFileInfo ini(passed);
    const QString folder = QFileInfo(ini.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QDir(dataFolder).canonicalPath() ? ini.absoluteFilePath() : QString();
}

// Where a program that works on the tables of its folder finds, beside the INI it took that from, the INI of a
// program of the suite that works on a server: the message that says so (empty when there is none).
QString serverBeside(const QString& program, const QString& dataFolder, const QString& storeIni)
{
    const QDir folder(dataFolder);
    for (const char* name : kProgramInis) {
        const QString other = folder.absoluteFilePath(QString::fromLatin1(name));
        if (other == storeIni)
            continue;
        QString error;
        if (const auto server = db::serverFromIni(other, error))
            return ProgramShell::tr("%1 would work on the tables in the folder %2, while %3 in that folder names the "
                                    "database server %4 (schema %5): it would show none of the server's records.\n"
                                    "Start %1 from the menu of the program that works on that server, or give %6 "
                                    "the same [Database] section (the password stays in ~/.pgpass).")
                .arg(program, QDir::toNativeSeparators(folder.absolutePath()), QString::fromLatin1(name),
                     server->describe(), server->schema, QFileInfo(storeIni).fileName());
    }
    return {};
}

} // namespace

bool ProgramShell::finishPreparing(QString& failure)
{
    if (!finishPending_)
        return true;
    // a table that cannot be used stops the frame every time it is asked for
    if (const db::Status status = database_->prepareTables(); !status.ok()) {
        failure = databaseFailure(database_->options(), status);
        return false;
    }
    finishPending_ = false;
    if (setup_.registerProcedures)
        setup_.registerProcedures(*runtime_);
    return true;
}

bool ProgramShell::prepare(QString& failure, Preparation preparation)
{
    db::DatabaseOptions dbOptions;
    dbOptions.dataFolder = options_.dataFolder;
    dbOptions.programFolder = options_.programFolder;
    dbOptions.tables = setup_.tables;
    // the INI's [Database] section may put the tables on a server that several stations share; a program started by
    // another of the suite (a display program from Arenadesk's menu) works on the store of the one that started it
    const QString ownIni = QDir(options_.dataFolder).absoluteFilePath(setup_.iniFile);
    QString storeIni = startersIni(options_.dataFolder);
    if (storeIni.isEmpty())
        storeIni = ownIni;
    for (const QString& ini : {ownIni, storeIni}) {
        QString iniError;
        dbOptions.server = db::serverFromIni(ini, iniError);
        if (!iniError.isEmpty()) {
            failure = iniError;
            return false;
        }
    }
    if (!dbOptions.server) {
        if (const QString beside = serverBeside(setup_.name, options_.dataFolder, storeIni); !beside.isEmpty()) {
            failure = beside;
            return false;
        }
    }
    fw::passStoreToStartedPrograms(storeIni); // the programs this one starts work on its store too
    const bool later = setup_.login && preparation == Preparation::BeforeFrame;
    dbOptions.prepareLater = later;
    db::Status status;
    database_ = db::Database::open(db::dictionary(), dbOptions, status);
    if (!database_) {
        failure = databaseFailure(dbOptions, status);
        return false;
    }

    fw::setReportCreator(setup_.reportCreator.isEmpty() ? setup_.name : setup_.reportCreator);
    runtime_ = std::make_unique<fw::Runtime>(*database_, QDir(options_.dataFolder).filePath(setup_.iniFile));
    finishPending_ = true;
    if (!later && !finishPreparing(failure))
        return false;
    if (!setup_.login)
        return true;

    sec::SecurityOptions security;
    security.folder = database_->options().programFolder;
    security.server = database_->options().server; // with the tables on a server, the users lie there too
    security.applicationName = setup_.applicationName;
    security.developerIdentity =
        runtime_->settings().value(QString::fromLatin1(kDeveloperIdentityKey), QStringLiteral("Quorvane")).toString();
    security.cost = options_.passwordCost;
    security_ = std::make_unique<common::SecurityLayer>(*runtime_, security);
    if (!security_->isOpen()) {
        if (security.server) // the message names the server and the schema
            failure = tr("The user store cannot be opened.\n%1").arg(security_->error());
        else
            failure = tr("The user store in %1 cannot be opened.\n%2")
                          .arg(QDir::toNativeSeparators(security.folder), security_->error());
        return false;
    }
    security_->install();
    security_->store()->declareAccessPoint(setup_.accessPoint, setup_.rightsList);
    return true;
}

void ProgramShell::signIn()
{
    if (!security_) {
        openFrame();
        return;
    }
    security_->signIn(setup_.loginOptions, [this](bool signedIn) {
        if (!signedIn) {
            end();
            return;
        }
        if (const auto v = security_->access(setup_.accessPoint); v != common::SecurityLayer::Verdict::Granted) {
            fw::Message m = security_->refusal(v);
            m.beep = true;
            runtime_->show(m, [this](int) { end(); });
            return;
        }
        openFrame();
    });
}

std::unique_ptr<Frame> ProgramShell::makeFrame()
{
    return std::make_unique<Frame>(
        *runtime_, security_.get(),
        FrameProfile{setup_.name, setup_.menu, setup_.accessPoint, setup_.rightsList, options_.programFolder});
}

void ProgramShell::openFrame()
{
    if (QString failure; !finishPreparing(failure)) {
        runtime_->show({setup_.name, failure, {}, true}, [this](int) { end(); });
        return;
    }
    beforeFrame();
    frame_ = makeFrame();
    connect(frame_.get(), &Frame::closed, this, &ProgramShell::end);
    frame_->open();
    afterFrame();
    emit frameOpened();
}

void ProgramShell::end()
{
    if (ended_)
        return;
    ended_ = true;
    emit ended();
}

void ProgramShell::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    beforeShutDown();
    if (frame_)
        frame_->close();
    frame_.reset();
    if (runtime_)
        runtime_->settings().sync();
    if (security_)
        security_->setSession({});
    security_.reset();
    runtime_.reset();
    database_.reset();
}

namespace {

// The extension button's double chevron of tool and menu bars, drawn in the palette's text colour. The style's own
// is a picture file, and reading any picture file has Qt load every image format plugin it has: a menu bar too wide
// for its window would have that happen before the first window shows.
class ChevronIcon final : public QIconEngine {
public:
    explicit ChevronIcon(Qt::Orientation orientation) : orientation_(orientation) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = std::min(rect.width(), rect.height()) * 0.5;
        if (side < 2)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        painter->setPen(QPen(QGuiApplication::palette().color(group, QPalette::WindowText), std::max(1.0, side / 6)));
        painter->translate(QRectF(rect).center());
        if (orientation_ == Qt::Vertical)
            painter->rotate(90);
        for (const qreal at : {-side / 4, side / 4}) {
            const QPointF tip(at + side / 4, 0);
            painter->drawPolyline(
                QPolygonF{tip + QPointF(-side / 4, -side / 2), tip, tip + QPointF(-side / 4, side / 2)});
        }
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return drawn;
    }
    QIconEngine* clone() const override { return new ChevronIcon(orientation_); }

private:
    Qt::Orientation orientation_;
};

// The style of the platform, with the extension buttons' chevrons drawn rather than read (see ChevronIcon).
class DrawnExtensionIcons final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton)
            return QIcon(new ChevronIcon(Qt::Horizontal));
        if (which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new ChevronIcon(Qt::Vertical));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

int runProgram(int argc, char** argv, const QString& name,
               const std::function<std::unique_ptr<ProgramShell>(StartOptions)>& make)
{
    // the table dictionary (some milliseconds of building) is made on a core of its own while Qt starts
    std::thread dictionary([] { (void)db::dictionary(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    QApplication::setStyle(new DrawnExtensionIcons);
    // the icon (a drawing, read through Qt's icon plugin) comes once the first window is on the screen: every window
    // that has no icon of its own takes it then
    app.installEventFilter(
        new AfterFirstWindow(&app, [name](const QString&) { QApplication::setWindowIcon(fw::programIcon(name)); }));
    QApplication::setQuitOnLastWindowClosed(false); // the program ends when its frame closes or never opens

    const std::unique_ptr<ProgramShell> program = make({QDir::currentPath(), QCoreApplication::applicationDirPath()});
    dictionary.join();
    // a message that ends the program once read
    auto fail = [&app, name](const QString& failure) {
        auto* box = new QMessageBox(QMessageBox::Critical, name, failure);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal); // a login window behind it takes nothing more
        QObject::connect(box, &QMessageBox::finished, &app, [] { QCoreApplication::exit(1); });
        box->show();
    };
    QString failure;
    // a program with a login makes its tables ready and registers its procedures once the login window is on the
    // screen
    if (!program->prepare(failure, ProgramShell::Preparation::BeforeFrame)) {
        FirstWindowProbe::installIfAsked(app);
        fail(failure);
        return QApplication::exec();
    }
    QObject::connect(
        program.get(), &ProgramShell::ended, &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    app.installEventFilter(
        new AfterFirstWindow(&app, [shell = QPointer<ProgramShell>(program.get()), fail](const QString&) {
            if (QString later; shell && !shell->finishPreparing(later))
                fail(later);
        }));
    FirstWindowProbe::installIfAsked(app); // last, so that it tells of the window before the rest runs
    program->signIn();
    const int rc = QApplication::exec();
    program->shutDown();
    return rc;
}

} // namespace qv::shell
