// Running a declared report: the values it takes when it starts, where its pictures come from, and one run that
// reads the selection on a thread context of its own and paints the bands into a page sink.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "database/context.h"
#include "framework/report_decl.h"
#include "framework/report_render.h"

namespace qv::fw {

// What a run takes when the report is started: every process-wide value (the print key, "ActiveTournamentCode",
// the other GLO:/GLB:/Glob: values its selection and bands use) and the order chosen in "Select the Order". A form
// that writes the print key again after the start does not change what the run prints.
struct ReportInputs {
    std::vector<std::pair<std::string, db::Value>> globals;
    QString order;

    static ReportInputs capture(db::Globals& globals, const QString& order = {});
    const db::Value* global(const QString& name) const; // case-insensitive; nullptr when unknown
};

// Where the pictures of a report are found. Program pictures ("qvnICON2.png") are looked up in `imageFolders`, first
// found wins ("~name" is a picture built into the program). A photo is the name a record holds (".\Fotos QVN\ana.jpg"),
// a relative name taken from `photoFolder`, an absolute one wherever the user chose the picture; it is drawn
// only when the file reads as a picture.
struct ReportEnvironment {
    QStringList imageFolders;
    QString photoFolder;

    // Program pictures in the program folder's "assets" and the program folder; photos from the data folder.
    static ReportEnvironment forDatabase(const db::Database& db);
    QString imagePath(const QString& name) const; // empty when no folder has it
};

enum class ReportStatus { Completed, NoRecords, Cancelled, Failed };

struct ReportOutcome {
    ReportStatus status = ReportStatus::Failed;
    int records = 0; // records printed
    int pages = 0;
    QString error;         // Failed: why (the declaration's fault, the output's, or a file error)
    bool reported = false; // Failed: the error already went to the thread context's error handler
};

// One run, on the calling thread, with a thread context of its own on `db` whose error handler is `onError`.
// `progress` gets 0 … 100 as the selection is read; setting `cancel` ends the run as Cancelled (the sink's output
// is thrown away). Nothing reaches the sink when no record is selected (NoRecords).
ReportOutcome runReport(db::Database& db, const ReportDecl& decl, const ReportInputs& inputs,
                        const ReportEnvironment& env, PageSink& sink, const std::atomic<bool>* cancel = nullptr,
                        const std::function<void(int)>& progress = {},
                        const db::ThreadContext::ErrorHandler& onError = {});

// The document information of a report's PDF files.
PdfInfo pdfInfoOf(const ReportDecl& decl);

} // namespace qv::fw
