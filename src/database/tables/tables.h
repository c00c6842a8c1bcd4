// Every table of the tournament dictionary, in the order the data model lists them.
#pragma once

#include "database/schema.h"

// The tables as an X-macro: the caller passes the name of a macro, which is applied to each entry,
// so one list can serve several expansions. The entries carry no separators; the macro passed in
// supplies its own semicolon or comma. Each line but the last must end in a backslash, and a //
// comment inside the list would swallow all the entries after it, because lines are joined before
// comments are removed. An expansion visits the tables from top to bottom, so moving an entry
// changes that order; KumiteIndividual and KumiteEquipo5, which the ScoreBoard relations name,
// stand above ScoreBoard.
#define QV_TABLE_DECLARATIONS(X)                                                                                       \
    X(TournamentInfo)                                                                                                  \
    X(TournamentList)                                                                                                  \
    X(Competidor)                                                                                                      \
    X(Dojo)                                                                                                            \
    X(Equipos)                                                                                                         \
    X(EquipoTecnico)                                                                                                   \
    X(EquipoTecnicoHISTORICAL)                                                                                         \
    X(AfiliadosFederacion)                                                                                             \
    X(AfiliadosLiga)                                                                                                   \
    X(Historical)                                                                                                      \
    X(Categoria)                                                                                                       \
    X(Divisiones)                                                                                                      \
    X(Modalidades)                                                                                                     \
    X(Katas)                                                                                                           \
    X(KataType)                                                                                                        \
    X(Colores)                                                                                                         \
    X(TatamiMats)                                                                                                      \
    X(States)                                                                                                          \
    X(LicenseTypes)                                                                                                    \
    X(Positions)                                                                                                       \
    X(ListaResultados)                                                                                                 \
    X(Arbitro)                                                                                                         \
    X(KataJuezCard1)                                                                                                   \
    X(KataJuezCards2to7)                                                                                               \
    X(KataEvent)                                                                                                       \
    X(ResultadosKataJueces5)                                                                                           \
    X(KumiteIndividual)                                                                                                \
    X(KumiteEquipo5)                                                                                                   \
    X(ScoreBoard)                                                                                                      \
    X(ResultadosManual)                                                                                                \
    X(RandomPic)                                                                                                       \
    X(Images)                                                                                                          \
    X(QVNInfo)                                                                                                         \
    X(OLUesr)                                                                                                          \
    X(WAGES)                                                                                                           \
    X(Company)                                                                                                         \
    X(Customers)

namespace qv::db::tables {
// Pastes the entry onto "declare" and ends the prototype with its semicolon: X(States) becomes
// void declareStates(Schema& s); and X(WAGES) becomes void declareWAGES(Schema& s);. The entry
// must therefore match the function's suffix letter for letter, case included, and each table
// function must take a single Schema& and return nothing. A misspelled entry still compiles here,
// since it only declares another function, and shows up at link time once something calls it.
#define QV_DECLARE_FN(name) void declare##name(Schema& s);
// Expanding inside the namespace puts the prototypes in qv::db::tables, where the table sources
// define them. The helper macro is undefined right after use so that it does not leak into files
// that include this header. declareGlobals is written out by hand because it has no entry in the
// list, so code that walks the list does not reach it and has to name it separately.
QV_TABLE_DECLARATIONS(QV_DECLARE_FN)
#undef QV_DECLARE_FN
void declareGlobals(Schema& s);
} // namespace qv::db::tables
