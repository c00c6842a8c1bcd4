/*
 * Ends a tournament in the database: it copies the registered competitors and officials into their
 * history tables, blanks the registration data of all of them and removes history rows that lack
 * key values. resetTournament() opens the four tables and runs archiveCompetitors() and then
 * archiveOfficials(). Both read their tables into memory before the first write, so rows added by
 * this run are not among those checked for removal. Every write goes through one Writes object,
 * which remembers it. When a step fails, the writes of both halves are undone in reverse order
 * while the tables are still open.
 */
#include "arenadesk/registration/reset.h"

#include <vector>

#include "database/fields/Competidor.h"
#include "database/fields/EquipoTecnico.h"
#include "database/fields/EquipoTecnicoHISTORICAL.h"
#include "database/fields/Historical.h"

namespace qv::arenadesk::registration {

using namespace qv::db;

namespace {

// The competitor's fields that its archive row takes under the same name.
const char* const kCompetitorArchived[] = {
    "FECHAEVENTO",
    "CODIGODEEVENTO",
    "REGISTRACIONPAGOKATA",
    "REGISTRACIONPAGOKUMITE",
    "REGISTRACIONPAGOEQUIPO",
    "REGISTRACIONPAGOALLEVENTS",
    "REGISTRACIONPAGOOTROS",
    "PAGOKATA",
    "PAGOKUMITE",
    "PAGOEQUIPO",
    "PAGOALLEVENTS",
    "PAGOOTRO",
    "REGISTRAACTIVA1",
    "REGISTRAACTIVA2",
    "DIVICION",
    "MODALIDAD",
    "CATEGORIA",
    "NOMBRECOM",
    "APELLIDOCOM",
    "FULLNAMEC",
    "DOJONAME",
    "PAIS",
    "CIUDAD",
    "TELEFONO",
    "CELULAR",
    "NOMBREDEPARIENTE",
    "TELEFONODEPARIENTE",
    "RANGO",
    "PESO",
    "EDAD",
    "SEXO",
    "NOMBRETORNEO",
    "NOMBREORGANIZACION",
    "NOMBREEMPRESA",
    "NOMBREDELDIRECTOREVENTO",
    "NOBREDIRECTORTECNICO",
    "NOTAPAGOS",
};

// The official's fields that its archive row takes under the same name. The gender goes too: an archive row
// without one could not be saved again.
const char* const kOfficialArchived[] = {
    "NOMBRE",
    "APELLIDO",
    "FULLNAMEC",
    "DIRECCION",
    "POSITION",
    "LICENSETYPE",
    "TITLE",
    "JOBDESCRIPTION",
    "LICENSIA",
    "PAIS",
    "CIUDAD",
    "ZIP",
    "CELULAR",
    "TELEFONO",
    "PAGINAWEB",
    "EMAIL1",
    "EMAIL2",
    "FACEBOOK",
    "REGISTRATIOJUDGE",
    "REGISTRATIOREFEREE",
    "REGISTRATIOOFFICIAL",
    "OTHERREGISTRATIONFEES",
    "PAYREGISTRATIOJUDGE",
    "REGISTRACIONPAGOOTROS",
    "PAYREGISTRATIOREFEREE",
    "PAYREGISTRATIOOFFICIAL",
    "PAYOTHERREGISTRATIONFEES",
    "TOTAL",
    "REGISTRAACTIVA1",
    "CODIGODEEVENTO",
    "NOMBRETORNEO",
    "NOMBREORGANIZACION",
    "NOMBREEMPRESA",
    "FECHAEVENTO",
    "DIVISION",
    "NOMBREDELDIRECTOREVENTO",
    "NOBREDIRECTORTECNICO",
    "NOTAPAGOS",
    "COMMENTS",
    "MEMO1",
    "MEMO2",
    "SEXO",
};

// Blanked in every competitor. The PAGOYN fields are not archived at all, and EXTRA8 and EXTRA9 go
// into the archive under other names. Division, category and payment note are archived but not in
// this list, so they stay with the competitor.
const Field kCompetitorCleared[] = {
    f::CM::REGISTRACIONPAGOKATA,
    f::CM::REGISTRACIONPAGOKUMITE,
    f::CM::REGISTRACIONPAGOEQUIPO,
    f::CM::REGISTRACIONPAGOALLEVENTS,
    f::CM::REGISTRACIONPAGOOTROS,
    f::CM::PAGOYNKATA,
    f::CM::PAGOYNKUMITE,
    f::CM::PAGOYNTEAM,
    f::CM::PAGOYNALLEVENT,
    f::CM::PAGOYNOTROS,
    f::CM::PAGOKATA,
    f::CM::PAGOKUMITE,
    f::CM::PAGOEQUIPO,
    f::CM::PAGOALLEVENTS,
    f::CM::PAGOOTRO,
    f::CM::EXTRA8,
    f::CM::EXTRA9,
    f::CM::FECHAEVENTO,
    f::CM::CODIGODEEVENTO,
    f::CM::NOMBRETORNEO,
    f::CM::NOMBREORGANIZACION,
    f::CM::NOMBREEMPRESA,
    f::CM::NOMBREDELDIRECTOREVENTO,
    f::CM::NOBREDIRECTORTECNICO,
};

// REGISTRAACTIVA1 is not in this list and keeps its value. The event code is blanked, and
// archiveOfficials() needs one, so a second reset does not archive the same registration again.
// MODALIDAD is blanked here without being archived.
const Field kOfficialCleared[] = {
    f::ET::REGISTRATIOJUDGE,
    f::ET::REGISTRATIOREFEREE,
    f::ET::REGISTRATIOOFFICIAL,
    f::ET::OTHERREGISTRATIONFEES,
    f::ET::PAYREGISTRATIOJUDGE,
    f::ET::REGISTRACIONPAGOOTROS,
    f::ET::PAYREGISTRATIOREFEREE,
    f::ET::PAYREGISTRATIOOFFICIAL,
    f::ET::PAYOTHERREGISTRATIONFEES,
    f::ET::TOTAL,
    f::ET::FECHAEVENTO,
    f::ET::CODIGODEEVENTO,
    f::ET::NOMBRETORNEO,
    f::ET::NOMBREORGANIZACION,
    f::ET::NOMBREEMPRESA,
    f::ET::DIVISION,
    f::ET::NOMBREDELDIRECTOREVENTO,
    f::ET::NOBREDIRECTORTECNICO,
    f::ET::MODALIDAD,
};

// Looks the name up in each record separately, because the same field can stand at different
// positions in the two tables. The name has to exist in both.
void copyByName(Record& to, const Record& from, const char* name)
{
    to.set(to.indexOf(name), from.value(from.indexOf(name)));
}

bool atLeast(const Record& r, Field f, std::int64_t n)
{
    return r.dec(f) >= DecimalValue::fromInt(n);
}

// The writes of one reset, each with what it replaced, so that they can be undone.
class Writes {
public:
    // The gate is kept by reference, so it must live as long as this object.
    Writes(ThreadContext& ctx, const WriteGate& gate) : ctx_(ctx), gate_(gate) {}

