#include "database/database.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <stdexcept>

#include "database/postgres_backend.h"
#include "database/sqlite_backend.h"

namespace qv::db {

namespace {
FieldType globalFieldType(const GlobalDef& g)
{
    switch (g.type) {
    case GlobalType::String:
        return String(g.length);
    case GlobalType::Long:
        return Long();
    case GlobalType::Short:
        return Short();
    case GlobalType::Byte:
        return Byte();
    case GlobalType::Decimal:
        return Decimal(g.length, g.places);
    case GlobalType::Date:
        return Date();
    case GlobalType::Time:
        return Time();
    case GlobalType::Real:
        return Real();
    }
    return String(g.length);
}
} // namespace

Globals::Globals(const Schema& schema) : schema_(schema)
{
    for (const auto& g : schema.globals()) {
        types_.push_back(globalFieldType(g));
        values_.push_back(g.initial.empty() ? blankValue(types_.back())
                                            : parseText(types_.back(), QString::fromStdString(g.initial), g.name));
    }
}

int Globals::index(const std::string& name) const
{
    const std::string u = upper(name);
    const auto& gs = schema_.globals();
    for (size_t i = 0; i < gs.size(); ++i)
        if (upper(gs[i].name) == u)
            return static_cast<int>(i);
    throw std::logic_error("no process-wide value " + name + " in the dictionary");
}

Value Globals::get(const std::string& name) const
{
    const int i = index(name);
    std::lock_guard lock(mutex_);
    return values_[static_cast<size_t>(i)];
}

void Globals::set(const std::string& name, const Value& v)
{
    const int i = index(name);
    Value c = coerce(types_[static_cast<size_t>(i)], v, name);
    std::lock_guard lock(mutex_);
    values_[static_cast<size_t>(i)] = std::move(c);
}

std::int64_t Globals::lng(const std::string& name) const
{
    const Value v = get(name);
    if (auto p = std::get_if<std::int64_t>(&v))
        return *p;
    if (auto d = std::get_if<DecimalValue>(&v))
        return d->toInt();
    return valueText(v).trimmed().toLongLong();
}

std::vector<std::pair<std::string, Value>> Globals::snapshot() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, Value>> out;
    const auto& gs = schema_.globals();
    for (size_t i = 0; i < gs.size(); ++i)
        out.emplace_back(gs[i].name, values_[i]);
    return out;
}

Database::Database(const Schema& schema, DatabaseOptions options, std::unique_ptr<Backend> backend)
    : schema_(schema), options_(std::move(options)), backend_(std::move(backend)), globals_(schema),
      newRows_(std::make_unique<NewRows>(options_.dataFolder))
{
    declared_.assign(schema.tables().size(), options_.tables.empty());
    for (const auto& name : options_.tables) {
        const int i = schema.tableIndex(name);
        if (i < 0)
            throw std::invalid_argument("no table " + name);
        declared_[static_cast<size_t>(i)] = true;
    }
}

QString ServerConnection::describe() const
{
    QString s = user.isEmpty() ? QString() : user + QLatin1Char('@');
    s += host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port != 0)
        s += QLatin1Char(':') + QString::number(port);
    if (!dbname.isEmpty())
        s += QLatin1Char('/') + dbname;
    return s;
}

