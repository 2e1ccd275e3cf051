#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

typedef struct _http_s http_t;

namespace platform::reportengine {

// How long the program waits for the print server at each step (connecting, each answer, each write)
// before it tells the server as not answering; tests make it short.
std::chrono::milliseconds PrintServerWait();
void SetPrintServerWaitForTesting(std::chrono::milliseconds wait);

// A destination as the server lists it: "Office" or "Office/instance".
struct Destination {
    QString Name;
    bool IsDefault = false;
};

// One destination of the print server (CUPS), named as the print dialog names it ("Office" or
// "Office/instance"), through libcups on a connection of its own whose every request waits at most
// PrintServerWait(). Nothing here chooses another printer: a name the server does not know is refused,
// never replaced by its default. A server that cannot be reached or does not answer in time throws
// PrintRefused: PrinterUnavailable (where the server was looked for, the system's cause).
class PrintServer final {
public:
    // Connects and finds the destination. Throws PrintRefused: PrinterNotFound (the name) when the
    // server knows no such destination; PrinterError (the name, the server's words) when it refuses.
    explicit PrintServer(const QString& printer);
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // The destinations the server and this user's options list, in their order; none when no printer is
    // set up. Asks the server once, so it also tells whether the server answers.
    static std::vector<Destination> Destinations();

    // Whether the destination's driver prints in black and white unless told otherwise (its default
    // ColorModel, as the printer's properties show it); nothing when its driver has no colour choice.
    std::optional<bool> DriverDefaultGreyscale();

    // Hands the file to the destination with the options (name, value, ...) alone: the destination's
    // saved options (an instance's) are not added here; they reach the job only as the dialog passes
    // them on. Answers the job's number once the server holds the file. Throws PrintRefused
    // (PrinterError: the name, the server's words) when the server does not take it.
    int Submit(const QString& title, const QString& path, const QStringList& options);

private:
    class Connection;

    [[noreturn]] void Refuse(const QString& what, const QString& words) const;

    QString m_printer;
    QByteArray m_name; // the printer's, without an instance
    std::unique_ptr<Connection> m_connection;
};

} // namespace platform::reportengine
