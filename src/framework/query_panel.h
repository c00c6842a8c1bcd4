// The query panel of a list ("Data Filter Center"): a table of conditions, each a column of the list, an operator
// from a fixed list and a value, all joined by AND. Applying it gives the list bound conditions on the columns'
// fields — never expression text. Queries are saved by name in the program's settings file, in the list's section.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <functional>
#include <vector>

#include "framework/list_decl.h"

class QTableWidget;

namespace qv::fw {

enum class QueryOp { Eq, Ne, Lt, Le, Gt, Ge, BeginsWith, Contains };
QString queryOpText(QueryOp op); // "=", "<>", "<", "<=", ">", ">=", "Begins with", "Contains"

struct QueryColumn {
    QString title;
    db::Field field;
    QString name; // "CM:IDCOMPETIDOR": how saved queries name the column
    db::FieldType type;
};

struct QueryCondition {
    int column = 0; // index into the panel's columns
    QueryOp op = QueryOp::Eq;
    QString value;
};

class QueryPanel : public QObject {
    Q_OBJECT
public:
    // Asks the user for a name: `choices` empty = type a new one; answered with an empty text when cancelled.
    using Asker = std::function<void(const QString& title, const QStringList& choices,
                                     std::function<void(const QString&)> answered)>;

    // `table` shows the conditions (the panel sets up its columns); `section` is the list's settings section.
    QueryPanel(QTableWidget* table, std::vector<QueryColumn> columns, QSettings& settings, QString section,
               QObject* parent = nullptr);

    const std::vector<QueryColumn>& columns() const { return columns_; }
    std::vector<QueryCondition> conditions() const;
    void addCondition(const QueryCondition& c);
    void removeCondition(int row);
    // A cell dropped from the list: "column title;value" adds "column = value".
    bool addFromDrop(const QString& payload);
    void setCaseSensitive(bool on) { caseSensitive_ = on; }
    bool caseSensitive() const { return caseSensitive_; }

    // The conditions as bound limits. False, with the reason, when a value does not fit its field.
    bool build(std::vector<ListCondition>& out, QString& error) const;

    // The buttons.
    void reset();  // no conditions, applied
    void apply();  // applied as they stand
    void save();   // under the current name, or asks one
    void saveAs(); // asks a name
    void load();   // asks which saved query, loads and applies it
    // Saved queries.
    QStringList savedQueries() const;
    void saveAs(const QString& name);
    bool load(const QString& name);
    QString currentName() const { return currentName_; }

    void setAsker(Asker a) { asker_ = std::move(a); }

signals:
    void applied(); // the list takes the conditions again

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRow(int row, const QueryCondition& c);
    static QString keyOf(const QString& name);
    void ask(const QString& title, const QStringList& choices, std::function<void(const QString&)> answered);

    QPointer<QTableWidget> table_;
    std::vector<QueryColumn> columns_;
    QSettings& settings_;
    QString section_;
    QString currentName_;
    bool caseSensitive_ = false;
    Asker asker_;
};

} // namespace qv::fw