namespace {

// A value that carries a password of its own: a connection URI with one ("postgresql://desk:secret@host/db", the
// password holding a "/" too) or a connection string that names one ("host=db password=secret").
bool carriesPassword(const QString& value)
{
    static const QRegularExpression uri(QStringLiteral("^[a-z][a-z0-9+.-]*://[^@]*:[^@]*@"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setting(QStringLiteral("(^|[\\s?&])password\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return uri.match(value).hasMatch() || setting.match(value).hasMatch();
}

// The keys the [Database] section takes (lower case), as the README lists them.
bool knownServerKey(const QString& key)
{
    static const QStringList known{QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("database"),
                                   QStringLiteral("user"), QStringLiteral("schema")};
    return known.contains(key);
}

// A line of a [Database] section as it is written: its key and the text of its value (up to a comment).
struct WrittenKey {
    QString key;
    QString text;
};

// The lines of the file's [Database] sections (whatever their case), as they are written: QSettings keeps only the
// last of a key given twice in one spelling, and drops a key with no name.
std::vector<WrittenKey> writtenServerKeys(const QString& iniPath)
{
    std::vector<WrittenKey> keys;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inSection = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QChar(0xFEFF))) // the byte order mark a text editor may begin the file with
            line = line.mid(1).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            inSection =
                line.mid(1, end < 0 ? -1 : end - 1).trimmed().compare(QLatin1String("Database"), Qt::CaseInsensitive) ==
                0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || line.startsWith(QLatin1Char(';')) || equals < 0)
            continue;
        QString text = line.mid(equals + 1);
        bool quoted = false; // a ';' outside double quotes begins a comment
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('"'))
                quoted = !quoted;
            else if (text[i] == QLatin1Char(';') && !quoted) {
                text.truncate(i);
                break;
            }
        }
        keys.push_back({line.left(equals).trimmed(), text.trimmed()});
    }
    return keys;
}

// One schema name as the server takes it unquoted: a letter or underscore, then letters, digits, underscores and
// dollars, at most 63 bytes.
bool oneSchemaName(const QString& schema)
{
    static const QRegularExpression name(QStringLiteral("^[\\p{L}_][\\p{L}\\p{Nd}_$]*$"));
    return name.match(schema).hasMatch() && schema.toUtf8().size() <= 63;
}

const char* const kTakenKeys = "it takes only Host, Port, Database, User and Schema";

} // namespace

std::optional<ServerConnection> serverFromIni(const QString& iniPath, QString& error)
{
    error.clear();
    const QString ini = QDir::toNativeSeparators(iniPath);
    const std::vector<WrittenKey> written = writtenServerKeys(iniPath);
    for (const WrittenKey& line : written)
        if (line.key.isEmpty()) {
            error = QStringLiteral("The [Database] section of %1 holds a key with no name (a line that begins with "
                                   "\"=\"), which it does not take: %2.")
                        .arg(ini, QLatin1String(kTakenKeys));
            return std::nullopt;
        }
    // The section and its keys are found whatever their case ("[database]", "host="): a station whose section is
    // spelt otherwise must reach its server, never fall back to files of its own.
    QSettings settings(iniPath, QSettings::IniFormat);
    QHash<QString, QString> values; // lower-case key -> value
    for (const QString& path : settings.allKeys()) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        if (slash < 0 || path.left(slash).compare(QLatin1String("Database"), Qt::CaseInsensitive) != 0)
            continue;
        const QString named = path.mid(slash + 1);
        const QString key = named.toLower();
        // a comma outside double quotes makes a list of the value: it is refused, never read as blank
        const QVariant read = settings.value(path);
        const bool list = read.typeId() == QMetaType::QStringList;
        const QString value = (list ? read.toStringList().join(QLatin1Char(',')) : read.toString()).trimmed();
        // a key of its own (a password under some spelling, or a word mistyped) is named, its value never shown
        if (!knownServerKey(key)) {
            error = QStringLiteral("The [Database] section of %1 holds the key %2, which it does not take: %3. A "
                                   "password is never kept in the INI: put it in the password file of the database "
                                   "client (~/.pgpass).")
                        .arg(ini, named, QLatin1String(kTakenKeys));
            return std::nullopt;
        }
        // the value itself is never repeated: it holds the password ("user:password" in the user's name too)
        if (carriesPassword(value) || (key == QLatin1String("user") && value.contains(QLatin1Char(':')))) {
            error = QStringLiteral("The key %1 of the [Database] section of %2 holds a password. A password is never "
                                   "kept in the INI: remove it and put it in the password file of the database "
                                   "client (~/.pgpass).")
                        .arg(named, ini);
            return std::nullopt;
        }
        if (list) {
            error = QStringLiteral("The key %1 of the [Database] section of %2 holds a comma, which would make a list "
                                   "of its value: each key takes one value (in double quotes when it holds a comma).")
                        .arg(named, ini);
            return std::nullopt;
        }
        values.insert(key, value);
    }
    // a key given twice, in one spelling or two, with values written differently leaves no guess
    for (size_t i = 0; i < written.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (written[i].key.compare(written[j].key, Qt::CaseInsensitive) == 0 &&
                written[i].text != written[j].text) {
                error = QStringLiteral("The [Database] section of %1 gives the key %2 twice, with different values.")
                            .arg(ini, written[i].key);
                return std::nullopt;
            }
    auto text = [&](const char* key) { return values.value(QLatin1String(key)); };
    ServerConnection server;
    server.host = text("host");
    server.dbname = text("database");
    if (server.host.isEmpty() && server.dbname.isEmpty())
        return std::nullopt;
    server.user = text("user");
    if (const QString port = text("port"); !port.isEmpty()) {
        bool ok = false;
        server.port = port.toInt(&ok);
        if (!ok || server.port <= 0 || server.port > 65535) {
            error = QStringLiteral("The [Database] section of %1 names a port that is no port number: Port takes a "
                                   "whole number from 1 to 65535.")
                        .arg(ini);
            return std::nullopt;
        }
    }
    if (const QString schema = text("schema"); !schema.isEmpty()) {
        if (!oneSchemaName(schema)) {
            error = QStringLiteral("The [Database] section of %1 names a schema that is no single name: Schema takes "
                                   "one name of letters, digits and underscores that begins with a letter or an "
                                   "underscore (at most 63 bytes).")
                        .arg(ini);
            return std::nullopt;
        }
        server.schema = schema;
    }
    return server;
}