    // Remembers the table's buffer after the insert and not the record passed in, because the
    // insert fills in the row's number and undo() has to find that very row.
    Status add(TableId t, const Record& rec)
    {
        Table& table = ctx_.table(t);
        table.rec() = rec;
        Status s = gated([&] { return table.insert(); });
        // Only a write that succeeded is remembered. One refused by the gate or failed by the
        // table leaves nothing to undo.
        if (s.ok())
            done_.push_back({t.index, Kind::Added, {}, table.rec()});
        return s;
    }
    // The caller passes the row as it was read, since the buffer is overwritten here and could no
    // longer supply the old values.
    Status change(TableId t, const Record& before, const Record& after)
    {
        Table& table = ctx_.table(t);
        table.rec() = after;
        Status s = gated([&] { return table.update(); });
        if (s.ok())
            done_.push_back({t.index, Kind::Changed, before, table.rec()});
        return s;
    }
    Status remove(TableId t, const Record& rec)
    {
        Table& table = ctx_.table(t);
        table.rec() = rec;
        Status s = gated([&] { return table.remove(); });
        if (s.ok())
            done_.push_back({t.index, Kind::Removed, rec, {}});
        return s;
    }

    // Undoes every write, the last first. False when one could not be undone.
    bool undo()
    {
        // Going backwards takes the database through the same states in reverse. The gate is not
        // asked here, so a reset stopped by the gate can still be taken back.
        bool all = true;
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            Table& table = ctx_.table(it->table);
            Status s;
            switch (it->kind) {
            case Kind::Added:
                table.rec() = it->after;
                s = table.remove();
                break;
            case Kind::Changed:
                // Starts from the row as last written and puts the old values back field by field,
                // so the record still stands for the current stored row when it is updated.
                table.rec() = it->after;
                for (int i = 0; i < table.rec().fieldCount(); ++i)
                    table.rec().set(i, it->before.value(i));
                s = table.update();
                break;
            case Kind::Removed:
                // The stored row is gone, so the record must forget it before it can be inserted
                // as a new one.
                table.rec() = it->before;
                table.rec().forgetRow();
                s = table.insert(); // its number is kept: only a 0 is numbered anew
                break;
            }
            // A failure is noted but does not end the loop, so the remaining writes are still
            // taken back.
            all = all && s.ok();
        }
        done_.clear();
        return all;
    }

private:
    enum class Kind { Added, Changed, Removed };
    // One finished write. For Added the before record is empty, and for Removed the after record
    // is; Changed needs both.
    struct Done {
        int table;
        Kind kind;
        Record before;
        Record after;
    };
    // Asks the gate before each single write, so it can stop a reset halfway. An empty gate means
    // there is no check.
    template <class W> Status gated(W write)
    {
        if (gate_) {
            Status s = gate_();
            if (!s.ok())
                return s;
        }
        return write();
    }

