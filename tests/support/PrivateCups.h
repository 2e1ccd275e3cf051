#pragma once

#include <QString>

namespace test {

// A print server of the process's own (cupsd on a socket in a temporary folder, never the machine's),
// which CUPS_SERVER then names, with two printers of a real driver (cups-filters' generic PDF printer:
// two-sided, colour models, on A4): "Office", the default, printing into job.pdf, and "Colour" into
// colour.pdf in the server's folder. Anyone may administer it. Its page log keeps, for each job: sides,
// colour model, colour mode, order, copies, collation, pages per sheet and paper.
// "Grey" into grey.pdf has the same driver with black and white as its default colour.
// Starts it once (again once stopped); empty when it runs, otherwise why not.
QString StartPrivateCups();
void StopPrivateCups();
QString PrivateCupsFolder();
qint64 PrivateCupsPid();

// Once the server holds no job, moves the PDF a printer left (its device's file, "job.pdf") to `path`;
// false when it left none.
bool TakePrintedJob(const QString& path, const char* device);
// What the page log holds of the jobs since it was last read.
QString TakeJobLog();

} // namespace test