QString Database::location(int tableIndex) const
{
    const TableDef& t = schema_.tables()[static_cast<size_t>(tableIndex)];
    if (options_.server)
        return options_.server->schema + QLatin1Char('.') + QString::fromStdString(t.name());
    const QString folder = t.inProgramFolderFlag() ? options_.programFolder : options_.dataFolder;
    return QDir(folder).filePath(QString::fromStdString(t.fileName()));
}

std::unique_ptr<Database> Database::open(const Schema& schema, DatabaseOptions options, Status& status,
                                         std::unique_ptr<Backend> backend)
{
    if (!backend && options.server) {
        auto server = std::make_unique<PostgresBackend>(*options.server);
        status = server->connect();
        if (!status.ok())
            return nullptr;
        backend = std::move(server);
    }
    if (!backend)
        backend = std::make_unique<SqliteBackend>();
    if (options.dataFolder.isEmpty())
        options.dataFolder = QDir::currentPath();
    if (options.programFolder.isEmpty())
        options.programFolder = options.dataFolder;
    options.dataFolder = QDir(options.dataFolder).absolutePath();
    options.programFolder = QDir(options.programFolder).absolutePath();
    const bool later = options.prepareLater && !options.server; // a server's tables are made ready at once
    std::unique_ptr<Database> db(new Database(schema, std::move(options), std::move(backend)));
    status = later ? Status{} : db->prepareTables();
    if (!status.ok())
        return nullptr;
    return db;
}

Status Database::prepareTables()
{
    if (!tablesPending_)
        return {};
    for (size_t i = 0; i < schema_.tables().size(); ++i) {
        if (!declared_[i])
            continue;
        if (Status s = backend_->prepare(schema_.tables()[i], location(static_cast<int>(i))); !s.ok())
            return s;
    }
    tablesPending_ = false;
    removeLeftoverRows();
    return {};
}

void Database::removeLeftoverRows()
{
    newRows_->removeLeftovers([this](const std::string& name, std::int64_t rowId, std::int64_t version) {
        const int i = schema_.tableIndex(name);
        if (i < 0 || !declared_[static_cast<size_t>(i)])
            return false; // left for a program that declares the table
        const TableDef& def = schema_.tables()[static_cast<size_t>(i)];
        Status s;
        std::unique_ptr<TableStore> store = backend_->open(def, i, location(i), s);
        if (!store)
            return false;
        // Only while the row is still as its priming left it, tested in the delete itself: a station that writes it
        // meanwhile (or a new row in its place) has another version, and the row stays as it is.
        Record row(&def, i);
        row.setStored(rowId, version);
        s = store->remove(row, true);
        return s.ok() || s.code == ErrorCode::RecordChanged || s.code == ErrorCode::RecordNotFound;
    });
}

} // namespace qv::db