    ThreadContext& ctx_;
    const WriteGate& gate_;
    std::vector<Done> done_;
};

// Appends a copy of every row to rows. Reaching the end of the file counts as success; any other
// failing status is returned, and rows then holds only what was read so far.
Status readAll(ThreadContext& ctx, TableId t, std::vector<Record>& rows)
{
    Table& table = ctx.table(t);
    // Conditions left on the table by earlier use would hide rows from the reset.
    table.clearConditions();
    table.set(-1); // stored order
    for (;;) {
        Status s = table.next();
        if (s.code == kEndOfFile)
            return {};
        if (!s.ok())
            return s;
        rows.push_back(table.rec());
    }
}

// Runs in three steps: archive the registered competitors, blank all of them, then clear out the
// archive. The copies are made from the records in memory, so blanking the stored rows cannot
// empty them.
Status archiveCompetitors(ThreadContext& ctx, Writes& w, ResetCounts& n)
{
    std::vector<Record> competitors, archive;
    if (Status s = readAll(ctx, t::Competidor, competitors); !s.ok())
        return s;
    if (Status s = readAll(ctx, t::Historical, archive); !s.ok())
        return s;
    Record his = ctx.rec(t::Historical);
    for (const Record& cm : competitors) {
        // An EXTRA8 below 1 means there is nothing to archive; the competitor is still blanked in
        // the next loop.
        if (!atLeast(cm, f::CM::EXTRA8, 1))
            continue;
        // The same record serves every competitor, so it is emptied each time. Otherwise values
        // and the link to the row just inserted would carry over.
        his.clear();
        his.forgetRow();
        his.set(f::HIS::IDHISTORICAL, std::int64_t{1});
        his.set(f::HIS::IDHISTORICALAUTO, std::int64_t{0}); // numbered by the insert: never one already used
        his.set(f::HIS::IDCOMPETIDOR, cm.value(f::CM::IDCOMPETIDOR));
        // RESULTADOT is the field tested for zero below. The value is at least 1 here, so the rows
        // archived now also pass that test at the next reset.
        his.set(f::HIS::RESULTADOT, cm.value(f::CM::EXTRA8));
        his.set(f::HIS::TOTALPAGO, cm.value(f::CM::EXTRA9));
        for (const char* name : kCompetitorArchived)
            copyByName(his, cm, name);
        if (Status s = w.add(t::Historical, his); !s.ok())
            return s;
        ++n.competitorsArchived;
    }
    for (const Record& cm : competitors) {
        Record cleared = cm;
        // The blank value is chosen by the field's type in the table definition, so the list can
        // mix numbers, dates and texts.
        for (Field f : kCompetitorCleared)
            cleared.set(f, blankValue(cm.def().fields()[static_cast<size_t>(f.index)].type));
        if (Status s = w.change(t::Competidor, cm, cleared); !s.ok())
            return s;
        ++n.competitorsCleared;
    }
    // Goes through the archive as it was before this run and removes the rows whose total is zero.
    for (const Record& old : archive) {
        if (!old.dec(f::HIS::RESULTADOT).isZero())
            continue;
        if (Status s = w.remove(t::Historical, old); !s.ok())
            return s;
        ++n.archiveRowsRemoved;
    }
    return {};
}

// Takes the same three steps as archiveCompetitors(), with other rules for which officials are
// archived and which archive rows are removed.
Status archiveOfficials(ThreadContext& ctx, Writes& w, ResetCounts& n)
{
    std::vector<Record> officials, archive;
    if (Status s = readAll(ctx, t::EquipoTecnico, officials); !s.ok())
        return s;
    if (Status s = readAll(ctx, t::EquipoTecnicoHISTORICAL, archive); !s.ok())
        return s;
    Record et2 = ctx.rec(t::EquipoTecnicoHISTORICAL);
    for (const Record& et : officials) {
        // without an event code the archive row would be removed again at once: it is not written at all
        if (!atLeast(et, f::ET::REGISTRAACTIVA1, 2) || et.str(f::ET::CODIGODEEVENTO).trimmed().isEmpty())
            continue;
        et2.clear();
        et2.forgetRow();
        // A counter of 0 would have the row removed at the next reset, so it is set to 1.
        et2.set(f::ET2::IDMEquipoTecnicoCounter, std::int64_t{1});
        et2.set(f::ET2::IDEquipoTecnico, std::int64_t{0}); // numbered by the insert
        et2.set(f::ET2::IDMEquipoTecnico, et.value(f::ET::IDEQUIPOTECNICO));
        for (const char* name : kOfficialArchived)
            copyByName(et2, et, name);
        // Has to come after the copying, which brings in the official's own value. "M" and "F"
        // stay; an empty text or a small "f" becomes "ND".
        const QString sex = et2.str(f::ET2::SEXO);
        if (sex != QLatin1String("M") && sex != QLatin1String("F"))
            et2.set(f::ET2::SEXO, QStringLiteral("ND"));
        if (Status s = w.add(t::EquipoTecnicoHISTORICAL, et2); !s.ok())
            return s;
        ++n.officialsArchived;
    }
    // Covers all officials, including those skipped above, so officialsCleared can be higher than
    // officialsArchived.
    for (const Record& et : officials) {
        Record cleared = et;
        for (Field f : kOfficialCleared)
            cleared.set(f, blankValue(et.def().fields()[static_cast<size_t>(f.index)].type));
        if (Status s = w.change(t::EquipoTecnico, et, cleared); !s.ok())
            return s;
        ++n.officialsCleared;
    }
    for (const Record& old : archive) {
        // A row stays only with both a counter other than 0 and an event code. Counter 1 with a
        // code of three spaces is removed.
        if (old.lng(f::ET2::IDMEquipoTecnicoCounter) != 0 && !old.str(f::ET2::CodigoDeEvento).trimmed().isEmpty())
            continue;
        if (Status s = w.remove(t::EquipoTecnicoHISTORICAL, old); !s.ok())
            return s;
        ++n.archiveRowsRemoved;
    }
    return {};
}

} // namespace

// Either both halves succeed or everything written is undone. On failure the outcome carries the
// error message and says whether the undoing worked.
ResetOutcome resetTournament(ThreadContext& ctx, const WriteGate& gate)
{
    ResetOutcome out;
    const TableId tables[] = {t::Competidor, t::Historical, t::EquipoTecnico, t::EquipoTecnicoHISTORICAL};
    // Counts the tables opened so that only those are closed. If the third fails to open, this is
    // 2 and the closing loop ends after the first two.
    int opened = 0;
    Status s;
    for (TableId t : tables) {
        s = ctx.table(t).open();
        if (!s.ok())
            break;
        ++opened;
    }
    // One object serves both halves, so a failure among the officials also takes back the
    // competitors' writes.
    Writes writes(ctx, gate);
    if (s.ok())
        s = archiveCompetitors(ctx, writes, out.counts);
    if (s.ok())
        s = archiveOfficials(ctx, writes, out.counts);
    out.ok = s.ok();
    if (!out.ok) {
        // The counts are set back to zero after the undoing, so a failed reset does not report
        // rows as archived or cleared.
        out.error = s.message;
        out.undone = writes.undo();
        out.counts = {};
    }
    // Must come after undo(), which writes to these tables.
    for (int i = 0; i < opened; ++i)
        ctx.table(tables[i]).close();
    return out;
}

// The arguments fill %1 to %5 in the order they are given, so they must follow the sentence. The
// last one adds up the rows removed from both history tables.
QString resetSummary(const ResetCounts& n)
{
    return QStringLiteral("The tournament data was reset.\n\n"
                          "%1 registered competitors and %2 registered officials were copied into their history. "
                          "The registration, event and payment data of %3 competitors and %4 officials was cleared; "
                          "their personal data was kept. %5 history rows left without a total, counter or event "
                          "code were removed.")
        .arg(n.competitorsArchived)
        .arg(n.officialsArchived)
        .arg(n.competitorsCleared)
        .arg(n.officialsCleared)
        .arg(n.archiveRowsRemoved);
}

} // namespace qv::arenadesk::registration
